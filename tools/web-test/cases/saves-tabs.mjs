// One game per copy of the site: two tabs of one copy take turns and lose nothing of each other's, a page hidden and
// killed at once keeps the moment of hiding, and two copies of the site on one origin keep their own saves.
import {mkdtempSync, rmSync, symlinkSync} from "node:fs";
import os from "node:os";
import path from "node:path";
import {Failure, phone, say, serve, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, leaveWorld, menuShown, seedSettings, tapBanner, type} from "../lib/steps.mjs";
import {pageSays, stored, texts} from "./saves-store.mjs";

// A new world for a listed player, from the menu, left again once it is in play.
async function makeWorld(game, playerName, worldName) {
    await menuShown(game);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await tapBanner(game, playerName, () => game.control("CreateWorldButton"));
    await makeWorldHere(game, worldName);
}

async function makeWorldHere(game, worldName, leave = true) {
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, worldName);
    await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
    await until("the new world in play", () => game.probe("player"));
    if (leave)
        await leaveWorld(game);
}

// From the menu; the world is left again unless `leave` is false.
export async function makePlayerAndWorld(game, playerName, worldName, leave = true) {
    await menuShown(game);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    await type(game, playerName);
    await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
    await makeWorldHere(game, worldName, leave);
}

// Into a world by its name, among several: its banner is the one at its place in the list from the top.
async function enterNamed(game, playerName, worldName) {
    await menuShown(game);
    const saves = await until("the list of saves", () => game.probe("saves"));
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await tapBanner(game, playerName, () => game.control("CreateWorldButton"));
    await until(`entering ${worldName}`, async () => (await game.probe("player"))?.world === worldName, {
        game,
        act: async () => {
            const banners = (await game.controls()).filter((control) => control.name === "WorldButton")
                .sort((a, b) => a.y - b.y || a.x - b.x);
            const banner = banners[saves.worlds.indexOf(worldName)];
            if (banner && !(await game.probe("player")))
                await game.tap(banner.x, banner.y);
        },
    });
    return saves;
}

// ---- Two tabs ------------------------------------------------------------------------------------------------------

// One tab plays and digs; the second is told that the game is open elsewhere and takes it; the first saves, stops
// and says so; the second makes a world. Everything that either made loads afterwards.
async function twoTabs(context, url, playerName, worldName) {
    const first = await Game.open(context, url, phone);
    await enterListed(first, playerName, worldName);
    const dug = await dig(first);

    const second = await Game.open(context, url, phone);
    const page = await texts(second);
    await until("the second tab saying the game is open elsewhere",
                async () => (await pageSays(second)) === page.elsewhereTitle);
    if (await second.scene())
        throw new Failure("the second tab started the game beside the first");
    await second.page.tap(".cover.saves button");
    await until("the first tab saying the game moved", async () => (await pageSays(first)) === page.movedTitle);
    const newWorld = "Second Meadow";
    await makeWorld(second, playerName, newWorld);
    if (!await stored(second))
        throw new Failure("the second tab's world was not stored");
    await first.close();
    await second.close();

    const again = await Game.open(context, url, phone);
    const saves = await enterNamed(again, playerName, worldName);
    if (!saves.worlds.includes(newWorld))
        throw new Failure(`after two tabs, the menu lists ${JSON.stringify(saves)}, without ${newWorld}`);
    if ((await until("the dug cell", () => again.probe(`tile ${dug[0]} ${dug[1]}`))).tile !== 0)
        throw new Failure("the first tab's dig was lost when the second took the game");
    await again.close();
    const last = await Game.open(context, url, phone);
    await enterNamed(last, playerName, newWorld);
    await last.close();
    say("a second tab waited, took the game when asked, and the first saved and stopped: both tabs' saves load");
}

// ---- Hidden and killed at once -------------------------------------------------------------------------------------

// The renderer is killed as soon as the page is hidden, with no time for a frame or a timer after the event.
async function hiddenAndKilled(context, url, playerName, worldName) {
    const game = await Game.open(context, url, phone);
    await enterListed(game, playerName, worldName);
    const dug = await dig(game);
    const other = await context.newPage();
    await other.bringToFront();
    await until("the page hidden", () => game.evaluate(() => document.visibilityState === "hidden"));
    game.client.send("Page.crash").catch(() => {});
    await until("the renderer crashing", () => game.crashed);
    await game.close();
    await other.close();
    const again = await Game.open(context, url, phone);
    await enterListed(again, playerName, worldName);
    const tile = await until("the dug cell", () => again.probe(`tile ${dug[0]} ${dug[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the cell dug at ${dug} just before the page was hidden and killed holds ${tile.tile} again`);
    await again.close();
    say("a page killed as soon as it was hidden kept what was dug at that moment");
}

// ---- Two copies of the site ----------------------------------------------------------------------------------------

// The same site in two folders of one origin: each has its own saves, and each plays while the other is open.
async function twoFolders(run) {
    const root = mkdtempSync(path.join(os.tmpdir(), "bramblecot-folders-"));
    let server = null;
    try {
        for (const name of ["one", "two"])
            symlinkSync(run.site, path.join(root, name));
        server = await serve(root, false);
        const context = await run.browser.createBrowserContext();
        const copies = [{folder: "one", player: "Wren", world: "Ashby"},
                        {folder: "two", player: "Oriel", world: "Brackenholt"}];
        const open = [];
        for (const copy of copies) {
            const game = await Game.open(context, `${server.address_}${copy.folder}/`, phone);
            await menuShown(game);
            const saves = await until("the list of saves", () => game.probe("saves"));
            if (saves.players.length || saves.worlds.length)
                throw new Failure(`the copy in ${copy.folder}/ lists another copy's saves: ${JSON.stringify(saves)}`);
            await seedSettings(game);
            await game.page.reload({waitUntil: "load"});
            await makePlayerAndWorld(game, copy.player, copy.world);
            open.push(game);
        }
        for (const game of open)
            await game.close();
        for (const copy of copies) {
            const game = await Game.open(context, `${server.address_}${copy.folder}/`, phone);
            const saves = await enterListed(game, copy.player, copy.world);
            if (saves.players.length !== 1 || saves.worlds.length !== 1)
                throw new Failure(`the copy in ${copy.folder}/ lists ${JSON.stringify(saves)}`);
            await game.close();
        }
        await context.close();
        say("two copies of the site on one origin played side by side, and each kept its own saves");
    } finally {
        server?.close();
        rmSync(root, {recursive: true, force: true});
    }
}

export async function savesTabs(run) {
    const {context, playerName, worldName} = run.needs("first");
    const url = run.plain.address_;
    await twoTabs(context, url, playerName, worldName);
    await hiddenAndKilled(context, url, playerName, worldName);
    await twoFolders(run);
}
