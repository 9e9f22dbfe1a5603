// The same site in two folders of one origin, as two copies of it on one host: each keeps its own offline copy, and
// neither touches the other's.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {buildOf, cachePrefix} from "../lib/site.mjs";
import {menuShown, seedSettings} from "../lib/steps.mjs";
import {readFileSync} from "node:fs";
import path from "node:path";

const folders = ["one", "two"];

// The worker's caches of every copy, by name.
async function caches_(game) {
    return game.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("bramblecot ")).sort());
}

async function keptOffline(game, scope, build) {
    await game.until(`the copy in ${scope} kept for playing offline`, async () =>
        (await caches_(game)).includes(`${cachePrefix(scope)}${build}`) &&
        await game.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated"));
}

// Each copy is opened and played in turn, in one browser, and then again with no network. A case that checks more
// of the two copies gives what to do in each: inEach(game, folder) once its menu shows, online, and offline(game,
// folder) once it shows again with no network.
export async function twoFolders(run, {inEach = async () => {}, offline = async () => {}} = {}) {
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
        await inEach(game, folder);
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
        await menuShown(game);
        await offline(game, folder);
    }
    server.down = false;
    await context.close();
    say(`the site in two folders kept a copy each (${kept.join(", ")}) and each started offline`);
}
