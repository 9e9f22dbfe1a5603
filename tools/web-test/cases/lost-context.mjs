// The WebGL context taken away and given back while in a world, as a phone does to a page in the background or short
// of memory: the world goes on unseen, and is then drawn again as it was. The pictures of the game's files have given
// up their decoded pixels by then, so that drawing them again means reading their files again.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {enterListed} from "../lib/steps.mjs";
import {alike, describe, showsAWorld, worldDrawn, worldLook} from "../lib/world.mjs";

// The textures on the device, once none of those made from files holds its pixels in the program's memory.
async function pixelsGivenUp(game, description) {
    return game.until(description, async () => {
        const textures = await game.probe("textures");
        return textures?.textures > 0 && textures.filePixels === 0 && textures;
    });
}

async function loseAndRestore(game) {
    const before = await worldDrawn(game);
    const held = await pixelsGivenUp(game, "the pictures of files giving up their pixels");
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
    const again = await pixelsGivenUp(game, "the pictures, made again, giving up their pixels again");
    say(`the context lost and given back: ${describe(unseen)} while lost, ${describe(after)} after, as before; ` +
        `${held.textures} textures of ${(held.held / 1048576).toFixed(1)} MiB on the device before, ` +
        `${again.textures} of ${(again.held / 1048576).toFixed(1)} MiB after, ` +
        `${(again.pixels / 1048576).toFixed(1)} MiB of pixels kept by those drawn into`);
    await game.keep("with the drawing context back");
}

export async function lostContext(run) {
    const {context, playerName, worldName} = run.needs("first");
    const game = await Game.open(context, run.plain.address_, phone);
    await enterListed(game, playerName, worldName);
    await loseAndRestore(game);
    await game.close();
}
