// The form of the pictures that a page downloads: the compressed one where its WebGL offers ASTC, the plain one where
// it does not (an init script hides the extension, as on a phone without it). Each page downloads the parts of its
// own form only, holds its textures on the device in that form, and draws a new world with them.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {menuShown, seedSettingsAndReload} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";
import {beforeThePage} from "../memory-bench.mjs";
import {makePlayerAndWorld} from "./saves-tabs.mjs";

// The form that a data file of the site holds pictures in, or null for one that holds none of one form only.
const formOf = (url) => /-(astc|png)\.[0-9a-f]{16}\.data(?:[?#]|$)/.exec(url)?.[1] ?? null;

async function playInForm(run, form) {
    const context = await run.browser.createBrowserContext();
    // By the server: a first visit's files are downloaded by a worker of the page's.
    const since = run.plain.requested.length;
    try {
        const hidden = form === "png" ? [beforeThePage, true, false] : null;
        const game = await Game.open(context, "about:blank", phone, hidden);
        await game.page.goto(run.plain.address_, {waitUntil: "load"});
        await menuShown(game);
        await seedSettingsAndReload(game);
        await makePlayerAndWorld(game, "Rowan", form === "png" ? "Plainfield" : "Astcombe", false);
        const look = await worldDrawn(game);

        const chosen = await game.evaluate(() => picturesForm);
        if (chosen !== form)
            throw new Failure(`the page chose the ${chosen} pictures where its context ${
                form === "png" ? "hides" : "offers"} ASTC`);
        const fetched = run.plain.requested.slice(since).filter(formOf);
        const forms = new Set(fetched.map(formOf));
        const names = fetched.map((url) => url.replace(/^.*\//, "").replace(/\.[0-9a-f]{16}\./, "."));
        if (forms.size !== 1 || !forms.has(form))
            throw new Failure(`the ${form} page downloaded ${[...new Set(names)].join(", ")}`);
        for (const part of ["menu-pictures", "game"]) {
            if (!names.some((name) => name.startsWith(`bramblecot-${part}-${form}.`)))
                throw new Failure(`the ${form} page did not download its ${part} part: ${names.join(", ")}`);
        }
        // On the device: compressed textures hold a fraction of their plain pixels' bytes; plain ones all of them.
        const textures = await game.probe("textures");
        const share = textures.held / textures.uncompressed;
        if (form === "astc" ? share > 0.6 : share < 0.95)
            throw new Failure(`the ${form} page holds ${(textures.held / 1048576).toFixed(1)} MiB of textures on the ` +
                              `device for ${(textures.uncompressed / 1048576).toFixed(1)} MiB of pixels`);
        say(`the ${form} pictures: ${[...new Set(names)].join(", ")} downloaded; ` +
            `${(textures.held / 1048576).toFixed(1)} MiB of textures on the device for ` +
            `${(textures.uncompressed / 1048576).toFixed(1)} MiB of pixels; the world drawn in ${look.colours} colours`);
        await game.keep(`a world drawn with the ${form} pictures`);
        await game.close();
    } finally {
        await context.close();
    }
}

export async function pictureForms(run) {
    await playInForm(run, "astc");
    await playInForm(run, "png");
}
