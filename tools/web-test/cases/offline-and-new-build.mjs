// Offline after the first visit, and a new build kept only whole; the back gesture on the menu.
import {createHash} from "node:crypto";
import {readFileSync} from "node:fs";
import path from "node:path";
import {Failure, phone, say, until} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {buildOf, cachePrefix, pageScript, siteFiles} from "../lib/site.mjs";
import {goBack, menuShown, seedSettings} from "../lib/steps.mjs";

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The site as its next build would be: the page, its script and the plain game's script each end in a line of their
// own, and so each takes a new name for its new contents, which the page and its script name in turn; the worker
// carries a new identity and lists the new files, as the assembly writes them. Half-way through being put on a host,
// it has the new worker beside the old files.
function secondBuild(site, {halfWay = false} = {}) {
    const read = (name) => readFileSync(path.join(site, name));
    const renamed = (name, body) => name.replace(/\.\w{16}\./, `.${sha256(body).slice(0, 16)}.`);
    const game = siteFiles(site)["bramblecot.js"].name, page = pageScript(site);
    const gameBody = Buffer.concat([read(game), Buffer.from("\nModule.bramblecotSecondBuild = true;\n")]);
    const newGame = renamed(game, gameBody);
    const pageBody = Buffer.from(`${read(page).toString().replace(game, newGame)}\nvar bramblecotSecondBuild = true;\n`);
    const newPage = renamed(page, pageBody);
    const html = Buffer.from(`${read("index.html").toString().replace(page, newPage)}<!-- the second build -->\n`);

    const old = read("service-worker.js").toString();
    const listed = old.match(/^const files = (\{[\s\S]*?\n\});$/m)[1];
    const files = JSON.parse(listed);
    for (const [from, to, body] of [[game, newGame, gameBody], [page, newPage, pageBody], ["index.html", "index.html", html]]) {
        const entry = files[from];
        delete files[from];
        files[to] = {...entry, sha256: sha256(body)};
    }
    const worker = old.replace(`"${buildOf(old)}"`, `"${buildOf(old)}_second"`).replace(listed, JSON.stringify(files, null, 1));
    const changed = [[newGame, gameBody], [newPage, pageBody], ["index.html", html]];
    return new Map([...(halfWay ? [] : changed), ["service-worker.js", Buffer.from(worker)]]);
}

async function keptBuilds(game) {
    return game.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("bramblecot ")).sort());
}

// Has the worker look for a new build, as the browser does now and then, and gives what became of the one it found:
// installed (waiting to take over), redundant (refused), or none.
async function lookForNewBuild(game) {
    return game.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update().catch(() => {});
        const found = registration.installing ?? registration.waiting;
        while (found && found.state !== "installed" && found.state !== "redundant")
            await new Promise((resolve) => found.addEventListener("statechange", resolve, {once: true}));
        return found?.state ?? "none";
    });
}

// After the first visit the page starts with no network. A new build is kept only whole, and replaces the old one
// when no page runs that any more; the page then runs every file of the new one. The back gesture, on the menu,
// asks whether to leave, and once the game has quit, leaves.
async function offline(browser, server, site) {
    const context = await browser.createBrowserContext();
    const first = `${cachePrefix(server.address_)}${buildOf(readFileSync(path.join(site, "service-worker.js")))}`;
    let game = await Game.open(context, server.address_, phone);
    await menuShown(game);
    await seedSettings(game);
    await game.until("the game kept for playing offline", async () => (await keptBuilds(game)).join() === first &&
        await game.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated"));
    server.down = true;
    await game.page.reload({waitUntil: "load"});
    await menuShown(game);
    say("with no network, the page started from the files it kept");

    server.down = false;
    server.build = secondBuild(site, {halfWay: true});
    const halfWay = await lookForNewBuild(game);
    // Refused is a worker that the browser found and threw away; none found at all tells nothing.
    if (halfWay !== "redundant" || (await keptBuilds(game)).join() !== first)
        throw new Failure(`a new build with old files in it was not refused: its worker is ${halfWay}`);
    server.build = secondBuild(site);
    const whole = await lookForNewBuild(game);
    if (whole !== "installed")
        throw new Failure(`the new build was not kept (${whole})`);
    await game.close();

    server.down = true;
    game = await Game.open(context, server.address_, phone);
    await menuShown(game);
    const runs = await game.evaluate(() => ({
        page: self.bramblecotSecondBuild === true,
        game: Module.bramblecotSecondBuild === true,
        html: [...document.childNodes].some((node) => node.nodeType === Node.COMMENT_NODE &&
                                                      node.data.includes("the second build")),
    }));
    if (!Object.values(runs).every(Boolean))
        throw new Failure(`the new build runs with old files: ${JSON.stringify(runs)}`);
    const kept = await keptBuilds(game);
    if (kept.join() !== `${first}_second`)
        throw new Failure(`the page keeps ${kept.join(", ")} rather than the new build alone`);
    say("a new build was refused half-way, kept whole, and replaced the old one at the next start, offline");

    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.until("the back gesture kept", () => game.evaluate(() => history.state?.bramblecot === "game"));
    await goBack(game);
    await game.until("the back gesture closing the players", async () => (await game.control("PlayButton")) &&
                                                               !(await game.control("CreateCharacterButton")));
    await goBack(game);
    await game.until("the back gesture asking to leave", () => game.control("YesButton"));
    await game.tapControl("YesButton");
    await game.until("the game saying it has quit",
                     () => game.evaluate(() => !document.getElementById("message").hidden));
    await goBack(game);
    await until("the back gesture leaving the page", () => game.page.url() === "about:blank");
    say("the back gesture closed the players, asked to leave, and after that left the page");
    await context.close();
}

// On a server of its own, which it takes down and gives the next build.
export async function offlineAndNewBuild(run) {
    await offline(run.browser, await run.serve(false), run.site);
}
