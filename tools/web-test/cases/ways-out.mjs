// Every way out of the page after a dig: the tab sent to another address at once or a while after, and then closed;
// kept for going back and restored; and kept while a second tab played. The next start finds the dig each time, and
// each case says what the page wrote on its way out.
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, leaveWorld} from "../lib/steps.mjs";
import {pageSays, stored, texts} from "./saves-store.mjs";

// Runs in each document before its own scripts: counts the times that the page came back from being kept for going
// back, and, on the way out, the writes of the store begun so far.
function watchTheWayOut() {
    window.bramblecotRestored = 0;
    addEventListener("pageshow", (event) => {
        if (event.persisted)
            window.bramblecotRestored++;
    });
}

async function open(context, url) {
    const game = await Game.open(context, url, phone, [watchTheWayOut]);
    // Why the browser did not keep the page for going back, where it did not.
    game.notKept = [];
    await game.client.send("Page.enable");
    game.client.on("Page.backForwardCacheNotUsed", ({notRestoredExplanations}) => {
        game.notKept.push(...notRestoredExplanations.map((each) => each.reason));
    });
    return game;
}

async function writesSoFar(game) {
    return game.evaluate(() => Module.bramblecotStore.writes);
}

// A page of the game that is entered afresh must find every cell dug.
async function allDug(context, url, playerName, worldName, cells, how) {
    const again = await open(context, url);
    await enterListed(again, playerName, worldName);
    for (const cell of cells) {
        const tile = await again.until("the dug cell", () => again.probe(`tile ${cell[0]} ${cell[1]}`));
        if (tile.tile !== 0)
            throw new Failure(`the cell dug at ${cell} holds ${tile.tile} again after ${how}`);
    }
    await again.close();
}

// Once the store notes that the tab that played last has left, which it does after the writes of its last frame:
// read by a page of the origin that runs nothing of the game's. A page sent to another address goes on with its last
// events while the next address opens, in a process of its own, and may be ended there at any moment: the tab is
// closed, or another opened, only once the page has saved. A page kept for going back gets no frame after that; nor
// does one thrown away.
async function leftTheStore(context, url) {
    const reader = await context.newPage();
    await reader.goto(new URL("manifest.webmanifest", url).href, {waitUntil: "load"});
    const read = () => reader.evaluate((folder) => new Promise((resolve, reject) => {
        const opening = indexedDB.open(`bramblecot saves ${folder}`);
        opening.onerror = () => reject(opening.error);
        opening.onsuccess = () => {
            const request = opening.result.transaction("files").objectStore("files").get("tab");
            request.onsuccess = () => {
                opening.result.close();
                resolve(request.result ?? null);
            };
        };
    }), new URL(url).pathname);
    await until("the store noting that the tab left", async () => (await read())?.left === true, {stalled: 60_000});
    await reader.close();
}

// The address that the tab is sent to: a page of another origin, as a bookmark or a typed address would be. A phone
// shows its address bar and bookmarks only out of full screen, which the game takes at a touch: for the page to be
// kept for going back, the player leaves it first. (The page leaves it too as it goes, but the browser may not have
// done so before the next address opens.)
async function sendAway(game, away, {outOfFullScreen = false} = {}) {
    if (outOfFullScreen) {
        await game.evaluate(() => document.fullscreenElement ? document.exitFullscreen() : null);
        await until("the page out of full screen", () => game.evaluate(() => !document.fullscreenElement));
    }
    await game.page.goto(away, {waitUntil: "load"});
}

// Back through the history, to the game's page, which must come back as it was kept: a page in full screen, as the
// game is after a touch, or holding the keys, would not be kept, nor would a page that anything reaches while frozen.
async function comeBack(game, how) {
    const {currentIndex, entries} = await game.client.send("Page.getNavigationHistory");
    await game.client.send("Page.navigateToHistoryEntry", {entryId: entries[currentIndex - 1].id});
    await until("the game's page again", () => game.evaluate(() => typeof Module !== "undefined").catch(() => false));
    if (await game.evaluate(() => window.bramblecotRestored) === 0) {
        throw new Failure(`the page was not kept for going back ${how} (${[...new Set(game.notKept)].join(", ") ||
                          "no reason given"})`);
    }
}

// Dug, sent to another address `ms` after, and closed there.
async function sentAwayAfter(context, url, away, playerName, worldName, ms) {
    const game = await open(context, url);
    await enterListed(game, playerName, worldName);
    const dug = await dig(game);
    const before = await writesSoFar(game);
    await new Promise((resolve) => setTimeout(resolve, ms));
    const meanwhile = await writesSoFar(game);
    await sendAway(game, away);
    await leftTheStore(context, url);
    await game.close();
    await allDug(context, url, playerName, worldName, [dug], `the tab was sent away ${ms} ms after the dig and closed`);
    say(`sent away ${ms} ms after a dig (${meanwhile - before} writes meanwhile) and closed: the dig was kept`);
}

// Dug, sent away, and brought back: the page restored plays on, and digs again; both digs are kept.
async function keptForGoingBack(context, url, away, playerName, worldName) {
    const game = await open(context, url);
    await enterListed(game, playerName, worldName);
    const first = await dig(game);
    await sendAway(game, away, {outOfFullScreen: true});
    await comeBack(game, "after a dig");
    await game.until("the world going on once restored", async () => {
        const clock = await game.probe("clock");
        return clock && !clock.paused;
    });
    await game.keep("restored from being kept for going back");
    const second = await dig(game);
    await game.close();
    await allDug(context, url, playerName, worldName, [first, second], "the tab came back and was closed");
    say("restored from being kept for going back, the game played on, and both digs were kept");
}

// Dug and sent away; a second tab plays and digs meanwhile, and closes; the first comes back. Kept for going back, the
// first gave the game up, and the second starts at once; restored, the first must not play on over what the second
// saved: it says what a second tab says, writes nothing, and playing there starts it again.
async function secondTabMeanwhile(context, url, away, playerName, worldName) {
    const first = await open(context, url);
    await enterListed(first, playerName, worldName);
    const dugFirst = await dig(first);
    await sendAway(first, away, {outOfFullScreen: true});
    await leftTheStore(context, url);

    const second = await open(context, url);
    const page = await texts(second);
    await until("the second tab starting", async () => (await second.scene()) ||
                                                    (await pageSays(second)) === page.elsewhereTitle);
    if (!await second.scene())
        throw new Failure("the second tab waited on the first, which was kept for going back");
    await enterListed(second, playerName, worldName);
    const dugSecond = await dig(second);
    await leaveWorld(second);
    if (!await stored(second))
        throw new Failure("the second tab's save was not stored");
    await second.close();

    await comeBack(first, "while a second tab played");
    await until("the first tab saying the game is open elsewhere",
                async () => (await pageSays(first)) === page.elsewhereTitle);
    await first.keep("restored after a second tab played");
    const writes = await writesSoFar(first);
    await first.frames();
    if (await first.evaluate(() => Module.bramblecotStore.state) !== "moved" || await writesSoFar(first) !== writes)
        throw new Failure("the restored tab went on writing after a second tab had played");
    await first.page.click(".cover.saves button");
    await until("the first tab starting again", () => first.evaluate(() => window.bramblecotRestored === 0));
    await enterListed(first, playerName, worldName);
    await first.close();
    await allDug(context, url, playerName, worldName, [dugFirst, dugSecond], "a second tab played meanwhile");
    say("a second tab started at once and played while the first was kept for going back; restored, the first said " +
        "the game was open elsewhere, wrote nothing, and started again: both digs were kept");
}

async function waysOutOf(run, {context, playerName, worldName}, url, away) {
    for (const ms of [0, 250, 1000, 5000])
        await sentAwayAfter(context, url, away, playerName, worldName, ms);
    await keptForGoingBack(context, url, away, playerName, worldName);
    await secondTabMeanwhile(context, url, away, playerName, worldName);
}

export async function waysOut(run) {
    await waysOutOf(run, run.needs("first"), run.plain.address_, `${run.isolated.address_}manifest.webmanifest`);
}

export async function waysOutIsolated(run) {
    await waysOutOf(run, run.needs("firstIsolated"), run.isolated.address_, `${run.plain.address_}manifest.webmanifest`);
}
