// The saves when the browser will not keep them: storage missing or blocked from the start, and writes refused by a
// spent quota or a failing storage. The game plays on, says so, claims no save that was not made, and keeps the last
// good one.
import {Failure, say, until} from "../lib/driver.mjs";
import {dig, enterListed, goBack, leaveWorld, menuShown} from "../lib/steps.mjs";
import {cellDug, noticeSays, openWith, pageSays, stored, texts} from "./saves-store.mjs";

// ---- Nothing kept --------------------------------------------------------------------------------------------------

// Storage missing, or throwing where it is looked at or opened, as private windows and blocked settings have it.
function breakStorage(how) {
    if (how === "missing")
        Object.defineProperty(window, "indexedDB", {value: undefined});
    else if (how === "throwing")
        Object.defineProperty(window, "indexedDB", {get() { throw new DOMException("Blocked", "SecurityError"); }});
    else
        IDBFactory.prototype.open = () => { throw new DOMException("Blocked", "SecurityError"); };
}

// A browser context of its own. Just after a page was closed, the browser may refuse a new one for a moment, as it
// does a new page (Game.open).
export async function newContext(browser) {
    for (let tries = 1; ; tries++) {
        try {
            return await browser.createBrowserContext();
        } catch (error) {
            if (tries === 5 || !/session with given id not found/i.test(error.message))
                throw error;
            say(`making a browser context again after: ${error.message}`);
            await new Promise((resolve) => setTimeout(resolve, 1000));
        }
    }
}

async function nothingKept(browser, url) {
    for (const how of ["missing", "throwing", "refusing to open"]) {
        const context = await newContext(browser);
        const game = await openWith(context, url, breakStorage, how);
        const page = await texts(game);
        await until(`the page saying nothing will be kept, with storage ${how}`,
                    async () => (await pageSays(game)) === page.notKeptTitle);
        await game.keep(`at the start with storage ${how}`);
        const button = await game.evaluate(() => document.querySelector(".cover.saves button").textContent);
        if (button !== page.playAnyway)
            throw new Failure(`the page that says nothing will be kept offers "${button}"`);
        await game.page.click(".cover.saves button");
        await menuShown(game);
        // The game plays; leaving it by the back gesture, the page must not claim a save. A fresh browser's Play
        // would begin the tutorial, so a tap on the menu's sky gives the page its first touch, which keeps the
        // gesture's step.
        await game.until("the back gesture kept", () => game.evaluate(() => history.state?.bramblecot === "game"),
                         {act: () => game.tap(12, 12)});
        await goBack(game);
        await until("the back gesture asking to leave", () => game.control("YesButton"));
        await game.tapControl("YesButton");
        await until("the game quitting", async () => (await pageSays(game)) !== null);
        const said = await pageSays(game);
        await game.keep(`on quitting with storage ${how}`);
        if (said !== page.notSavedTitle)
            throw new Failure(`with storage ${how}, quitting said "${said}"`);
        await context.close();
    }
    say("with storage missing, throwing or refusing to open, the page said nothing would be kept, the game played, " +
        "and quitting claimed no save");
}

// ---- Writes refused ------------------------------------------------------------------------------------------------

// Every write of the store throws while the page's flag is up (bramblecotRefuse), the writes of the store's own
// worker too: it gets the same refusal before its own script, and the flag as it changes.
function refuseWrites() {
    function refusing(refused) {
        const put = IDBObjectStore.prototype.put;
        IDBObjectStore.prototype.put = function (...args) {
            if (refused())
                throw new DOMException("The storage refused the write", "UnknownError");
            return put.apply(this, args);
        };
    }
    refusing(() => window.bramblecotRefuse);
    const workers = [];
    const PageWorker = window.Worker;
    window.Worker = function (url, options) {
        if (options?.name !== "bramblecot saves")
            return new PageWorker(url, options);
        const prelude = `let refuse = false;
            self.addEventListener("message", (event) => {
                if (event.data && "bramblecotRefuse" in event.data) {
                    refuse = event.data.bramblecotRefuse;
                    event.stopImmediatePropagation();
                }
            });
            (${refusing})(() => refuse);
            importScripts(${JSON.stringify(String(url))});`;
        const worker = new PageWorker(URL.createObjectURL(new Blob([prelude], {type: "text/javascript"})), options);
        worker.postMessage({bramblecotRefuse: !!window.bramblecotRefuse});
        workers.push(worker);
        return worker;
    };
    let refused = false;
    Object.defineProperty(window, "bramblecotRefuse", {
        get: () => refused,
        set(value) {
            refused = value;
            for (const worker of workers)
                worker.postMessage({bramblecotRefuse: value});
        },
    });
}

// The room that the browser gives the site's origin, cut to half of what its saves take, or given back. The cut holds
// while the game's page is open, reloads and all. Chromium goes on with what it last learnt of an origin's free space
// for up to half a minute, and lets writes through on it meanwhile: a page of the origin that runs nothing of the
// game's writes a record of a store of its own until the browser refuses it, or takes it again, as it would some
// while after a phone's disk had filled or been cleared.
export async function setQuota(game, context, url, cut) {
    const page = await context.newPage();
    await page.goto(new URL("manifest.webmanifest", url).href, {waitUntil: "load"});
    await page.evaluate(() => new Promise((resolve, reject) => {
        const opening = indexedDB.open("bramblecot test of the room", 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore("tries");
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
            window.db = opening.result;
            resolve();
        };
    }));
    const origin = new URL(url).origin;
    const {usageBreakdown} = await game.client.send("Storage.getUsageAndQuota", {origin});
    const saves = usageBreakdown.find((each) => each.storageType === "indexeddb").usage;
    const quota = cut ? {quotaSize: Math.floor(saves / 2)} : {};
    await game.client.send("Storage.overrideQuotaForOrigin", {origin, ...quota});
    const wanted = cut ? "QuotaExceededError" : "stored";
    await until(`the browser ${cut ? "refusing" : "taking"} a write of the origin's`, async () => {
        const got = await page.evaluate(() => new Promise((resolve) => {
            const transaction = db.transaction("tries", "readwrite");
            transaction.objectStore("tries").put(new Uint8Array(64), "try");
            transaction.oncomplete = () => resolve("stored");
            transaction.onabort = () => resolve(transaction.error?.name ?? "aborted");
        }));
        if (got !== "stored" && got !== "QuotaExceededError")
            throw new Failure(`a write of the origin's, with the quota ${cut ? "cut" : "given back"}: ${got}`);
        return got === wanted;
    });
    await page.evaluate(() => new Promise((resolve) => {
        db.close();
        indexedDB.deleteDatabase("bramblecot test of the room").onsuccess = resolve;
    }));
    await page.close();
    return saves;
}

const refusals = [
    {
        name: "the quota cut below the saves",
        says: "There is no room left to save",
        async refuse(game, context, url) {
            const saves = await setQuota(game, context, url, true);
            say(`the quota cut to half of the ${saves} bytes that the saves take, and the browser refusing writes`);
        },
        allow: (game, context, url) => setQuota(game, context, url, false),
    },
    {
        name: "writes failing",
        says: "Your game could not be stored",
        refuse: (game) => game.evaluate(() => { window.bramblecotRefuse = true; }),
        allow: (game) => game.evaluate(() => { window.bramblecotRefuse = false; }),
    },
];

async function refused(context, url, playerName, worldName) {
    for (const way of refusals) {
        const game = await openWith(context, url, refuseWrites);
        await enterListed(game, playerName, worldName);
        // Saved by leaving the world, and stored: the last good save.
        const good = await dig(game);
        await leaveWorld(game);
        if (!await stored(game))
            throw new Failure("the last good save was not stored");
        await enterListed(game, playerName, worldName);
        const refusedAt = await game.frame();
        await way.refuse(game, context, url);
        const lost = await dig(game);
        await leaveWorld(game);
        await noticeSays(game, way.says, refusedAt);
        if (await stored(game))
            throw new Failure(`with ${way.name}, the store says the save went through`);

        // The next page tries as well, and is refused as well; the game keeps trying until the storage takes it.
        await game.page.reload({waitUntil: "load"});
        await way.refuse(game, context, url);
        await enterListed(game, playerName, worldName);
        if (!await cellDug(game, good) || await cellDug(game, lost))
            throw new Failure(`with ${way.name}, a reload did not load the last good save`);
        const later = await dig(game);
        await leaveWorld(game);
        await until("the save refused", () => game.evaluate(() => Module.bramblecotStore.problem !== null));
        const allowedAt = await game.frame();
        await way.allow(game, context, url);
        await noticeSays(game, "Your game is being saved again", allowedAt);
        if (!await stored(game))
            throw new Failure(`once ${way.name} ended, the save did not go through`);
        await game.page.reload({waitUntil: "load"});
        await enterListed(game, playerName, worldName);
        if (!await cellDug(game, later))
            throw new Failure(`once ${way.name} ended, a reload lost the save that went through`);
        await game.close();
        say(`with ${way.name}, the game said so, the last good save loaded, and once room came back the next save ` +
            `went through, and the game said that too`);
    }
}

export async function savesRefused(run) {
    const {context, playerName, worldName} = run.needs("first");
    await refused(context, run.plain.address_, playerName, worldName);
    await nothingKept(run.browser, run.plain.address_);
}
