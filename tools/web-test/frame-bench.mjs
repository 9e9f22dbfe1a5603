// For bench.mjs: a phone's frames on the page without threads, its processor slowed four times, at 844 x 390 x 3.
//   - the game's own work in each frame (its repaint's callback, from start to end, as the page's clock tells it) by
//     day, at night among creatures and underground: the 99th percentile, and the share of frames over a 60 Hz frame;
//   - a dug block, and a placed one: the frames from the one that took the touch to the first that shows a change at
//     the block's middle, read from what the game drew at the end of each frame (the median of 10 each).
// Alone, for a look at these figures only:
//
//   node frame-bench.mjs [SITE] [--frames-only] [--keep-shots DIR]
//
// SITE is build/web unless given; fails when a figure misses its target. With --frames-only, it times the frames and
// touches no block; with --keep-shots, it keeps in DIR a picture of each block whose change did not show.
import {mkdirSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {Failure, launch, phone, say, serve} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {dig, enterListed, leaveWorld, menuShown, seedSettings, standingStill} from "./lib/steps.mjs";
import {makePlayerAndWorld} from "./cases/saves-tabs.mjs";

const SlowerBy = 4;
const FrameMs = 1000 / 60;
const Frames = 600; // of each kind
const Tries = 10;   // of digging, and of placing
const Dirt = 1;     // the item's number

// Runs in the page before its own scripts. Times each repaint's callback, while `benchTiming`; counts the frames; and,
// while `benchWatch` names a cell, reads a few pixels round its middle at the end of each frame, noting the first frame
// in which they differ from those of the frame before the touch by more than the watch's least change and twice what
// they changed by themselves between the frames before it. A touch notes the frame in which it came, and where
// it landed, in the drawing's pixels.
function watchFrames() {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        const context = getContext.call(this, type, ...rest);
        if (type === "webgl2" && this.id === "canvas")
            window.benchGl = context;
        return context;
    };
    window.benchFrame = 0;
    window.benchTimes = [];
    window.benchTiming = false;
    window.benchWatch = null;
    addEventListener("touchstart", (event) => {
        const watch = window.benchWatch;
        if (!watch || watch.touchedIn !== null)
            return;
        watch.touchedIn = window.benchFrame + 1;
        const touch = event.changedTouches[0];
        const ratio = window.Module?.drawnPixelRatio?.() ?? devicePixelRatio;
        watch.touchedAt = touch ? [touch.clientX * ratio, touch.clientY * ratio] : null;
    }, {capture: true});
    const read = (gl, [x, y]) => {
        const pixels = new Uint8Array(3 * 3 * 4);
        gl.readPixels(Math.round(x) - 1, gl.drawingBufferHeight - Math.round(y) - 1, 3, 3, gl.RGBA, gl.UNSIGNED_BYTE,
                      pixels);
        return pixels;
    };
    const repaint = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => repaint((time) => {
        const start = performance.now();
        callback(time);
        if (window.benchTiming)
            window.benchTimes.push(performance.now() - start);
        const frame = ++window.benchFrame;
        const watch = window.benchWatch;
        const gl = window.benchGl;
        if (!watch || !gl || watch.shownIn !== null)
            return;
        const now = read(gl, watch.screen);
        const change = () => Math.max(...now.map((value, at) => Math.abs(value - watch.before[at])));
        if (watch.touchedIn === null) {
            // What the point does by itself from frame to frame (water, light, a passing creature) is not a change.
            if (watch.before)
                watch.noise = Math.max(watch.noise, change());
            watch.before = Array.from(now);
        } else if (change() > Math.max(watch.least, 2 * watch.noise)) {
            watch.shownIn = frame;
        }
    });
}

const percentile = (values, share) => [...values].sort((a, b) => a - b)[Math.floor(values.length * share)] ?? NaN;
const median = (values) => percentile(values, 0.5);

// The game's own work in each of `Frames` frames, with the processor slowed, in ms.
async function timeFrames(game) {
    await game.client.send("Emulation.setCPUThrottlingRate", {rate: SlowerBy});
    try {
        await game.evaluate(() => {
            window.benchTimes = [];
            window.benchTiming = true;
        });
        await game.until(`${Frames} frames timed`, () => game.evaluate((wanted) => window.benchTimes.length >= wanted,
                                                                          Frames), {every: 2000});
        return await game.evaluate(() => {
            window.benchTiming = false;
            return window.benchTimes;
        });
    } finally {
        await game.client.send("Emulation.setCPUThrottlingRate", {rate: 1});
    }
}

// The world file's clock, and the cell that each player enters at, changed in every saved world.
async function changeWorlds(game, {tickOfDay = null, rowsDown = 0}) {
    await game.evaluate((tickOfDay, rowsDown) => new Promise((resolve, reject) => {
        const root = "/saves/save/bramblecot/WorldData";
        for (const folder of Module.FS.readdir(root).filter((name) => name.startsWith("$"))) {
            const file = `${root}/${folder}/WorldData`;
            const bytes = Module.FS.readFile(file);
            const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
            // version, size, never played, id, name, tutorial, seed; then the clock, the spawn, the two boxes
            const clockAt = 1 + 4 + 1 + 4 + 4 + view.getInt32(10) + 1 + 8;
            if (tickOfDay !== null) {
                const clock = view.getBigInt64(clockAt);
                view.setBigInt64(clockAt, clock - clock % 24000n + BigInt(tickOfDay));
            }
            let at = clockAt + 8 + 8 + 4 * 8;
            const players = view.getInt32(at);
            at += 4;
            for (let i = 0; i < players; i++) {
                at += 4 + view.getInt32(at); // the player's id
                view.setInt32(at + 4, view.getInt32(at + 4) - rowsDown);
                at += 16; // where it enters and where it respawns
            }
            Module.FS.writeFile(file, bytes);
        }
        Module.bramblecotStore.settle((stored) => (stored ? resolve() : reject(new Error("the world not stored"))));
    }), tickOfDay, rowsDown);
}

// The template that the saved world was made from, which sets its ground, its scenery and so the frames' work: the
// game picks one at random, so that figures of two runs compare only where it is the same.
async function worldTemplate(game) {
    return game.evaluate(() => {
        const root = "/saves/save/bramblecot/WorldData";
        const folder = Module.FS.readdir(root).find((name) => name.startsWith("$"));
        const bytes = Module.FS.readFile(`${root}/${folder}/WorldData`);
        const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
        // version, size, never played, id, name, tutorial; then the seed, whose place in a period of 40 is the
        // template's
        const seed = view.getBigInt64(1 + 4 + 1 + 4 + 4 + view.getInt32(10) + 1);
        const place = Number(((seed % 40n) + 40n) % 40n);
        const number = [6, 12, 20, 30].findIndex((firstOfNext) => place < firstOfNext);
        return number < 0 ? "the test's" : String(number);
    });
}

// Puts a stack of the item (by its number) in a free place of each saved player's hotbar, and that place in hand.
async function giveSavedPlayers(game, item, count) {
    await game.evaluate((item, count) => new Promise((resolve, reject) => {
        const HotbarSize = 6;
        const root = "/saves/save/bramblecot/PlayerData";
        for (const folder of Module.FS.readdir(root).filter((name) => name.startsWith("$"))) {
            const file = `${root}/${folder}/playerData`;
            const bytes = Module.FS.readFile(file);
            const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
            // version, size, never played; the id and the name; last played, health, its most, oxygen
            let at = 1 + 4 + 1;
            at += 4 + view.getInt32(at);
            at += 4 + view.getInt32(at);
            const selectedAt = at + 8 + 4 + 4 + 4;
            const listAt = selectedAt + 4;
            const items = view.getInt32(listAt);
            const itemsAt = listAt + 4, itemsEnd = itemsAt + 8 * items;
            // each item: its version, its number, how many, its place
            const taken = new Set(Array.from({length: items}, (_, i) => bytes[itemsAt + 8 * i + 7]));
            const slot = [...Array(HotbarSize).keys()].find((place) => !taken.has(place));
            if (slot === undefined)
                return reject(new Error("no free place in the hotbar"));
            const added = new Uint8Array(8);
            const addedView = new DataView(added.buffer);
            added[0] = items ? bytes[itemsAt] : 1;
            addedView.setInt16(1, item);
            addedView.setInt32(3, count);
            added[7] = slot;
            const changed = new Uint8Array(bytes.length + 8);
            changed.set(bytes.subarray(0, itemsEnd));
            changed.set(added, itemsEnd);
            changed.set(bytes.subarray(itemsEnd), itemsEnd + 8);
            const changedView = new DataView(changed.buffer);
            changedView.setInt32(1, changedView.getInt32(1) + 8);
            changedView.setInt32(selectedAt, slot);
            changedView.setInt32(listAt, items + 1);
            Module.FS.writeFile(file, changed);
        }
        Module.bramblecotStore.settle((stored) => (stored ? resolve() : reject(new Error("the player not stored"))));
    }), item, count);
}

// Watches the cell from the next frame on, does what touches it, and gives the frames from the one that took the
// touch to the first that showed a change there: 1 is the next frame. The camera follows the player, so the cell
// stays where it was found on the screen only while the player stands still; null when the first touch landed
// away from the point watched, where the watch saw another cell than the one touched, which does not count.
async function framesToShow(game, cell, touch, {least = 24} = {}) {
    const player = await game.probe("player");
    const offset = [(cell[0] - player.cell[0]) * player.cellSize, -(cell[1] - player.cell[1]) * player.cellSize];
    const screen = [player.cellScreen[0] + offset[0], player.cellScreen[1] + offset[1]];
    await game.evaluate(([screen, least]) => {
        window.benchWatch = {screen, least, noise: 0, touchedIn: null, shownIn: null, before: null};
    }, [screen, least]);
    await game.frames();
    await touch();
    // The page may round a touch's place to its own pixels; a watch a quarter of a cell off the touch is still on it.
    const elsewhere = () => game.evaluate((near) => {
        const {screen, touchedAt} = window.benchWatch;
        return touchedAt && touchedAt.some((v, i) => Math.abs(v - screen[i]) > near) ? touchedAt : null;
    }, player.cellSize / 4);
    const watch = await game.until("the change shown", async () => {
        const now = await game.evaluate(() => window.benchWatch);
        return now.shownIn !== null || (await elsewhere()) ? now : null;
    }, {within: 600});
    const landed = await elsewhere();
    if (landed) {
        say(`the touch landed at ${landed.map((v) => v.toFixed(1))}, not on the point watched of ${cell} at ` +
            `${screen.map((v) => v.toFixed(1))}: not counted`);
        return null;
    }
    return watch.shownIn - watch.touchedIn;
}

// As framesToShow, or Infinity when no change shows within 600 frames, keeping a picture of what the page shows then
// where pictures are asked for.
function framesToShowOrNever(game, cell, touch, options) {
    return framesToShow(game, cell, touch, options).catch(async (error) => {
        if (!(error instanceof Failure))
            throw error;
        say(`no change shown at ${cell}: ${error.message}`);
        await game.keep(`no change shown at ${cell}`);
        return Infinity;
    });
}

// Digs a block beside the player, from the first touch, with the processor slowed. Infinity when no change shows
// there within 600 frames; null when the game dug another block than the one watched (a villager's window opened
// under the finger, or the player moved), which does not count.
async function digOnce(game) {
    await standingStill(game); // as after a fall into the block dug under the player
    const target = await game.until("a block to dig", async () => {
        const found = await game.probe("dig");
        return found?.cell ? found : null;
    });
    await game.client.send("Emulation.setCPUThrottlingRate", {rate: SlowerBy});
    try {
        let cell = null;
        // A dig shows first as the cursor over the cell, whose faint fill changes the cell's middle by as little as
        // 15 of 255 in a dark light; the hole comes only once the hold and the work are over.
        const frames = await framesToShowOrNever(game, target.cell, async () => { cell = await dig(game); },
                                                 {least: 8});
        return cell && cell.some((v, i) => v !== target.cell[i]) ? null : frames;
    } finally {
        await game.client.send("Emulation.setCPUThrottlingRate", {rate: 1});
        await game.evaluate(() => { window.benchWatch = null; });
    }
}

// Places the block in hand in an empty cell beside the player, by a finger held on it from the first touch, with the
// processor slowed. Infinity when no change shows there within 600 frames; null when the cell was not filled (a
// creature came into it, or the player moved), which does not count; undefined when no cell in reach takes a block.
async function placeOnce(game) {
    // The game takes fingers on the world, and then names a cell or none.
    await standingStill(game);
    const target = await game.until("a cell to place a block in, or none", async () => {
        const found = await game.probe("place");
        return found?.ready === false ? null : found ?? {none: true};
    });
    if (target.none)
        return undefined;
    await game.client.send("Emulation.setCPUThrottlingRate", {rate: SlowerBy});
    try {
        const ratio = await game.drawnRatio();
        const finger = target.screen.map((v) => v / ratio);
        const frames = await framesToShowOrNever(game, target.cell, () => game.touch("touchStart", [[...finger, 2]]));
        const filled = (await game.probe(`tile ${target.cell[0]} ${target.cell[1]}`))?.tile > 0;
        say(filled ? `placed a block at ${target.cell}` : `no block placed at ${target.cell}`);
        return filled ? frames : null;
    } finally {
        await game.touch("touchEnd", []);
        await game.client.send("Emulation.setCPUThrottlingRate", {rate: 1});
        await game.evaluate(() => { window.benchWatch = null; });
    }
}

// Into the bench's world, once it is drawn and has settled.
async function enterSettled(game) {
    await enterListed(game, "Bench", "Benchmoor");
    await game.until("the world drawn", async () => (await game.probe("player"))?.loading === false);
    // Creatures come out at night, a few seconds of the game's in.
    await game.until("the world settled", async () => (await game.frame()) > 0 &&
                     game.evaluate(() => new Promise((resolve) => setTimeout(() => resolve(true), 5000))));
}

// The three kinds of frame that the bench times, each from a change of the saved worlds before they are entered.
export const Kinds = [["by day", {tickOfDay: 6000}], ["at night", {tickOfDay: 18000}],
                      ["underground", {tickOfDay: 6000, rowsDown: 150}]];

// Opens the plain page (no threads) in a browser of its own, with a player and a world of its own, and calls
// `each(game, label, template)` in the world as each of Kinds changes it, once it is drawn and has settled; `template`
// is the world's (worldTemplate).
export async function inEachKind(site, each) {
    const server = await serve(path.resolve(site), false);
    const opened = await launch();
    try {
        const context = await opened.browser.createBrowserContext();
        const game = await Game.open(context, server.address_, phone, [watchFrames]);
        await menuShown(game);
        await seedSettings(game);
        await game.reload();
        await makePlayerAndWorld(game, "Bench", "Benchmoor");
        const template = await worldTemplate(game);
        for (const [label, change] of Kinds) {
            await changeWorlds(game, change);
            await enterSettled(game);
            await each(game, label, template);
            await leaveWorld(game);
        }
        await context.close();
    } finally {
        await opened.close();
        server.close();
    }
}

// The rows of bench.mjs's table, from a browser of its own and a plain server of the site (no threads).
// With `framesOnly`, the frames' rows alone.
export async function frameFigures(site, {framesOnly = false} = {}) {
    const loadAvg = () => os.loadavg()[0].toFixed(1);
    const rows = [];
    await inEachKind(site, async (game, label, template) => {
        const loadBefore = loadAvg();
        const times = await timeFrames(game);
        const load = `${loadBefore} / ${loadAvg()}`;
        const over = times.filter((ms) => ms > FrameMs).length / times.length;
        rows.push({figure: `the game's work in a frame, processor slowed ${SlowerBy} times, ${label}, p99 ms`,
                   value: percentile(times, 0.99), target: FrameMs,
                   detail: `${times.length} frames at 844 x 390 x 3 without threads, world template ${template}; ` +
                           `median ${median(times).toFixed(2)} ms, worst ${Math.max(...times).toFixed(2)} ms`,
                   load},
                  {figure: `  share of those frames over ${FrameMs.toFixed(1)} ms, ${label}, %`,
                   value: over * 100, target: 2, detail: `${Math.round(over * times.length)} frames`, load});
        if (label === "by day" && !framesOnly) {
            const loadBefore = loadAvg();
            const dug = [];
            for (let tries = 0; dug.length < Tries && tries < 2 * Tries; tries++) {
                const frames = await digOnce(game);
                if (frames !== null)
                    dug.push(frames);
            }
            rows.push({figure: "a dug block's first change shown, frames after the touch's frame (median)",
                       value: median(dug), target: 1, detail: `${dug.length} digs: ${dug.join(", ")}`,
                       load: `${loadBefore} / ${loadAvg()}`});
            // With a stack of dirt in hand, in the world that the digging left.
            await leaveWorld(game);
            await giveSavedPlayers(game, Dirt, 99);
            await enterSettled(game);
            const loadBeforePlacing = loadAvg();
            const placed = [];
            for (let tries = 0; placed.length < Tries && tries < 2 * Tries; tries++) {
                const frames = await placeOnce(game);
                if (frames === undefined)
                    break;
                if (frames !== null)
                    placed.push(frames);
            }
            rows.push({figure: "a placed block shown, frames after the touch's frame (median)", value: median(placed),
                       target: 1, detail: `${placed.length} blocks: ${placed.join(", ")}`,
                       load: `${loadBeforePlacing} / ${loadAvg()}`});
        }
    });
    return rows;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const given = process.argv.slice(2);
    const shots = given.indexOf("--keep-shots");
    if (shots >= 0) {
        Game.keptShots = path.resolve(given[shots + 1]);
        mkdirSync(Game.keptShots, {recursive: true});
        given.splice(shots, 2);
    }
    const rows = await frameFigures(given.find((arg) => !arg.startsWith("--")) ?? "build/web",
                                    {framesOnly: given.includes("--frames-only")});
    let missed = 0;
    for (const row of rows) {
        const within = row.value <= row.target;
        missed += within ? 0 : 1;
        say(`${row.figure}: ${row.value.toFixed(2)} (at most ${row.target.toFixed(2)}) ${within ? "yes" : "NO"}; ` +
            `${row.detail}; load ${row.load}`);
    }
    process.exit(missed ? 1 : 0);
}
