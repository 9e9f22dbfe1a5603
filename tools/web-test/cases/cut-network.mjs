// A first visit whose network goes once the menu shows, before the rest of the game's data has come: the page says
// what is missing, a new world that needs it is not entered and nothing is saved as if it had been, and the saves made
// meanwhile are as they were. Once the network is back, the rest comes and the world is entered.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {menuShown} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";

// The parts of the data after the menu's (whose pictures come in a file of their own), as the site names them.
const laterPart = /\/bramblecot-(?!menu-pictures-)[\w-]+\.\w{16}\.data$/;

async function notice(game, description) {
    return game.until(description, () => game.evaluate(() => {
        const shown = document.getElementById("notice");
        return shown ? {title: shown.querySelector("h1").textContent, body: shown.querySelector("p").textContent}
                     : null;
    }));
}

export async function cutNetwork(run) {
    const context = await run.browser.createBrowserContext();
    const game = await Game.open(context, "about:blank", phone);
    // Until the menu shows, the later parts are held back on their way, as a slow line would; then the line goes.
    let offline = false, holding = true;
    const held = [];
    await game.page.setRequestInterception(true);
    game.page.on("request", (request) => {
        if (request.isInterceptResolutionHandled())
            return;
        if (offline)
            request.abort("internetdisconnected");
        else if (holding && laterPart.test(request.url()))
            held.push(request);
        else
            request.continue();
    });
    await game.page.goto(run.plain.address_, {waitUntil: "load"});
    await menuShown(game);
    offline = true;
    holding = false;
    await game.client.send("Network.emulateNetworkConditions",
                           {offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    for (const request of held.splice(0))
        await request.abort("internetdisconnected").catch(() => {});
    const texts = await game.evaluate(() => texts);
    const told = await notice(game, "the page saying what has not come");
    if (told.title !== texts.missingTitle || !told.body.includes(texts.missingParts.game) || !/\d MB/.test(told.body))
        throw new Failure(`offline after the menu, the page said ${JSON.stringify(told)}`);
    say(`offline after the menu, the page said: ${told.body}`);
    await game.evaluate(() => document.getElementById("notice").remove());

    // The first Play makes a player and the tutorial's world, which needs what is missing.
    await game.press("PlayButton", () => game.evaluate(() => !!document.getElementById("notice")),
                     "asking for a world");
    const refused = await notice(game, "the page saying why the world cannot be entered");
    if (refused.title !== texts.missingTitle || !refused.body.includes(texts.missingParts.game))
        throw new Failure(`a world that needs what is missing was met with ${JSON.stringify(refused)}`);
    await game.until("the menu again", async () => (await game.scene()) === "Menu" && (await game.control("PlayButton")));
    const saves = await game.until("the list of saves", () => game.probe("saves"));
    if (saves.worlds.length || saves.players.length)
        throw new Failure(`a world that could not be entered left saves behind: ${JSON.stringify(saves)}`);
    const stored = await game.evaluate(() => new Promise((resolve) => Module.bramblecotStore.settle(resolve)));
    if (!stored)
        throw new Failure("the saves were not all stored while the page was offline");
    say(`a world that needs what is missing was not entered, and nothing was saved of it: ${refused.body}`);

    // The network back: the rest comes, and the world is entered.
    offline = false;
    await game.client.send("Network.emulateNetworkConditions",
                           {offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1});
    await game.evaluate(() => dispatchEvent(new Event("online")));
    await game.evaluate(() => document.getElementById("notice")?.remove());
    await game.press("PlayButton", async () => (await game.scene()) === "Game", "playing again");
    await worldDrawn(game);
    say("with the network back, the rest came and the world was entered");
    await context.close();
}
