// The store's worker, which writes what the game's frames change, against the page's own writes: a write handed to the
// worker that it begins only after the page has written the same file anew must not put the older contents back. The
// worker is held back by the test, so that the order is the one that matters. And a worker that has written much
// makes way for a new one, whose garbage starts afresh, from the same copy of its script, without losing a write.
import {Failure, say, until} from "../lib/driver.mjs";
import {menuShown} from "../lib/steps.mjs";
import {newContext} from "./saves-refused.mjs";
import {openWith, stored} from "./saves-store.mjs";

// Runs in the page before its own scripts: the store's worker gets a script of the test's before its own, which keeps
// the writes handed to it while window.bramblecotHoldWriter(true) holds, and passes them on once it is let go.
function holdWriter() {
    const PageWorker = window.Worker;
    window.bramblecotWritersStarted = 0;
    window.bramblecotWriterScripts = new Set();
    window.Worker = function (url, options) {
        if (options?.name !== "bramblecot saves")
            return new PageWorker(url, options);
        window.bramblecotWritersStarted++;
        window.bramblecotWriterScripts.add(String(url));
        const prelude = `const held = [];
            let holding = false;
            self.addEventListener("message", (event) => {
                const data = event.data;
                if (data && "bramblecotHold" in data) {
                    holding = data.bramblecotHold;
                    event.stopImmediatePropagation();
                    if (!holding)
                        held.splice(0).forEach((message) => self.onmessage({data: message}));
                } else if (holding && data && data.write) {
                    held.push(data);
                    event.stopImmediatePropagation();
                }
            });
            importScripts(${JSON.stringify(String(url))});`;
        const worker = new PageWorker(URL.createObjectURL(new Blob([prelude], {type: "text/javascript"})), options);
        window.bramblecotHoldWriter = (hold) => worker.postMessage({bramblecotHold: hold});
        return worker;
    };
}

// A file of the test's, written as a frame of the game's would write it (handed to the worker), or as the page's own
// event would (written at once by the page); and its contents as the store holds them.
function writeFile(contents, inFrame) {
    const store = Module.bramblecotStore;
    const writes = store.writes;
    if (inFrame)
        store.frameBegan();
    FS.writeFile("/saves/order of writes", contents);
    if (inFrame)
        store.frameEnded(0);
    return new Promise((resolve) => queueMicrotask(() => resolve(store.writes - writes)));
}

function storedContents(folder) {
    return new Promise((resolve, reject) => {
        const opening = indexedDB.open(`bramblecot saves ${folder}`);
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
            const db = opening.result;
            const request = db.transaction("files").objectStore("files").get("/saves/order of writes");
            request.onsuccess = () => {
                db.close();
                resolve(request.result ? new TextDecoder().decode(request.result.contents) : null);
            };
        };
    });
}

export async function savesWriter(run) {
    const context = await newContext(run.browser);
    const url = run.plain.address_;
    const folder = new URL(url).pathname;
    try {
        const game = await openWith(context, url, holdWriter);
        await menuShown(game);
        await until("the store's worker writing", async () =>
            (await game.evaluate(() => Module.bramblecotStore.writer)) === "worker");

        // The worker's own write goes through while nobody writes over it.
        if (await game.evaluate(writeFile, "by the worker", true) !== 1 || !await stored(game))
            throw new Failure("a frame's write was not handed to the worker, or did not go through");
        if (await game.evaluate(storedContents, folder) !== "by the worker")
            throw new Failure("the worker's write is not in the store");

        await game.evaluate(() => window.bramblecotHoldWriter(true));
        if (await game.evaluate(writeFile, "older, handed over", true) !== 1)
            throw new Failure("a frame's write was not handed to the worker");
        if (await game.evaluate(writeFile, "newer, by the page", false) !== 1)
            throw new Failure("an event's write did not begin at once");
        await game.evaluate(() => window.bramblecotHoldWriter(false));
        if (!await stored(game))
            throw new Failure("the writes did not settle as stored");
        const kept = await game.evaluate(storedContents, folder);
        if (kept !== "newer, by the page")
            throw new Failure(`the store holds "${kept}" after the worker's late write, not the page's newer one`);
        say("a write handed to the store's worker and begun only after the page wrote the file anew was dropped; " +
            "the newer contents stayed");

        // A worker that has written a good many megabytes makes way for a new one, which writes on; nothing is lost
        // on the way.
        const started = await game.evaluate(() => window.bramblecotWritersStarted);
        for (const mark of ["first", "second", "third", "last"]) {
            if (await game.evaluate(writeFile, `${mark} large save `.repeat(200_000), true) !== 1 || !await stored(game))
                throw new Failure(`the ${mark} large write did not go through`);
        }
        if (await game.evaluate(storedContents, folder) !== "last large save ".repeat(200_000))
            throw new Failure("the store does not hold the last large write whole");
        await until("a new worker writing", async () =>
            (await game.evaluate(() => Module.bramblecotStore.writer)) === "worker");
        if (await game.evaluate(() => window.bramblecotWritersStarted) !== started + 1)
            throw new Failure("the store's worker was not renewed after about 13 MB of writes");
        // Each worker's script would otherwise stay at an address of its own until the page closes.
        if (await game.evaluate(() => window.bramblecotWriterScripts.size) !== 1)
            throw new Failure("the new worker was started from a new copy of the script, not the page's one");
        if (await game.evaluate(writeFile, "after the new worker started", true) !== 1 || !await stored(game) ||
            await game.evaluate(storedContents, folder) !== "after the new worker started")
            throw new Failure("the new worker's write did not go through");
        say("after 13 MB of writes the store's worker made way for a new one, which wrote on; the saves stayed whole");
        await game.close();
    } finally {
        await context.close();
    }
}
