// What the game's page process holds, and by whom, through the memory bench's play (memory-bench.mjs): at the menu
// and at each mark, the browser's own account of the page's memory by allocator (array buffers, malloc, WebGL, the
// script heap ...), the files of its data folder by folder, which of them the game has opened since the menu, the
// bytes of its save folder, and how many of each kind of the page's objects. It compares each mark with the one
// before it, so that what grows shows. For a look at where the page's memory goes:
//
//   node page-memory.mjs [SITE] [--minutes N] [--marks M,M...] [--plain-pictures] [--collected]
//
// as memory-bench.mjs takes them. With --collected the page's garbage is collected before each account, so that what
// is still held shows apart from what only waits to be collected. The page's sound objects that a collection lets go
// are freed only once the audio thread has rendered again: the dump's own collection would count them as held, so the
// page collects first and the dump follows.
import {pathToFileURL} from "node:url";
import {say} from "./lib/driver.mjs";
import {commandLine, playForMemory} from "./memory-bench.mjs";

const MiB = 1048576;

// The allocators that are worth a line: at most this deep, and at least this large.
const Depth = 3, Least = 0.5 * MiB;

// The browser's dump of every process's memory, detailed, as {pid: {name, allocators: {path: bytes}}}.
export async function memoryDump(browser, collected) {
    const session = await browser.target().createCDPSession();
    const events = [];
    session.on("Tracing.dataCollected", ({value}) => events.push(...value));
    const complete = new Promise((resolve) => session.once("Tracing.tracingComplete", resolve));
    await session.send("Tracing.start", {
        traceConfig: {includedCategories: ["disabled-by-default-memory-infra"], excludedCategories: ["*"],
                      memoryDumpConfig: {triggers: []}},
        transferMode: "ReportEvents",
    });
    const {success} = await session.send("Tracing.requestMemoryDump", {deterministic: collected, levelOfDetail: "detailed"});
    await session.send("Tracing.end");
    await complete;
    await session.detach();
    if (!success)
        say("the browser's memory dump did not succeed");
    const processes = {};
    for (const event of events) {
        const process_ = processes[event.pid] ??= {name: "?", allocators: {}};
        if (event.ph === "M" && event.name === "process_name")
            process_.name = event.args.name;
        for (const [name, allocator] of Object.entries(event.ph === "v" ? event.args?.dumps?.allocators ?? {} : {})) {
            const size = allocator.attrs?.size?.value;
            if (size !== undefined)
                process_.allocators[name] = parseInt(size, 16);
            const count = allocator.attrs?.object_count?.value;
            if (count !== undefined && name.startsWith("blink_objects/"))
                (process_.counts ??= {})[name.slice(14)] = parseInt(count, 16);
        }
    }
    return processes;
}

// The page's renderer: of the processes the browser names so, the one with the most in its allocators.
function theRenderer(processes) {
    const total = (process_) => Object.entries(process_.allocators).filter(([name]) => !name.includes("/"))
        .reduce((sum, [, bytes]) => sum + bytes, 0);
    return Object.values(processes).filter((process_) => process_.name === "Renderer")
        .sort((a, b) => total(b) - total(a))[0] ?? {allocators: {}};
}

// From the menu on, which files of the data folder the game opens, how often: the data folder's own calls.
function countOpenedFiles() {
    if (Module.bramblecotOpened)
        return;
    const opened = Module.bramblecotOpened = {};
    const open = Module.FS.open;
    Module.FS.open = function (path, ...rest) {
        const stream = open.call(this, path, ...rest);
        if (typeof path === "string" && path.startsWith("/data/"))
            opened[path.slice(6)] = (opened[path.slice(6)] ?? 0) + 1;
        return stream;
    };
}

// The data folder's files that hold bytes, by their first two folders, and which of them were opened.
function dataFolder() {
    const folders = {};
    const opened = Module.bramblecotOpened ?? {};
    // Calls visit with each file under the folder, and its size.
    const each = (folder, visit) => {
        for (const name of Module.FS.readdir(folder).filter((name) => name !== "." && name !== "..")) {
            const file = `${folder}/${name}`;
            const stat = Module.FS.stat(file);
            if (Module.FS.isDir(stat.mode))
                each(file, visit);
            else
                visit(file, stat.size);
        }
    };
    each("/data", (file, size) => {
        const parts = file.slice(6).split("/");
        const key = /^world_/.test(parts[0]) || parts.length === 1 ? parts[0] : parts.slice(0, 2).join("/");
        const entry = folders[key] ??= {files: 0, bytes: 0, opened: 0, openedBytes: 0};
        entry.files += size > 0 ? 1 : 0;
        entry.bytes += size;
        if (opened[file.slice(6)]) {
            entry.opened++;
            entry.openedBytes += size;
        }
    });
    // The distinct array buffers that hold the files of a folder, and their bytes: a file of the page's file system
    // keeps its bytes in a buffer with room to grow, and a file of a downloaded part may share its part's buffer.
    const held = (folder) => {
        const buffers = new Set();
        each(folder, (file) => {
            const contents = Module.FS.lookupPath(file).node.contents;
            if (contents?.buffer)
                buffers.add(contents.buffer);
        });
        return {buffers: buffers.size, bytes: [...buffers].reduce((sum, buffer) => sum + buffer.byteLength, 0)};
    };
    let saves = 0, saveFiles = 0;
    each("/saves", (file, size) => {
        saves += size;
        saveFiles++;
    });
    return {folders, saves, saveFiles, savesHeld: held("/saves"), dataHeld: held("/data")};
}

async function pageMark(browser, game, minute, collected) {
    if (minute === 0)
        await game.evaluate(countOpenedFiles);
    say(`the page's memory at ${minute} min: the browser's dump`);
    if (collected) {
        const session = await game.page.createCDPSession();
        await session.send("HeapProfiler.collectGarbage");
        await session.detach();
        await new Promise((resolve) => setTimeout(resolve, 500));
    }
    const dump = theRenderer(await memoryDump(browser, collected));
    const folder = await game.evaluate(dataFolder);
    return {dump: dump.allocators, counts: dump.counts, folder};
}

const mb = (bytes) => (bytes / MiB).toFixed(1);

function describe(mark, before) {
    const lines = [`at ${mark.minute} min (in ${mark.world})` +
                   (mark.pageMB ? `: page ${mark.pageMB.toFixed(0)} MB of its own pages` : "")];
    const names = Object.keys(mark.dump).filter((name) => name.split("/").length <= Depth)
        .filter((name) => mark.dump[name] >= Least || (before?.dump[name] ?? 0) >= Least).sort();
    for (const name of names) {
        const was = before?.dump[name];
        lines.push(`  ${name}: ${mb(mark.dump[name])} MiB` +
                   (was === undefined ? "" : ` (${mark.dump[name] >= was ? "+" : ""}${mb(mark.dump[name] - was)})`));
    }
    lines.push(`  the page's objects: ${Object.entries(mark.counts ?? {}).filter(([, count]) => count > 0)
        .map(([name, count]) => `${name} ${count}`).join(", ")}`);
    const {saves, saveFiles, savesHeld, dataHeld} = mark.folder;
    lines.push(`  the save folder: ${saveFiles} files, ${mb(saves)} MiB, in ${savesHeld.buffers} array buffers of ` +
               `${mb(savesHeld.bytes)} MiB; the data folder's files in ${dataHeld.buffers} of ${mb(dataHeld.bytes)} MiB`);
    for (const [folder, entry] of Object.entries(mark.folder.folders).filter(([, entry]) => entry.bytes >= 0.1 * MiB)
        .sort(([, a], [, b]) => b.bytes - a.bytes)) {
        lines.push(`  data ${folder}: ${entry.files} files, ${mb(entry.bytes)} MiB; opened since the menu ` +
                   `${entry.opened}, ${mb(entry.openedBytes)} MiB`);
    }
    return lines.join("\n");
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const args = process.argv.slice(2);
    const collected = args.includes("--collected");
    const {site, ...options} = commandLine(args.filter((arg) => arg !== "--collected"));
    let menu = null;
    const readings = await playForMemory(site, {...options, atMark: async (browser, game, minute) => {
        const mark = await pageMark(browser, game, minute, collected);
        menu ??= {...mark, minute, world: "the menu"};
        return mark;
    }});
    let before = null;
    for (const reading of [menu, ...readings]) {
        console.log(describe(reading, before));
        before = reading;
    }
}
