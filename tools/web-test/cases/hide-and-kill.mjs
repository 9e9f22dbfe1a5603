// The page's life on a phone: the back gesture closes a window, and a hidden page stands still, silent and saved,
// in the first visit's world.
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, goBack} from "../lib/steps.mjs";

// Hidden, as when the phone switches to another app, the world stands still, falls silent and is saved, so that the
// browser may close the page unasked; shown again, it goes on. Before that, the back gesture closes a window.
async function hide(context, url, playerName, worldName) {
    const game = await Game.open(context, url, phone);
    await enterListed(game, playerName, worldName);
    const dug = await dig(game);
    await game.press("BackpackButton", () => game.control("BackpackToggle"), "opening the backpack");
    await game.evaluate(() => { window.bramblecotBeforeBack = true; });
    await goBack(game);
    await game.until("the back gesture closing the backpack", async () => !(await game.control("BackpackToggle")));
    if (!await game.evaluate(() => window.bramblecotBeforeBack === true))
        throw new Failure("the back gesture left the page");

    const other = await context.newPage();
    await other.bringToFront();
    await game.until("the page hidden", () => game.evaluate(() => document.visibilityState === "hidden"));
    await game.until("the world saved as the page was hidden",
                     () => game.said("The world is saved while the page is hidden"));
    const still = await game.until("the world standing still", async () => {
        const clock = await game.probe("clock");
        return clock?.paused && clock;
    });
    const later = await game.until("frames of the hidden page", async () => {
        const clock = await game.probe("clock");
        return clock.frame >= still.frame + 3 && clock;
    });
    if (later.tick !== still.tick)
        throw new Failure(`the hidden world went on from tick ${still.tick} to ${later.tick}`);
    if ((await game.listen()).states.includes("running"))
        throw new Failure("the hidden page still plays its sound");
    await game.until("the saves stored", () => game.evaluate(
        () => new Promise((resolve) => Module.bramblecotStore.settle(resolve))));

    await game.page.bringToFront();
    await game.until("the world going on once shown", async () => {
        const clock = await game.probe("clock");
        return !clock.paused && clock.tick > still.tick;
    });
    game.client.send("Page.crash").catch(() => {});
    await until("the renderer crashing", () => game.crashed);
    await game.close();
    await other.close();
    const again = await Game.open(context, url, phone);
    await enterListed(again, playerName, worldName);
    const tile = await again.until("the dug cell", () => again.probe(`tile ${dug[0]} ${dug[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the dug cell at ${dug} holds ${tile.tile} again after the hidden page was killed`);
    await again.close();
    say("the back gesture closed the backpack; hidden, the world stood still, silent, and was saved before a kill");
}

export async function hideAndKill(run) {
    const {context, playerName, worldName} = run.needs("first");
    await hide(context, run.plain.address_, playerName, worldName);
}
