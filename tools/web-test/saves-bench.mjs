// For bench.mjs: the frames of the game's page, without threads, whose work includes an autosave: those in which the
// game put a save in place, and those that began its write to the browser's storage, from the start of the frame to
// the end of the write's start (the hand-over to the store's worker, which the page makes once the frame's own code
// has returned). A frame's work is the time that the page's thread spent running it, as the browser's own trace
// counts it; the time that passed meanwhile is given beside it. Here the browser draws with a GPU made of software,
// whose threads take the cores from the page's thread and keep it waiting on them, so that a frame of 3 ms of work
// often takes 6 to 10 ms to pass. Alone, for a look at that figure only:
//
//   node saves-bench.mjs [SITE]     SITE is build/web unless given; fails when the figure misses its target
import os from "node:os";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {launch, phone, serve, until} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {menuShown, seedSettings} from "./lib/steps.mjs";
import {makePlayerAndWorld} from "./cases/saves-tabs.mjs";

// Runs in the page before its own scripts: each repaint's callback is timed from its start to the end of the work that
// it left for right after it, the store's write among it, with what the frame did to the saves: the writes that the
// store began, the changes that the game made to the files (a save put in place) and the records that the writes put
// or deleted; and the time that the game's own frame took of it. The writes begun outside any frame are counted too.
function timeFrames() {
    const repaint = window.requestAnimationFrame.bind(window);
    window.benchFrames = [];
    window.benchWritesInFrames = 0;
    window.benchWritingFrames = 0;
    window.requestAnimationFrame = (callback) => repaint((time) => {
        const store = window.Module?.bramblecotStore;
        const before = [store?.writes ?? 0, store?.changes ?? 0, store?.records ?? 0];
        const start = performance.now();
        callback(time);
        const game = performance.now() - start;
        queueMicrotask(() => {
            const [writes, changes, records] = [store?.writes ?? 0, store?.changes ?? 0, store?.records ?? 0]
                                                   .map((count, at) => count - before[at]);
            window.benchWritesInFrames += writes;
            window.benchWritingFrames += writes > 0 ? 1 : 0;
            window.benchFrames.push({start, ms: performance.now() - start, gameMs: game, writes, changes, records});
        });
    });
}

const worstOf = (frames, key = "workMs") => frames.reduce((worst, frame) => frame[key] > worst[key] ? frame : worst,
                                                          {ms: 0, workMs: 0, gameMs: 0, records: 0});
const percentile = (frames, share, key = "workMs") => {
    const times = frames.map((frame) => frame[key]).sort((a, b) => a - b);
    return times[Math.floor(times.length * share)] ?? NaN;
};

// Gives each frame the work that the trace found for it: the page's own time in the repaint's callback, which holds
// the work that the callback left for right after it. A mark that the page left at a time of its own clock ties the
// trace's clock to the page's, which a page that is not isolated reads only to a tenth of a millisecond or so: a frame
// is the callback that began nearest to it, within half a millisecond.
function addWork(frames, trace, origin) {
    const events = trace.traceEvents ?? trace;
    const mark = events.find((event) => event.name === "TimeStamp" && event.args?.data?.message === "bench origin");
    if (!mark)
        throw new Error("the browser's trace lacks the bench's mark");
    const offset = mark.ts - origin * 1000;
    const fired = events.filter((event) => event.name === "FireAnimationFrame" && event.ph === "X")
                      .sort((a, b) => a.ts - b.ts);
    let at = 0;
    for (const frame of frames) {
        const began = frame.start * 1000 + offset;
        while (at < fired.length && fired[at].ts + fired[at].dur < began - 500)
            at++;
        const nearer = at + 1 < fired.length && Math.abs(fired[at + 1].ts - began) < Math.abs(fired[at].ts - began);
        const event = fired[nearer ? ++at : at];
        if (!event || event.ts > began + 500 || event.tdur === undefined)
            throw new Error(`the browser's trace has no thread time for the frame at ${frame.start.toFixed(1)} ms: ` +
                            `the nearest callback began ${event ? ((event.ts - began) / 1000).toFixed(2) : "-"} ` +
                            `ms from it, of ${fired.length} in the trace`);
        frame.workMs = event.tdur / 1000;
    }
}

// Plays a new world, standing still, until `wanted` frames have written to the storage. The frames of the autosave
// are those that wrote and those in which the game put a save in place; gives the worst of them with what it held,
// the worst of each kind, the 95th percentile, and beside them that of the frames that did neither, in ms.
export async function autosaveFrames(browser, url, wanted = 20) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        const game = new Game(page, await page.createCDPSession(), phone);
        await game.emulate(phone);
        await page.evaluateOnNewDocument(timeFrames);
        await page.goto(url, {waitUntil: "load"});
        await menuShown(game);
        await seedSettings(game);
        await page.reload({waitUntil: "load"});
        await makePlayerAndWorld(game, "Bench", "Benchmoor", false);
        if (await game.evaluate(() => Module.bramblecotStore.writer) !== "worker")
            throw new Error("the saves are written by the page, not by the store's worker");
        // Past the first writes of the new world.
        await until("the world settled", () => game.evaluate(() => new Promise((resolve) => {
            Module.bramblecotStore.settle(resolve);
        })));
        await page.tracing.start({categories: ["devtools.timeline"]});
        const origin = await game.evaluate(() => {
            const now = performance.now();
            console.timeStamp("bench origin");
            return now;
        });
        await game.probe("workers"); // from here on
        const writesBefore = await game.evaluate(() => {
            window.benchFrames = [];
            window.benchWritesInFrames = 0;
            window.benchWritingFrames = 0;
            return Module.bramblecotStore.writes;
        });
        // Counted in the page: the frames are fetched once, at the end, so that the fetching makes no garbage for the
        // page to collect meanwhile.
        await until(`${wanted} frames that write to the storage`,
                    () => game.evaluate((least) => window.benchWritingFrames >= least, wanted),
                    {game, within: 60 * 60 * 10, every: 1000});
        const frames = await game.evaluate(() => window.benchFrames);
        addWork(frames, JSON.parse(Buffer.from(await page.tracing.stop()).toString("utf8")), origin);
        const outside = await game.evaluate((before) => Module.bramblecotStore.writes - before -
                                                       window.benchWritesInFrames, writesBefore);
        const {longestStepMs} = await game.probe("workers");
        const writing = frames.filter(({writes}) => writes > 0);
        const placing = frames.filter(({writes, changes}) => writes === 0 && changes > 0);
        const saving = writing.concat(placing);
        const others = frames.filter(({writes, changes}) => writes + changes === 0);
        const worst = worstOf(saving);
        const longest = worstOf(saving, "ms");
        return {worstMs: worst.workMs, worst, longest, frames: saving.length, writing: writing.length,
                placing: placing.length, p95Ms: percentile(saving, 0.95), worstWritingMs: worstOf(writing).workMs,
                worstPlacingMs: worstOf(placing).workMs, outside, longestStepMs, othersP95Ms: percentile(others, 0.95),
                othersP99Ms: percentile(others, 0.99), othersP99WallMs: percentile(others, 0.99, "ms")};
    } finally {
        await context.close();
    }
}

// The worst of at least this many frames, in 60 Hz frames, is the figure.
const Frames = 20;
const Target = 1 / 3;

// The figure's row of bench.mjs's table, from a browser of its own and a plain server of the site (no threads).
export async function autosaveFigure(site) {
    const server = await serve(path.resolve(site), false);
    const opened = await launch();
    const loadAvg = () => os.loadavg()[0].toFixed(1);
    const loadBefore = loadAvg();
    try {
        const frames = await autosaveFrames(opened.browser, server.address_, Frames);
        return {figure: "worst frame's work with an autosave and its storage write, without threads, in 60 Hz frames",
                value: (frames.worstMs * 60) / 1000, target: Target,
                detail: `${frames.frames} such frames, ${frames.writing} that began a write and ${frames.placing} ` +
                        `that only put a save in place: the worst ${frames.worstMs.toFixed(2)} ms of work ` +
                        `(${frames.worst.ms.toFixed(2)} ms passed, the write's start among it ` +
                        `${(frames.worst.ms - frames.worst.gameMs).toFixed(2)} ms, of ${frames.worst.records} ` +
                        `records); the worst that wrote ${frames.worstWritingMs.toFixed(2)} ms, that only put in ` +
                        `place ${frames.worstPlacingMs.toFixed(2)} ms; 95th percentile ${frames.p95Ms.toFixed(2)} ` +
                        `ms; the longest to pass ${frames.longest.ms.toFixed(2)} ms, of ` +
                        `${frames.longest.workMs.toFixed(2)} ms of work; the longest step of a worker's task ` +
                        `${frames.longestStepMs.toFixed(2)} ms; writes begun between frames: ${frames.outside}; ` +
                        `frames that did neither: work ${frames.othersP95Ms.toFixed(2)} ms at the 95th percentile ` +
                        `and ${frames.othersP99Ms.toFixed(2)} at the 99th, where ` +
                        `${frames.othersP99WallMs.toFixed(2)} ms passed`,
                load: `${loadBefore} / ${loadAvg()}`};
    } finally {
        await opened.close();
        server.close();
    }
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const row = await autosaveFigure(process.argv[2] ?? "build/web");
    console.log(`${row.figure}: ${row.value.toFixed(3)} (target ≤ ${row.target.toFixed(3)}), load ${row.load}`);
    console.log(`    ${row.detail}`);
    process.exit(row.value <= row.target ? 0 : 1);
}
