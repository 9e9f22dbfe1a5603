// For bench.mjs: the frames of the game's page, without threads, whose work includes an autosave and its write to the
// browser's storage, from the start of the frame to the end of the write's start (the puts of its transaction, which
// the page makes once the frame's own code has returned).
import {phone, until} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {menuShown, seedSettings} from "./lib/steps.mjs";
import {makePlayerAndWorld} from "./cases/saves-tabs.mjs";

// Runs in the page before its own scripts: each repaint's callback is timed to the end of the work that it left for
// right after it, the store's write among it, with the number of writes that the store began meanwhile.
function timeFrames() {
    const repaint = window.requestAnimationFrame.bind(window);
    window.benchFrames = [];
    window.requestAnimationFrame = (callback) => repaint((time) => {
        const store = window.Module?.bramblecotStore;
        const before = store?.writes ?? 0;
        const start = performance.now();
        callback(time);
        queueMicrotask(() => {
            window.benchFrames.push([performance.now() - start, (store?.writes ?? 0) - before]);
        });
    });
}

// Plays a new world, standing still, until `wanted` frames have written to the storage. Gives the worst of them and
// their 95th percentile, in ms.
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
        return {worstMs: times.at(-1), p95Ms: times[Math.floor(times.length * 0.95)], frames: times.length};
    } finally {
        await context.close();
    }
}
