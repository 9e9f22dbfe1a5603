// For bench.mjs: what the game's page holds after a long play on a phone's screen, by touch, without threads: a new
// player walking and digging in a new world, and then in a second one, entered halfway. At each mark it reads the
// page's process and the browser's GPU process (their own pages, from the system), the program's heap (the wasm
// memory, which only grows), the game's files that the page holds in its data folder, and the game's count of the
// bytes of its textures on the device, as it holds them, as plain pixels and as a phone that takes compressed
// pictures would. Alone, for a look at those figures only:
//
//   node memory-bench.mjs [SITE] [--minutes N] [--marks M,M...] [--plain-pictures] [--count-buffers] [--by-mapping]
//
// SITE is build/web unless given; N the minutes of play (10), the marks the minutes at which it reads (1 and N); with
// --plain-pictures the page's WebGL hides its compressed formats, as a phone's without them would; with
// --count-buffers each mark also tells the buffers, render targets and programs that the page's WebGL holds and the
// GPU process's memory by allocator; with --by-mapping each mark also splits the page's and the GPU process's own
// pages by the kind of mapping that holds them (the wasm memory, the script engine's cage, the allocator's
// reservations, shared memory, files), so that a growth shows where it lies. The page runs without the tests' meters
// of its sound, as a player's does. It fails when a figure at the last mark misses its target.
import {readFileSync, readdirSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {Failure, launch, phone, say, serve} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {dig, leaveWorld, menuShown, seedSettings} from "./lib/steps.mjs";
import {makePlayerAndWorld} from "./cases/saves-tabs.mjs";
import {memoryDump} from "./page-memory.mjs";

const Targets = {pageMB: 200, heapMB: 128, gpuMB: 250};
const MiB = 1048576;

// The browser's processes of one type ("renderer", "gpu-process") by their ids.
function processesOf(browser, type) {
    const browserPid = browser.process().pid;
    const parentOf = (pid) => Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/^PPid:\s+(\d+)/m)?.[1]);
    return readdirSync("/proc").filter((name) => /^\d+$/.test(name)).filter((pid) => {
        try {
            if (!readFileSync(`/proc/${pid}/cmdline`, "utf8").includes(`--type=${type}`))
                return false;
            for (let at = parentOf(pid), step = 0; at > 1 && step < 8; at = parentOf(at), step++) {
                if (at === browserPid)
                    return true;
            }
            return false;
        } catch {
            return false; // gone meanwhile
        }
    });
}

// Of the processes, the largest share of pages of its own, in MB.
function privateMB(pids) {
    let most = 0;
    for (const pid of pids) {
        try {
            const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
            const field = (name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+)`, "m"))?.[1] ?? 0);
            most = Math.max(most, (field("Private_Clean") + field("Private_Dirty")) / 1024);
        } catch {
            // gone meanwhile
        }
    }
    return most;
}

// A process's own pages by the kind of mapping that holds them, MB, the largest first, from /proc/PID/smaps. A
// mapping of a file is counted by its file's kind, shared memory (the browser's transfers between its processes) by
// itself, and an anonymous one by the reservation it lies in: the run of adjacent anonymous mappings, inaccessible ones
// included, that the allocators reserve at once (the script engine's cage of a terabyte, where the script heap and the
// array buffers lie; the allocator's pools of gigabytes; the small ones apart). Of the cage, the wasm memory is the
// one mapping of wasmBytes that can be written, and its share is told apart.
export function mappingsOf(pid, wasmBytes = 0) {
    let smaps;
    try {
        smaps = readFileSync(`/proc/${pid}/smaps`, "utf8");
    } catch {
        return []; // gone meanwhile
    }
    const mappings = [];
    for (const line of smaps.split("\n")) {
        const head = line.match(/^([0-9a-f]+)-([0-9a-f]+) (\S+) \S+ \S+ \S+\s*(.*)$/);
        if (head) {
            mappings.push({start: BigInt(`0x${head[1]}`), end: BigInt(`0x${head[2]}`), perms: head[3], name: head[4],
                           own: 0});
            continue;
        }
        const field = line.match(/^Private_(?:Clean|Dirty):\s+(\d+) kB/);
        if (field && mappings.length)
            mappings.at(-1).own += Number(field[1]);
    }
    const GiB = 1n << 30n;
    const kinds = new Map();
    const add = (kind, kB) => kinds.set(kind, (kinds.get(kind) ?? 0) + kB);
    for (let at = 0; at < mappings.length;) {
        const {name} = mappings[at];
        if (name) {
            const browsers = /\.(so|pak|dat|bin)\b|\/chrom/.test(name);
            const kind = /^\/dev\/shm|memfd:/.test(name) ? "shared memory" :
                name.startsWith("/") ? (browsers ? "the browser's files" : "other files") :
                name.startsWith("[anon:") ? name : name === "[heap]" ? "malloc's heap" : "other named";
            add(kind, mappings[at++].own);
            continue;
        }
        // An anonymous run: as long as each mapping starts where the one before ends.
        let last = at;
        const joins = (next) => next && !next.name && next.start === mappings[last].end;
        while (joins(mappings[last + 1]))
            last++;
        const span = mappings[last].end - mappings[at].start;
        const reservation = span >= 512n * GiB ? "the script engine's cage" :
            span >= GiB ? `a reservation of ${span / GiB} GiB` : "small anonymous mappings";
        for (; at <= last; at++) {
            const mapping = mappings[at];
            const size = mapping.end - mapping.start;
            const wasm = wasmBytes && mapping.perms.startsWith("rw") && size === BigInt(wasmBytes);
            add(wasm ? "the wasm memory" : reservation, mapping.own);
        }
    }
    return [...kinds].map(([kind, kB]) => ({kind, mb: kB / 1024})).filter(({mb}) => mb >= 0.1)
        .sort((a, b) => b.mb - a.mb);
}

// The process of the type with the most pages of its own, as privateMB counts them.
function largestOf(pids) {
    return pids.map((pid) => ({pid, mb: privateMB([pid])})).sort((a, b) => b.mb - a.mb)[0]?.pid;
}

// The browser's own account of its GPU process: each allocator at the top (malloc, gpu, skia, shared_memory...) and
// two levels of parts below malloc, gpu and skia, MiB, the largest first.
async function gpuProcessParts(browser) {
    const gpu = Object.values(await memoryDump(browser)).find(({name}) => /gpu/i.test(name));
    return Object.entries(gpu?.allocators ?? {}).map(([name, bytes]) => ({name, size: bytes / MiB}))
        .filter(({name, size}) => size >= 0.5 && (!name.includes("/") ||
                                                  (name.split("/").length <= 3 && /^(gpu|skia|malloc)\//.test(name))))
        .sort((a, b) => b.size - a.size);
}

async function readMark(browser, game, minute, byMapping = false) {
    // A build that does not count its textures reads as none.
    const textures = await game.probe("textures") ?? {textures: 0, held: 0, uncompressed: 0, compressed: 0, pixels: 0};
    const heapMB = await game.evaluate(() => Module.HEAP8.length) / MiB;
    // Of it, what the program's allocations hold at the mark; a build that does not tell reads as all of it.
    const heap = await game.probe("heap");
    const heapUsedMB = (heap?.used ?? heapMB * MiB) / MiB;
    // And what the allocator has taken of it so far, which it keeps: the pages that the program has written.
    const heapTakenMB = (heap?.taken ?? heapMB * MiB) / MiB;
    // And the most that it has taken at once: the pages of the wasm memory that the page holds follow it, whatever
    // the allocator gives back since.
    const heapMostMB = (heap?.mostTaken ?? heap?.taken ?? heapMB * MiB) / MiB;
    // And what the saves' buffers hold of it for later.
    const shelvedMB = (heap?.shelved ?? 0) / MiB;
    // The page's script heap, which its process holds beside the wasm memory.
    const {usedSize} = await game.client.send("Runtime.getHeapUsage");
    const scriptMB = usedSize / MiB;
    // The game's files that the page holds in its data folder, outside both heaps.
    const filesMB = await game.evaluate(() => {
        let bytes = 0;
        const walk = (folder) => {
            for (const name of Module.FS.readdir(folder).filter((name) => name !== "." && name !== "..")) {
                const stat = Module.FS.stat(`${folder}/${name}`);
                if (Module.FS.isDir(stat.mode))
                    walk(`${folder}/${name}`);
                else
                    bytes += stat.size;
            }
        };
        walk("/data");
        return bytes;
    }) / MiB;
    const renderers = processesOf(browser, "renderer"), gpus = processesOf(browser, "gpu-process");
    const maps = byMapping ? {page: mappingsOf(largestOf(renderers), heapMB * MiB), gpu: mappingsOf(largestOf(gpus))} :
                             null;
    return {minute, pageMB: privateMB(renderers), gpuMB: privateMB(gpus), maps, heapMB, heapUsedMB, heapTakenMB,
            heapMostMB, shelvedMB, scriptMB, filesMB,
            textures: textures.textures, heldMiB: textures.held / MiB, uncompressedMiB: textures.uncompressed / MiB,
            compressedMiB: textures.compressed / MiB, pixelsMiB: textures.pixels / MiB, each: textures.each ?? [],
            world: (await game.probe("player"))?.world ?? "-", frame: await game.frame(),
            load: os.loadavg()[0].toFixed(1),
            buffers: await game.evaluate(() => window.deviceBuffers?.() ?? null),
            gpuParts: await game.evaluate(() => Boolean(window.deviceBuffers)) ? await gpuProcessParts(browser) : []};
}

function describeMark(mark) {
    return `at ${mark.minute} min (in ${mark.world}): page ${mark.pageMB.toFixed(0)} MB (script heap ` +
           `${mark.scriptMB.toFixed(0)}, data folder ${mark.filesMB.toFixed(0)}), wasm heap ` +
           `${mark.heapMB.toFixed(0)} MB (${mark.heapUsedMB.toFixed(0)} in use of ${mark.heapTakenMB.toFixed(0)} ` +
           `taken, at most ${mark.heapMostMB.toFixed(0)}, ${mark.shelvedMB.toFixed(1)} of it kept for the saves), GPU process ${mark.gpuMB.toFixed(0)} MB; ` +
           `${mark.textures} textures, ` +
           `${mark.heldMiB.toFixed(1)} MiB on the device, ${mark.uncompressedMiB.toFixed(1)} as plain pixels, ` +
           `${mark.compressedMiB.toFixed(1)} compressed, ${mark.pixelsMiB.toFixed(1)} decoded in the heap; ` +
           `${mark.turns} turns of walking and digging, frame ${mark.frame}; load ${mark.load}` +
           describeBuffers(mark.buffers) +
           (mark.gpuParts?.length ? `\n  the GPU process by its own count, MiB: ` +
                                    mark.gpuParts.map(({name, size}) => `${name} ${size.toFixed(1)}`).join(", ") : "") +
           describeMappings(mark.maps);
}

function describeMappings(maps) {
    if (!maps)
        return "";
    const line = (kinds) => kinds.map(({kind, mb}) => `${kind} ${mb.toFixed(1)}`).join(", ");
    return `\n  the page's own pages by mapping, MB: ${line(maps.page)}` +
           `\n  the GPU process's own pages by mapping, MB: ${line(maps.gpu)}`;
}

function describeBuffers(buffers) {
    if (!buffers)
        return "";
    const mb = (bytes) => (bytes / MiB).toFixed(1);
    return `\n  buffers: ${buffers.keptBuffers} kept ${mb(buffers.keptBytes)} MiB, ` +
           `${buffers.streamedBuffers} streamed ${mb(buffers.streamedBytes)} MiB, ` +
           `render targets ${mb(buffers.targetBytes)} MiB, ${buffers.programs} programs; since the start ` +
           `${buffers.sized} sized (${mb(buffers.sizedBytes)} MiB), ${buffers.written} written ` +
           `(${mb(buffers.writtenBytes)} MiB)`;
}

// Each texture on the device, the largest first: its file (or "made" for one made in memory), as held, as plain, its
// form and levels on the device, and how many frames ago it was last drawn.
function describeTextures(mark) {
    return mark.each.map((copy) => `${copy.file || "made"} ${copy.width}x${copy.height} ` +
                                   `${(copy.held / MiB).toFixed(1)}/${(copy.uncompressed / MiB).toFixed(1)}` +
                                   (copy.format ? ` ${copy.format}x${copy.levels} ${copy.framesUndrawn}f ago` : ""))
        .join(", ");
}

// Holds the left stick towards a side for two seconds of the game's frames, wherever that gets the player: a wall
// that stops it is dug through or walked away from in a later turn.
async function stroll(game, side) {
    const stick = await game.until("the left joystick", () => game.control("MovementJoystick"));
    const x = stick.x - stick.width / 4, y = stick.y + stick.height / 6;
    await game.touch("touchStart", [[x, y, 1]]);
    for (let step = 1; step <= 4; step++) {
        await game.touch("touchMove", [[x + side * step * 12, y, 1]]);
        await game.frames();
    }
    const start = await game.frame();
    await game.until("two seconds of walking", async () => (await game.frame()) >= start + 120);
    await game.touch("touchEnd", []);
}

// A turn of play: a stroll, twice to the right and then twice to the left, and a dig where a block is in reach. A
// dig that the player's moving makes miss is a turn all the same.
async function playOnce(game, turn) {
    await stroll(game, turn % 4 < 2 ? 1 : -1);
    await dig(game, {needed: false}).catch((error) => {
        if (!(error instanceof Failure))
            throw error;
        say(`play goes on after: ${error.message.slice(0, 200)}`);
    });
}

// Runs in the page before its own scripts. With plainPictures its WebGL contexts neither list nor give the extension
// of ASTC. With unmetered the test's meters of the page's sound (lib/game.mjs) are never made: each posts its level
// from the audio thread some twenty times a second, and the audio thread, which makes little else, seldom collects
// what each message leaves behind, so that its heap grows by about 0.2 MB a minute, where a player's page, which has
// no meters, holds it level. With countBuffers the page keeps, in window.deviceBuffers, what its contexts hold beside
// the textures: the bytes of each buffer as last sized, kept (sent once) apart from streamed (sent again each draw),
// the render targets' bytes and the programs; and how many times and how many bytes buffers were sized or written
// since the start.
export function beforeThePage(plainPictures, countBuffers, unmetered = false) {
    const kinds = [WebGL2RenderingContext, WebGLRenderingContext];
    // The game itself runs no audio worklet.
    if (unmetered && typeof AudioWorklet !== "undefined")
        AudioWorklet.prototype.addModule = () => new Promise(() => {});
    if (plainPictures) {
        for (const kind of kinds) {
            const list = kind.prototype.getSupportedExtensions, get = kind.prototype.getExtension;
            kind.prototype.getSupportedExtensions = function () {
                return (list.call(this) ?? []).filter((name) => !name.includes("compressed_texture_astc"));
            };
            kind.prototype.getExtension = function (name) {
                return name.includes("compressed_texture_astc") ? null : get.call(this, name);
            };
        }
    }
    if (!countBuffers)
        return;
    const buffers = new Map(), targets = new Map();
    const tally = {programs: 0, sized: 0, sizedBytes: 0, written: 0, writtenBytes: 0};
    window.deviceBuffers = () => {
        const held = {keptBuffers: 0, keptBytes: 0, streamedBuffers: 0, streamedBytes: 0, targetBytes: 0};
        for (const {bytes, usage} of buffers.values()) {
            const kind = usage === WebGL2RenderingContext.STREAM_DRAW ? "streamed" : "kept";
            held[`${kind}Buffers`]++;
            held[`${kind}Bytes`] += bytes;
        }
        for (const bytes of targets.values())
            held.targetBytes += bytes;
        return {...held, ...tally};
    };
    // The bytes a call of bufferData or bufferSubData names: a size, or a view with an offset and a length in its
    // elements.
    const bytesOf = (data, offset, length) => typeof data === "number" ? data :
        length ? length * (data.BYTES_PER_ELEMENT ?? 1) :
        data.byteLength - (offset ?? 0) * (data.BYTES_PER_ELEMENT ?? 1);
    for (const kind of kinds) {
        const p = kind.prototype;
        const bound = (gl, target) => gl.getParameter(
            target === gl.ELEMENT_ARRAY_BUFFER ? gl.ELEMENT_ARRAY_BUFFER_BINDING : gl.ARRAY_BUFFER_BINDING);
        const {bufferData, bufferSubData, deleteBuffer, renderbufferStorage, deleteRenderbuffer, createProgram,
               deleteProgram} = p;
        p.bufferData = function (target, data, usage, offset, length) {
            const bytes = bytesOf(data, offset, length);
            buffers.set(bound(this, target), {bytes, usage});
            tally.sized++;
            tally.sizedBytes += bytes;
            return bufferData.apply(this, arguments);
        };
        p.bufferSubData = function (target, at, data, offset, length) {
            tally.written++;
            tally.writtenBytes += bytesOf(data, offset, length);
            return bufferSubData.apply(this, arguments);
        };
        p.deleteBuffer = function (buffer) {
            buffers.delete(buffer);
            return deleteBuffer.apply(this, arguments);
        };
        p.renderbufferStorage = function (target, format, width, height) {
            targets.set(this.getParameter(this.RENDERBUFFER_BINDING), width * height * 4);
            return renderbufferStorage.apply(this, arguments);
        };
        p.deleteRenderbuffer = function (renderbuffer) {
            targets.delete(renderbuffer);
            return deleteRenderbuffer.apply(this, arguments);
        };
        p.createProgram = function () {
            tally.programs++;
            return createProgram.apply(this, arguments);
        };
        p.deleteProgram = function () {
            tally.programs--;
            return deleteProgram.apply(this, arguments);
        };
    }
}

// The driver's own session of the page has the browser keep the body of each response that the page loads, for a
// later look: among them each music track, which the page's media player loads anew from its copy each time a track
// begins, about a megabyte a time, held for as long as the page is open. A player's page, with no driver, keeps none
// of them, so the driver's session keeps its events here but no bodies.
async function keepNoResponseBodies(game) {
    const session = game.page._client?.();
    if (!session) {
        say("the driver's session cannot be told to keep no response bodies: the page's figures count them");
        return;
    }
    await session.send("Network.enable", {maxTotalBufferSize: 0, maxResourceBufferSize: 0});
}

// Plays for the minutes given, reading at each mark. Gives the marks' readings. With `atMark`, what it gives for the
// browser, the game and the minute (0 at the menu) is added to each reading. With `countBuffers`, each reading tells
// what the page's contexts hold beside the textures, and how the GPU process's allocators split its memory.
export async function playForMemory(site, {minutes = 10, marks = [1, minutes], plainPictures = false,
                                           countBuffers = false, byMapping = false, atMark = null} = {}) {
    const server = await serve(path.resolve(site), false);
    const opened = await launch();
    try {
        const context = await opened.browser.createBrowserContext();
        const before = [beforeThePage, plainPictures, countBuffers, true];
        const game = await Game.open(context, server.address_, phone, before);
        await keepNoResponseBodies(game);
        await menuShown(game);
        await seedSettings(game);
        await game.page.reload({waitUntil: "load"});
        await menuShown(game);
        const more = async (minute) => atMark ? atMark(opened.browser, game, minute) : {};
        const menu = {...await readMark(opened.browser, game, 0, byMapping), turns: 0, ...await more(0)};
        say(`${describeMark(menu)}\n  textures (MiB held/plain): ${describeTextures(menu)}`);
        await makePlayerAndWorld(game, "Bench", "Benchmoor", false);
        const started = Date.now();
        const elapsed = () => (Date.now() - started) / 60_000;
        const readings = [];
        let secondWorld = false, turn = 0;
        for (const mark of [...marks].sort((a, b) => a - b)) {
            while (elapsed() < mark) {
                if (!secondWorld && elapsed() >= minutes / 2) {
                    await leaveWorld(game);
                    await makePlayerAndWorld(game, "Bench Two", "Benchfell", false);
                    secondWorld = true;
                }
                await playOnce(game, turn++);
            }
            readings.push({...await readMark(opened.browser, game, mark, byMapping), turns: turn, ...await more(mark)});
            say(`${describeMark(readings.at(-1))}\n  textures (MiB held/plain): ${describeTextures(readings.at(-1))}`);
        }
        await context.close();
        return readings;
    } finally {
        await opened.close();
        server.close();
    }
}

// The rows of bench.mjs's table, from the last mark.
// The memory's figures come from plain pictures, as the bench's GPU of software is to take them: given the
// compressed ones, which it offers, it holds some 30 MB more, the compressed bytes beside the pixels that it makes of
// them, where a phone's GPU holds the compressed ones alone. The textures as a phone takes them come from a minute of
// play on the compressed pictures.
export async function memoryFigures(site, minutes = 10) {
    const loadBefore = os.loadavg()[0].toFixed(1);
    const readings = await playForMemory(site, {minutes, plainPictures: true});
    const last = readings.at(-1);
    const load = `${loadBefore} / ${last.load}`;
    const path_ = readings.map(describeMark).join("; ");
    const [compressed] = await playForMemory(site, {minutes: 2, marks: [1]});
    return [
        {figure: `after ${minutes} min of play, the page's process, MB of its own pages`, value: last.pageMB,
         target: Targets.pageMB, detail: path_, load},
        {figure: `after ${minutes} min of play, the wasm heap, MB`, value: last.heapMB, target: Targets.heapMB,
         detail: `at 1 min ${readings[0].heapMB.toFixed(0)} MB`, load},
        {figure: `after ${minutes} min of play, the GPU process, MB of its own pages`, value: last.gpuMB,
         target: Targets.gpuMB, detail: "the browser's GPU of software, on plain pictures", load},
        {figure: "textures on the device as the game counts them, MiB, compressed as a phone takes them",
         value: compressed.compressedMiB, target: null,
         detail: `${compressed.textures} textures at 1 min; as plain pixels ${compressed.uncompressedMiB.toFixed(1)} ` +
                 `MiB; this GPU of software then ${compressed.gpuMB.toFixed(0)} MB`, load},
    ];
}

// The command line's site and options for playForMemory, as the top of this file gives them.
export function commandLine(args) {
    const option = (name) => {
        const at = args.indexOf(name);
        return at >= 0 ? args.splice(at, 2)[1] : null;
    };
    const minutes = Number(option("--minutes") ?? 10);
    const marks = (option("--marks") ?? `1,${minutes}`).split(",").map(Number);
    const plainPictures = args.includes("--plain-pictures"), countBuffers = args.includes("--count-buffers");
    const byMapping = args.includes("--by-mapping");
    const site = args.filter((arg) => !arg.startsWith("--"))[0] ?? "build/web";
    return {site, minutes, marks, plainPictures, countBuffers, byMapping};
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const {site, ...options} = commandLine(process.argv.slice(2));
    const readings = await playForMemory(site, options);
    const last = readings.at(-1);
    const missed = Object.entries(Targets).filter(([key, target]) => last[key] > target).map(([key]) => key);
    console.log(missed.length ? `missed: ${missed.join(", ")}` : "within the targets");
    process.exit(missed.length ? 1 : 0);
}
