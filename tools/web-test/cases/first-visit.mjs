// The first visit, on the plain server, whose player and world the later cases use; and again on the isolated server,
// where the game runs its workers on threads.
import {Failure, phone, say} from "../lib/driver.mjs";
import {figuresOf, framesASecond} from "../lib/engines.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, hearSound, leaveWorld, menuShown, openAndCloseBackpack, openPlayersHearingSound, seedSettings,
        type, walk} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";

// The first visit: a player and a world made by touch and typing, walked in, dug in, the backpack opened and closed,
// and everything there again after a reload.
// The time from the page to the menu and frames a second in the world go to `figures`.
async function visit(browser, url, isolated, {figures = () => {}} = {}) {
    const context = await browser.createBrowserContext();
    const opening = Date.now();
    const game = await Game.open(context, url, phone);
    await menuShown(game);
    figures({menu: (Date.now() - opening) / 1000});
    say("the menu shows");
    await seedSettings(game);
    await game.page.reload({waitUntil: "load"});
    await menuShown(game);

    const playerName = isolated ? "Ğülşen" : "Tamsin Thorn";
    const worldName = isolated ? "Fjällby" : "Hollowmere";
    await openPlayersHearingSound(game);
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    await hearSound(game, "sounds", "a sound on a tap");
    await type(game, playerName);
    await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, worldName);
    await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
    const player = await game.until("the new player in play", () => game.probe("player"));
    if (player.name !== playerName)
        throw new Failure(`the player is called "${player.name}" rather than "${playerName}"`);
    await worldDrawn(game);
    say(`${playerName} is in ${worldName}, which is drawn`);
    figures({fps: await framesASecond(game)});

    await walk(game);
    const dug = await dig(game);
    await openAndCloseBackpack(game);
    say("the backpack opened and closed");
    const leaving = await leaveWorld(game);
    say(`left the world for the menu in ${leaving} ms`);

    await game.page.reload({waitUntil: "load"});
    await enterListed(game, playerName, worldName);
    const tile = await game.until("the dug cell", () => game.probe(`tile ${dug[0]} ${dug[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the dug cell at ${dug} holds ${tile.tile} again after a reload`);
    say("after a reload, the player, the world and the dug cell are there");

    // The page never scrolls or zooms, so the game can always keep a touch to itself.
    const uncancellable = game.log.find((line) => /cancel .* event with cancelable=false/.test(line));
    if (uncancellable)
        throw new Failure(`a touch came while the page scrolled: ${uncancellable}`);

    const threads = "The workers run on threads of their own";
    if (isolated && !game.said(threads))
        throw new Failure(`the isolated page did not say "${threads}"`);
    if (!isolated && game.said(threads))
        throw new Failure("the plain page claims threads");
    return {context, game, playerName, worldName, leaving};
}

// Keeps its context, player and world for the cases after it, as run.first.
export async function firstVisit(run) {
    const first = await visit(run.browser, run.plain.address_, false, {figures: figuresOf(run, "Chromium", "plain")});
    await first.game.close();
    run.first = first;
}

export async function firstVisitIsolated(run) {
    const again = await visit(run.browser, run.isolated.address_, true, {figures: figuresOf(run, "Chromium", "isolated")});
    await again.context.close();
}
