// For bench.mjs: the frames of the game's page, without threads, whose work includes an autosave and its write to the
// browser's storage, from the start of the frame to the end of the write's start (the puts of its transaction, which
// the page makes once the frame's own code has returned). Alone, for a look at that figure only:
//
//   node saves-bench.mjs [SITE]     SITE is build/web unless given; fails when the figure misses its target
import os from "node:os";
import path from "node:path";
import {pathToFileURL} from "node:url";
import {launch, phone, serve, until} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {menuShown, seedSettings} from "./lib/steps.mjs";
import {makePlayerAndWorld} from "./cases/saves-tabs.mjs";

// Runs in the page before its own scripts: each repaint's callback is timed to the end of the work that it left for
// right after it, the store's write among it, with the number of writes that the store began meanwhile, the time
// that the game's own frame took of it and the number of records that the writes put or deleted.
function timeFrames() {
    const repaint = window.requestAnimationFrame.bind(window);
    window.benchFrames = [];
    window.requestAnimationFrame = (callback) => repaint((time) => {
        const store = window.Module?.bramblecotStore;
        const before = store?.writes ?? 0;
        const recordsBefore = store?.records ?? 0;
        const start = performance.now();
        callback(time);
        const game = performance.now() - start;
        queueMicrotask(() => {
            window.benchFrames.push([performance.now() - start, (store?.writes ?? 0) - before, game,
                                     (store?.records ?? 0) - recordsBefore]);
        });
    });
}

// Plays a new world, standing still, until `wanted` frames have written to the storage. Gives the worst of them and
// their 95th percentile, the worst time after the game's own frame (the write's start), what the worst frame held
// and, beside them, the 95th percentile of the frames that wrote nothing, in ms.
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
        // Past the first writes of the new world.
        await until("the world settled", () => game.evaluate(() => new Promise((resolve) => {
            Module.bramblecotStore.settle(resolve);
        })));
        await game.evaluate(() => { window.benchFrames = []; });
        const writing = await until(`${wanted} frames that write to the storage`, async () => {
            const frames = await game.evaluate(() => window.benchFrames.filter(([, writes]) => writes > 0));
            return frames.length >= wanted && frames;
        }, {game, within: 60 * 60 * 10, every: 1000});
        const times = writing.map(([ms]) => ms).sort((a, b) => a - b);
        const [worstMs, , worstGameMs, worstRecords] = writing.reduce((worst, frame) => frame[0] > worst[0] ? frame : worst);
        const others = (await game.evaluate(() => window.benchFrames.filter(([, writes]) => writes === 0)))
                           .map(([ms]) => ms).sort((a, b) => a - b);
        return {worstMs, p95Ms: times[Math.floor(times.length * 0.95)], frames: times.length,
                writeMs: Math.max(...writing.map(([ms, , game]) => ms - game)),
                worst: {gameMs: worstGameMs, writeMs: worstMs - worstGameMs, records: worstRecords ?? NaN},
                othersP95Ms: others[Math.floor(others.length * 0.95)] ?? NaN};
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
        return {figure: "worst frame with an autosave and its storage write, without threads, in 60 Hz frames",
                value: (frames.worstMs * 60) / 1000, target: Target,
                detail: `${frames.frames} such frames: the worst ${frames.worstMs.toFixed(2)} ms (the game's frame ` +
                        `${frames.worst.gameMs.toFixed(2)} ms, then the write's start ` +
                        `${frames.worst.writeMs.toFixed(2)} ms, of ${frames.worst.records} records), 95th percentile ` +
                        `${frames.p95Ms.toFixed(2)} ms, of which the write's start took at most ` +
                        `${frames.writeMs.toFixed(2)} ms; frames that wrote nothing: 95th percentile ` +
                        `${frames.othersP95Ms.toFixed(2)} ms`,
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
