// The WebGL context taken away and given back while in a world, as a phone does to a page in the background or short
// of memory: the world goes on unseen, and is then drawn again as it was.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {enterListed} from "../lib/steps.mjs";
import {alike, describe, showsAWorld, worldDrawn, worldLook} from "../lib/world.mjs";

async function loseAndRestore(game) {
    const before = await worldDrawn(game);
    await game.evaluate(() => {
        const context = document.getElementById("canvas").getContext("webgl2");
        window.bramblecotContextLoss = context.getExtension("WEBGL_lose_context");
        window.bramblecotContextLoss.loseContext();
    });
    await game.until("the game hearing that the context is lost", () => game.said("taken the drawing context away"));
    const lost = await game.probe("clock");
    await game.until("the world going on unseen", async () => (await game.probe("clock")).tick >= lost.tick + 30);
    const unseen = await worldLook(game);
    if (showsAWorld(unseen))
        throw new Failure(`without a context the screen still counts as a world (${describe(unseen)})`);
    await game.keep("with the drawing context lost");

    await game.evaluate(() => window.bramblecotContextLoss.restoreContext());
    await game.until("the context back", () => game.said("The drawing context is back"));
    let after = null;
    await game.until("the world drawn again as it was", async () => {
        after = await worldLook(game);
        return showsAWorld(after) && alike(before, after);
    });
    say(`the context lost and given back: ${describe(unseen)} while lost, ${describe(after)} after, as before`);
    await game.keep("with the drawing context back");
}

export async function lostContext(run) {
    const {context, playerName, worldName} = run.needs("first");
    const game = await Game.open(context, run.plain.address_, phone);
    await enterListed(game, playerName, worldName);
    await loseAndRestore(game);
    await game.close();
}
