// Kills the page while it saves, as a phone's browser does, in the first visit's world.
import {phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed} from "../lib/steps.mjs";
import {crash} from "./hide-and-kill.mjs";

// Kills the page while the game writes its save, again and again; each time, what the menu lists still loads.
async function killWhileSaving(browser, context, url, playerName, worldName, leaving, times) {
    const browserSession = await browser.target().createCDPSession();
    for (let round = 0; round < times; round++) {
        const game = await Game.open(context, url, phone);
        await enterListed(game, playerName, worldName);
        // Something to save; a player with no block in reach saves as well.
        if (!await dig(game, {needed: false}))
            say("no block to dig in reach");
        // Leaving writes the world and the player, and the page then stores them; the kills come at moments spread
        // over half again as long as leaving took in the first visit.
        await game.press("OptionsButton", () => game.control("ExitButton"), "pausing");
        const exit = await game.control("ExitButton");
        await game.tap(exit.x, exit.y);
        await new Promise((resolve) => setTimeout(resolve, (1.5 * leaving * round) / (times - 1)));
        // Half the times the renderer crashes, and half the times the tab is closed, as a phone's browser does to
        // a hidden one; a crashed tab is closed after it.
        const target = game.page.target()._targetId;
        if (round % 2 === 0)
            await crash(game);
        await browserSession.send("Target.closeTarget", {targetId: target}).catch(() => {});
        say(`killed the page ${round + 1} of ${times} times while it saved`);
    }
    // Every listed player enters the world, and every listed world takes the player.
    const game = await Game.open(context, url, phone);
    const listed = await enterListed(game, playerName, worldName);
    await game.close();
    const pairs = [...listed.players.map((player) => [player, worldName]),
                   ...listed.worlds.map((world) => [playerName, world])];
    for (const [player, world] of pairs.filter(([player, world]) => player !== playerName || world !== worldName)) {
        const other = await Game.open(context, url, phone);
        await enterListed(other, player, world);
        await other.close();
    }
    say(`after ${times} kills, the menu lists ${JSON.stringify(listed)}, and each of them loads`);
}

export async function kills(run) {
    const {context, playerName, worldName, leaving} = run.needs("first");
    await killWhileSaving(run.browser, context, run.plain.address_, playerName, worldName, leaving, 20);
}

export async function killsWithThreads(run) {
    const {context, playerName, worldName, leaving} = run.needs("firstIsolated");
    await killWhileSaving(run.browser, context, run.isolated.address_, playerName, worldName, leaving, 20);
}
