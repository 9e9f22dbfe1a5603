// The first visit in the other engines that players have: Firefox, by touch over WebDriver BiDi, and WebKit, the
// engine of every iPhone and iPad, by mouse and keys. Each plays it from a plain page and an isolated one, and starts
// it again there with no network. Firefox plays its plain page in the first form of the game's exceptions, as a
// browser without the second one does. Their time from the page to the menu and frames a second in a world go into
// run.figures, which the run prints beside Chromium's (lib/engines.mjs).
import {mkdirSync} from "node:fs";
import path from "node:path";
import {say} from "../lib/driver.mjs";
import {figuresOf} from "../lib/engines.mjs";
import {menuShown} from "../lib/steps.mjs";
import {Game} from "../lib/game.mjs";
import {launchFirefox} from "../lib/firefox.mjs";
import {launchWebKit, WebKitGame} from "../lib/webkit.mjs";
import {chromium, visit, withoutSecondExceptions} from "./first-visit.mjs";

// The engine's browser ends with its case, before the run could take a picture of a failure: it is taken here.
async function everyPage(run, engine, firstFormOn = null) {
    try {
        await bothPages(run, engine, firstFormOn);
    } catch (error) {
        const shot = path.resolve("build/web-test-failure.png");
        mkdirSync(path.dirname(shot), {recursive: true});
        if (await Game.last?.page.screenshot({path: shot}).then(() => true, () => false))
            say(`What ${engine.name} showed is in ${shot}`);
        throw error;
    }
}

// With the network gone, the page starts again from the files that its service worker kept. The network goes only
// once this page has all of the game's data too, as a page cut off while it still reads the rest says so (where the
// test can read the page's console).
async function startsOffline(game, server, hasConsole) {
    await game.until("the service worker active", () => game.evaluate(async () =>
        (await navigator.serviceWorker?.getRegistration())?.active?.state === "activated"));
    await game.until("all of the game's data in this page", async () => {
        if (!hasConsole)
            return true;
        const opened = game.log.findLastIndex((line) => line.startsWith("opened "));
        return game.log.slice(opened + 1).some((line) => line.includes("all of the game's data has been downloaded"));
    });
    server.down = true;
    try {
        await game.reload();
        await menuShown(game);
    } finally {
        server.down = false;
    }
}

// With `firstFormOn` naming a page, that one runs the first form of the game's exceptions.
async function bothPages(run, engine, firstFormOn) {
    for (const isolated of [false, true]) {
        const page = isolated ? "isolated" : "plain";
        const firstForm = page === firstFormOn ? {before: [withoutSecondExceptions], exceptions: "first form (try)"}
                                               : {};
        const server = isolated ? run.isolated : run.plain;
        const {context, game} = await visit(engine, server.address_, isolated,
                                            {figures: figuresOf(run, engine.name, page), ...firstForm});
        await startsOffline(game, server, engine.console !== false);
        await game.close();
        await context?.close();
        say(`${engine.name} made a player and a world, walked, dug, opened the backpack and found it all after a ` +
            `reload, and started again with no network, on the ${page} page`);
    }
}

export async function firefox(run) {
    const opened = await launchFirefox();
    try {
        say(await opened.browser.version());
        await everyPage(run, chromium(opened.browser, "Firefox"), "plain");
    } finally {
        await opened.close();
    }
}

// The player walks by holding a key, for two seconds of the game's frames once it moves, as the touch walk does: away
// from the villager beside whom a new player starts, on whom a click would talk rather than dig.
async function walkByKey(game) {
    const before = (await game.until("the player in play", () => game.probe("player"))).position[0];
    let movedAt = null;
    await game.holdKey("d", game.until("walking right for two seconds", async () => {
        const [now, frame] = [await game.probe("player"), await game.frame()];
        movedAt ??= now.position[0] > before + 1 ? frame : null;
        return movedAt !== null && frame - movedAt >= 120;
    }));
    say(`walked from ${before.toFixed(1)} to ${(await game.probe("player")).position[0].toFixed(1)}`);
}

// WebKitGTK sets the isolation flag of an isolated page but gives it no shared memory: the page must start there, on
// the plain build. Its pages' sound is out of the test's reach, and their console is read only from the test's first
// call in each page on.
export async function webkit(run) {
    const webkit_ = await launchWebKit();
    try {
        await everyPage(run, {
            name: "WebKit",
            open: async (url) => ({game: await WebKitGame.open(webkit_, url)}),
            hears: false,
            console: false,
            sharesMemory: false,
            walk: walkByKey,
            reopensUnshown: true,
        });
    } finally {
        await webkit_.close();
    }
}
