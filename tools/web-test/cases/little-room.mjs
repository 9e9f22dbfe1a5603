// A phone with little room: the origin's quota cut before the first visit. Under the site's size the game plays and
// saves, but the browser cannot keep the game for playing offline, and the page says so once; with hardly any room a
// new player and world are kept whole or not at all, and the game says it did not save before the world is left.
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, leaveWorld, menuShown, seedSettingsAndReload} from "../lib/steps.mjs";
import {newContext} from "./saves-refused.mjs";
import {makePlayerAndWorld} from "./saves-tabs.mjs";
import {noticeSays, pageSays, stored, texts} from "./saves-store.mjs";

// A fresh profile whose origin has `bytes` of room, held for as long as the game's page is open. The room is under
// the site's size, so the page says, over the menu, that the game is not kept for playing offline.
async function openWithRoom(browser, url, bytes) {
    const context = await newContext(browser);
    const game = await Game.open(context, "about:blank", phone);
    await game.client.send("Storage.overrideQuotaForOrigin", {origin: new URL(url).origin, quotaSize: bytes});
    await game.page.goto(url, {waitUntil: "load"});
    const page = await texts(game);
    await game.until("the page saying the game is not kept for playing offline",
                     async () => (await pageSays(game)) === page.offlineTitle);
    await game.keep(`at ${bytes} bytes, the game not kept for playing offline`);
    await game.page.click(".cover.saves button");
    await until("the sheet gone", async () => (await pageSays(game)) === null);
    // Once only: the next page of the visit says nothing of it. The settings are seeded until they hold, as the
    // game may write its own over them before the reload, and a first time's Play would enter a world at once.
    await seedSettingsAndReload(game);
    const again = await pageSays(game);
    if (again !== null)
        throw new Failure(`at ${bytes} bytes, the next page says "${again}"`);
    return {context, game};
}

// What the menu lists of the saves, after a reload.
async function listedAfterReload(game) {
    await game.reload();
    await menuShown(game);
    const said = await pageSays(game);
    if (said !== null)
        throw new Failure(`the next page says "${said}"`);
    return game.until("the list of saves", () => game.probe("saves"));
}

async function noOfflineCopy(browser, url) {
    const {context, game} = await openWithRoom(browser, url, 20_000_000);
    await makePlayerAndWorld(game, "Wren", "Lowfield", false);
    const dug = await dig(game);
    await leaveWorld(game);
    if (!await stored(game))
        throw new Failure("at 20 MB, the new player and world were not stored");
    const saves = await listedAfterReload(game);
    if (!saves.players.includes("Wren") || !saves.worlds.includes("Lowfield"))
        throw new Failure(`at 20 MB, the next visit lists ${JSON.stringify(saves)}`);
    await context.close();
    say(`at 20 MB the page said once that the game is not kept for playing offline, the game played, and its saves were kept (dug ${dug})`);
}

// A player and a world made with `bytes` of room: the game says before the world is left that it did not save, and
// the next visit lists no world without its player.
async function keptWhole(browser, url, bytes) {
    const {context, game} = await openWithRoom(browser, url, bytes);
    await menuShown(game);
    const madeAt = await game.frame();
    await makePlayerAndWorld(game, "Brook", "Stonemere", false);
    const whole = await stored(game);
    if (!whole)
        await noticeSays(game, "There is no room left to save", madeAt);
    await game.keep(`at ${bytes} bytes, in the new world`);
    await leaveWorld(game);
    const saves = await listedAfterReload(game);
    const player = saves.players.includes("Brook"), world = saves.worlds.includes("Stonemere");
    // The player, named a step before the world, may be kept alone; a world is never kept without its player.
    if ((world && !player) || (whole && !world))
        throw new Failure(`at ${bytes} bytes, with the store saying ${whole ? "stored" : "not stored"}, the next ` +
                          `visit lists ${JSON.stringify(saves)}`);
    await context.close();
    say(`at ${bytes} bytes the store said ${whole ? "it kept" : "it could not keep"} the new player and world, ` +
        `and the next visit lists ${JSON.stringify(saves)}`);
}

export async function littleRoom(run) {
    const url = run.plain.address_;
    await noOfflineCopy(run.browser, url);
    await keptWhole(run.browser, url, 1_000_000);
}
