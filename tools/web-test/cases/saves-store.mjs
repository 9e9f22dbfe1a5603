// The saves in the browser's storage when the storage fails: a read that fails, and the site's data cleared in play.
// Each time nothing that was stored is lost, and the player is told. (A browser that keeps nothing, and writes
// refused, are in cases/saves-refused.mjs.)
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, leaveWorld} from "../lib/steps.mjs";

// ---- What the page and the store show ------------------------------------------------------------------------------

// A page of the game with a script of the test's run before the page's own, to make the storage fail.
export async function openWith(context, url, before = null, ...values) {
    return Game.open(context, url, phone, before && [before, ...values]);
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
export async function noticeSays(game, text, since) {
    const notice = await game.until(`the game saying "${text}"`, async () => {
        const last = await game.probe("notice");
        return last?.text?.startsWith(text) && last.frame >= since && last;
    });
    say(`the game said "${notice.heading}: ${notice.text}" in its frame ${notice.frame}`);
    await game.keep(`with the notice ${text}`);
}

export async function cellDug(game, cell) {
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
    await game.keep("saying the saves cannot be read");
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

export async function savesStore(run) {
    const {context, playerName, worldName} = run.needs("first");
    const url = run.plain.address_;
    await unreadable(context, url, playerName, worldName);
    await cleared(context, url, playerName, worldName);
}
