// The saves in the browser's storage when the storage fails: a read that fails, the site's data cleared in play, a
// browser that keeps nothing, and writes refused. Each time nothing that was stored is lost, and the player is told.
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, goBack, leaveWorld, menuShown} from "../lib/steps.mjs";

// ---- What the page and the store show ------------------------------------------------------------------------------

// A page of the game with a script of the test's run before the page's own, to make the storage fail.
export async function openWith(context, url, before = null, ...values) {
    const page = await context.newPage();
    const game = new Game(page, await page.createCDPSession(), phone);
    await game.emulate(phone);
    if (before)
        await page.evaluateOnNewDocument(before, ...values);
    await page.goto(url, {waitUntil: "load"});
    return game;
}

// The heading of what the page shows over the game, if anything: a sheet of the saves', or the message after it.
export async function pageSays(game) {
    return game.evaluate(() => {
        const sheet = document.querySelector(".cover.saves h1");
        const message = document.getElementById("message");
        return sheet?.textContent ?? (message && !message.hidden ? message.querySelector("h1").textContent : null);
    }).catch(() => null);
}

export async function texts(game) {
    return game.evaluate(() => texts);
}

// Once everything that the game wrote has gone to the storage: whether it all went in.
export async function stored(game) {
    return game.evaluate(() => new Promise((resolve) => Module.bramblecotStore.settle(resolve)));
}

// Every record of the store of the site's folder, with its size and time, read by a page of the origin that runs
// nothing of the game's.
export async function snapshot(context, url) {
    const page = await context.newPage();
    await page.goto(new URL("manifest.webmanifest", url).href, {waitUntil: "load"});
    const records = await page.evaluate((folder) => new Promise((resolve, reject) => {
        const opening = indexedDB.open(`bramblecot saves ${folder}`);
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
            const db = opening.result;
            const found = {};
            const cursor = db.transaction("files").objectStore("files").openCursor();
            cursor.onsuccess = () => {
                const at = cursor.result;
                if (!at) {
                    db.close();
                    resolve(found);
                    return;
                }
                found[at.key] = `${at.value.mode} ${+at.value.timestamp} ${at.value.contents?.length ?? "-"}`;
                at.continue();
            };
        };
    }), new URL(url).pathname);
    await page.close();
    return records;
}

// Once the game has said the expected thing of its saves on the screen, in its frame `since` or later. Its notice
// shows for a few seconds only, and the game remembers the last one for the test.
async function noticeSays(game, text, since) {
    const notice = await game.until(`the game saying "${text}"`, async () => {
        const last = await game.probe("notice");
        return last?.text?.startsWith(text) && last.frame >= since && last;
    });
    say(`the game said "${notice.heading}: ${notice.text}" in its frame ${notice.frame}`);
}

async function cellDug(game, cell) {
    return (await until("the cell", () => game.probe(`tile ${cell[0]} ${cell[1]}`))).tile === 0;
}

// ---- Reads that fail -----------------------------------------------------------------------------------------------

// Made to fail in the page before its own scripts run: the store's first read, once; or every read of one record.
function failReads(how) {
    const store = IDBObjectStore.prototype;
    if (how === "first read") {
        const list = store.getAllKeys;
        let failed = false;
        store.getAllKeys = function (...args) {
            if (!failed) {
                failed = true;
                throw new DOMException("The storage is busy", "UnknownError");
            }
            return list.apply(this, args);
        };
    } else {
        const get = store.get;
        store.get = function (key, ...args) {
            if (/\/WorldData$/.test(String(key)))
                throw new DOMException("The record cannot be read", "NotReadableError");
            return get.call(this, key, ...args);
        };
    }
}

async function unreadable(context, url, playerName, worldName) {
    // Tried again, a read that failed once goes through, and the game starts as ever.
    let game = await openWith(context, url, failReads, "first read");
    await enterListed(game, playerName, worldName);
    await game.close();

    const before = await snapshot(context, url);

    game = await openWith(context, url, failReads, "one record");
    const {unreadableTitle} = await texts(game);
    await until("the page saying the saves cannot be read", async () => (await pageSays(game)) === unreadableTitle);
    const unread = Object.keys(before).filter((key) => /\/WorldData$/.test(key)).length;
    const [body, counted] = await game.evaluate((count) => [document.querySelector("#message p").textContent,
                                                            countText(texts.unreadableCount, count)], unread);
    if (!body.startsWith(counted))
        throw new Failure(`with ${unread} records unread, the page says "${body}"`);
    if (await game.scene())
        throw new Failure("the game started on saves it could not read");
    await game.close();
    const after = await snapshot(context, url);
    if (JSON.stringify(after) !== JSON.stringify(before))
        throw new Failure("the store changed although its saves could not be read");

    game = await Game.open(context, url, phone);
    const saves = await enterListed(game, playerName, worldName);
    await game.close();
    say(`a read that failed once was tried again; one that kept failing stopped the start and changed none of the ` +
        `${Object.keys(before).length} records; the next start listed ${JSON.stringify(saves)}`);
}

// ---- The site's data cleared in play -------------------------------------------------------------------------------

async function cleared(context, url, playerName, worldName) {
    const game = await Game.open(context, url, phone);
    await enterListed(game, playerName, worldName);
    const first = await dig(game);
    if (!await stored(game))
        throw new Failure("the dig was not stored");
    await game.client.send("Storage.clearDataForOrigin", {origin: new URL(url).origin, storageTypes: "indexeddb"});
    await until("the page losing its connection to the store",
                () => game.said("the connection to the saves was closed"));
    const second = await dig(game);
    await leaveWorld(game);
    if (!await stored(game))
        throw new Failure("after the site's data was cleared, the next save did not go through");
    await game.page.reload({waitUntil: "load"});
    await enterListed(game, playerName, worldName);
    if (!await cellDug(game, first) || !await cellDug(game, second))
        throw new Failure("after the site's data was cleared in play, a reload lost what was dug");
    await game.close();
    say("the site's data cleared in play: the store was opened again and written whole, and a reload had it all");
}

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

async function nothingKept(browser, url) {
    for (const how of ["missing", "throwing", "refusing to open"]) {
        const context = await browser.createBrowserContext();
        const game = await openWith(context, url, breakStorage, how);
        const page = await texts(game);
        await until(`the page saying nothing will be kept, with storage ${how}`,
                    async () => (await pageSays(game)) === page.notKeptTitle);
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
        if (said !== page.notSavedTitle)
            throw new Failure(`with storage ${how}, quitting said "${said}"`);
        await context.close();
    }
    say("with storage missing, throwing or refusing to open, the page said nothing would be kept, the game played, " +
        "and quitting claimed no save");
}

// ---- Writes refused ------------------------------------------------------------------------------------------------

// Every write of the store throws while the page's flag is up.
function refuseWrites() {
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (...args) {
        if (window.bramblecotRefuse)
            throw new DOMException("The storage refused the write", "UnknownError");
        return put.apply(this, args);
    };
}

// The room that the browser gives the site's origin, cut to half of what its saves take, or given back. The cut holds
// while the game's page is open, reloads and all. Chromium goes on with what it last learnt of an origin's free space
// for up to half a minute, and lets writes through on it meanwhile: a page of the origin that runs nothing of the
// game's writes a record of a store of its own until the browser refuses it, or takes it again, as it would some
// while after a phone's disk had filled or been cleared.
export async function setQuota(game, context, url, cut) {
    const page = await context.newPage();
    await page.goto(new URL("manifest.webmanifest", url).href, {waitUntil: "load"});
    // Its store is made before the cut, which would refuse the making too.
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

export async function savesStore(run) {
    const {context, playerName, worldName} = run.needs("first");
    const url = run.plain.address_;
    await unreadable(context, url, playerName, worldName);
    await cleared(context, url, playerName, worldName);
}

export async function savesRefused(run) {
    const {context, playerName, worldName} = run.needs("first");
    await refused(context, run.plain.address_, playerName, worldName);
    await nothingKept(run.browser, run.plain.address_);
}
