// The game in WebKit, the engine of every iPhone and iPad: it plays the first visit by mouse and keys, from a plain
// page and an isolated one. Its time from the page to the menu and frames a second in a world go into run.figures,
// which the run prints beside Chromium's (lib/engines.mjs).
import {Failure, say} from "../lib/driver.mjs";
import {framesASecond, figuresOf} from "../lib/engines.mjs";
import {launchWebKit, WebKitGame} from "../lib/webkit.mjs";
import {dig, enterListed, leaveWorld, menuShown, openAndCloseBackpack, seedSettings, type} from "../lib/steps.mjs";

// WebKit's first visit by mouse and keys: the pages answer the test's touches with the mouse, and the player walks
// by holding a key. An isolated page here has no shared memory: it must start, on the plain build.
async function webkitVisit(webkit, url, isolated, figures) {
    const opening = Date.now();
    const game = await WebKitGame.open(webkit, url);
    await menuShown(game);
    figures({menu: (Date.now() - opening) / 1000});
    const chosen = await game.evaluate(() => build);
    say(`WebKit: ${chosen.why}`);
    if (chosen.threads)
        throw new Failure("WebKit runs the threads build, which it cannot");
    await seedSettings(game);
    await game.reload();
    await menuShown(game);

    const playerName = isolated ? "Ğülşen" : "Tamsin Thorn";
    const worldName = isolated ? "Ålesund" : "Hollowmere";
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    await type(game, playerName);
    await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, worldName);
    await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
    const player = await game.until("the new player in play", () => game.probe("player"));
    if (player.name !== playerName)
        throw new Failure(`the player is called "${player.name}" rather than "${playerName}"`);
    figures({fps: await framesASecond(game)});

    const before = player.position[0];
    await game.holdKey("d", game.until("walking right", async () => (await game.probe("player")).position[0] > before + 1));
    const dug = await dig(game);
    await openAndCloseBackpack(game);
    await leaveWorld(game);
    await game.reload();
    await enterListed(game, playerName, worldName);
    const tile = await game.until("the dug cell", () => game.probe(`tile ${dug[0]} ${dug[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the dug cell at ${dug} holds ${tile.tile} again after a reload`);
    await game.close();
}

export async function webkit(run) {
    const webkit_ = await launchWebKit();
    try {
        for (const isolated of [false, true]) {
            const page = isolated ? "isolated" : "plain";
            await webkitVisit(webkit_, isolated ? run.isolated.address_ : run.plain.address_, isolated,
                              figuresOf(run, "WebKit", page));
            say(`WebKit made a player and a world, walked, dug, opened the backpack and found it all after a reload, ` +
                `on the ${page} page`);
        }
    } finally {
        await webkit_.close();
    }
}

