// One game per copy of the site: two tabs of one copy take turns and lose nothing of each other's. (That two copies of
// the site on one origin keep their own saves is in cases/folders.mjs.)
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, leaveWorld, menuShown, tapBanner, type} from "../lib/steps.mjs";
import {pageSays, stored, texts} from "./saves-store.mjs";

// A new world for a listed player, from the menu, left again once it is in play unless `leave` is false.
export async function makeWorld(game, playerName, worldName, leave = true) {
    await menuShown(game);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await tapBanner(game, playerName, () => game.control("CreateWorldButton"));
    await makeWorldHere(game, worldName, leave);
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

// Into a world by its name, among several. The banners need not stand in the order of the probe's list, so each is
// tried in turn, the world's place in that list first, until the world entered is the one named.
async function enterNamed(game, playerName, worldName) {
    await menuShown(game);
    const saves = await game.until("the list of saves", () => game.probe("saves"));
    const first = saves.worlds.indexOf(worldName);
    if (first < 0)
        throw new Failure(`the menu lists ${JSON.stringify(saves)}, without ${worldName}`);
    const order = [first, ...saves.worlds.keys()].filter((index, at, all) => all.indexOf(index) === at);
    for (const index of order) {
        await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
        await tapBanner(game, playerName, () => game.control("CreateWorldButton"));
        const banners = (await game.controls()).filter((control) => control.name === "WorldButton");
        await game.until(`entering a world by its banner ${index}`, async () => (await game.probe("player"))?.world,
                         {act: () => game.tap(banners[index].x, banners[index].y)});
        if ((await game.probe("player")).world === worldName)
            return saves;
        await leaveWorld(game);
    }
    throw new Failure(`no banner of the ${saves.worlds.length} worlds listed enters ${worldName}`);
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
    await second.keep("in a second tab");
    if (await second.scene())
        throw new Failure("the second tab started the game beside the first");
    await second.page.tap(".cover.saves button");
    await until("the first tab saying the game moved", async () => (await pageSays(first)) === page.movedTitle);
    await first.keep("in the first tab once the game moved");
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

export async function savesTabs(run) {
    const {context, playerName, worldName} = run.needs("first");
    const url = run.plain.address_;
    await twoTabs(context, url, playerName, worldName);
}
