// The same site in two folders of one origin, as two copies of it on one host: each keeps its own offline copy and its
// own saves, and neither touches the other's.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {buildOf, cachePrefix} from "../lib/site.mjs";
import {enterListed, menuShown, seedSettings} from "../lib/steps.mjs";
import {stored} from "./saves-store.mjs";
import {makePlayerAndWorld} from "./saves-tabs.mjs";
import {readFileSync} from "node:fs";
import path from "node:path";

const folders = ["one", "two"];
// What each copy plays, while the other is open.
const copies = {one: {player: "Wren", world: "Ashby"}, two: {player: "Oriel", world: "Brackenholt"}};

// The worker's caches of every copy, by name.
async function caches_(game) {
    return game.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("bramblecot ")).sort());
}

async function keptOffline(game, scope, build) {
    await game.until(`the copy in ${scope} kept for playing offline`, async () =>
        (await caches_(game)).includes(`${cachePrefix(scope)}${build}`) &&
        await game.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated"));
}

// Each copy is opened and played in turn, in one browser, and then again with no network. Each starts with no saves,
// makes a player and a world of its own, and lists only those, online and offline.
export async function twoFolders(run) {
    const server = await run.serve(false);
    server.folders = new Set(folders);
    const build = buildOf(readFileSync(path.join(run.site, "service-worker.js")));
    const context = await run.browser.createBrowserContext();
    const games = [];
    for (const folder of folders) {
        const scope = `${server.address_}${folder}/`;
        const game = await Game.open(context, scope, phone);
        await menuShown(game);
        await seedSettings(game);
        await keptOffline(game, scope, build);
        const saves = await game.until("the list of saves", () => game.probe("saves"));
        if (saves.players.length || saves.worlds.length)
            throw new Failure(`the copy in ${folder}/ lists another copy's saves: ${JSON.stringify(saves)}`);
        // The settings seeded take effect on the next start.
        await game.page.reload({waitUntil: "load"});
        await makePlayerAndWorld(game, copies[folder].player, copies[folder].world);
        if (!await stored(game))
            throw new Failure(`the copy in ${folder}/ did not store its world`);
        games.push({game, folder, scope});
    }
    const kept = await caches_(games[0].game);
    const wanted = games.map(({scope}) => `${cachePrefix(scope)}${build}`).sort();
    if (kept.join() !== wanted.join())
        throw new Failure(`the copies keep ${kept.join(", ")} rather than ${wanted.join(", ")}`);

    server.down = true;
    for (const {game, folder} of games) {
        // A page behind another tab draws nothing.
        await game.page.bringToFront();
        await game.page.reload({waitUntil: "load"});
        const saves = await enterListed(game, copies[folder].player, copies[folder].world);
        if (saves.players.length !== 1 || saves.worlds.length !== 1)
            throw new Failure(`the copy in ${folder}/ lists ${JSON.stringify(saves)}`);
    }
    server.down = false;
    await context.close();
    say(`the site in two folders kept a copy each (${kept.join(", ")}) and its own saves, and each started offline ` +
        "with them");
}
