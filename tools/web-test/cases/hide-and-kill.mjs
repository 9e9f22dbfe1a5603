// The page's life on a phone: the back gesture closes a window, and a hidden page stands still, silent and saved,
// in the first visit's world; a page killed as soon as it is hidden keeps the moment of hiding.
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, goBack} from "../lib/steps.mjs";

// Another page of the context brought to the front, as when the phone switches to another app, once the game's page
// is hidden. Gives the other page.
export async function hideBehind(context, game) {
    const other = await context.newPage();
    await other.bringToFront();
    await game.until("the page hidden", () => game.evaluate(() => document.visibilityState === "hidden"));
    return other;
}

// The page's renderer crashes, as a phone's browser kills a page that it needs the memory of.
export async function crash(game) {
    // The call never answers: its page is gone first.
    game.client.send("Page.crash").catch(() => {});
    await until("the renderer crashing", () => game.crashed);
}

// Once the game's page is gone, a new one enters the world, and the dug cell must be empty.
async function stillDug(context, url, playerName, worldName, cell, when) {
    const again = await Game.open(context, url, phone);
    await enterListed(again, playerName, worldName);
    const tile = await again.until("the dug cell", () => again.probe(`tile ${cell[0]} ${cell[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the cell dug at ${cell} ${when} holds ${tile.tile} again`);
    await again.close();
}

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

    const other = await hideBehind(context, game);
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
    await crash(game);
    await game.close();
    await other.close();
    await stillDug(context, url, playerName, worldName, dug, "before the page was hidden, shown and killed");
    say("the back gesture closed the backpack; hidden, the world stood still, silent, and was saved before a kill");
}

// The renderer is killed as soon as the page is hidden, with no time for a frame or a timer after the event.
async function hiddenAndKilled(context, url, playerName, worldName) {
    const game = await Game.open(context, url, phone);
    await enterListed(game, playerName, worldName);
    const dug = await dig(game);
    // The store's writes begun before the hiding event and by its end, by listeners around the page's own.
    await game.evaluate(() => {
        const writes = () => Module.bramblecotStore.writes;
        window.addEventListener("visibilitychange", () => { window.writesAtHiding = [writes()]; }, {capture: true});
        document.addEventListener("visibilitychange", () => window.writesAtHiding?.push(writes()));
    });
    const other = await hideBehind(context, game);
    const [before, after] = await game.evaluate(() => window.writesAtHiding);
    if (!(after > before))
        throw new Failure(`the hiding event began no write to the storage (${before} writes before it, ${after} after)`);
    await crash(game);
    await game.close();
    await other.close();
    await stillDug(context, url, playerName, worldName, dug, "just before the page was hidden and killed");
    say("a page killed as soon as it was hidden kept what was dug at that moment");
}

export async function hideAndKill(run) {
    const {context, playerName, worldName} = run.needs("first");
    await hide(context, run.plain.address_, playerName, worldName);
    await hiddenAndKilled(context, run.plain.address_, playerName, worldName);
}

// With threads, whose workers write the save that hiding begins.
export async function hideAndKillWithThreads(run) {
    const {context, playerName, worldName} = run.needs("firstIsolated");
    await hiddenAndKilled(context, run.isolated.address_, playerName, worldName);
}
