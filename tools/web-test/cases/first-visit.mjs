// The first visit, on the plain server, whose player and world the later cases use; and again on the isolated server,
// where the game runs its workers on threads, in the first form of the game's exceptions. The other engines play it
// too (cases/engines.mjs).
import {Failure, phone, say} from "../lib/driver.mjs";
import {drawingBufferFits, figuresOf, framesASecond} from "../lib/engines.mjs";
import {Game} from "../lib/game.mjs";
import {dig, enterListed, hearSound, leaveWorld, menuShown, openAndCloseBackpack, openPlayersHearingSound, seedSettingsAndReload,
        type, walk} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";

// An engine as the first visit plays it: a page of the game opened at an address (with `before`, as Game.open takes
// it), and what that engine lets the test do. It hears the page's sound where the engine's pages can be listened to,
// reads the page's console where it has one, and walks by touch or, where the driver has no touch, by a key.
export function chromium(browser, name = "Chromium") {
    return {
        name,
        async open(url, before = null) {
            const context = await browser.createBrowserContext();
            return {context, game: await Game.open(context, url, phone, before)};
        },
        hears: true,
        console: true,
        sharesMemory: true,
        walk,
    };
}

// The first visit: a player and a world made by touch and typing, walked in, dug in, the backpack opened and closed,
// and everything there again after a reload. The page chooses its build at the start: the threads one only where
// the page is isolated and the engine shares memory with its workers.
// The time from the page to the menu and frames a second in the world go to `figures`.
export async function visit(engine, url, isolated, {figures = () => {}, before = null, exceptions = null} = {}) {
    let opening = Date.now();
    let context = null, game = null;
    try {
        ({context, game} = await engine.open(url, before));
        await menuShown(game);
    } catch (error) {
        // Now and then WebKitGTK in a virtual screen opens a window that never shows, whose page never finishes
        // loading; and a browser may stop repainting a new page that is visible and answers. No frame of the game
        // can run in either, whatever the game does: such a page is opened once more, and said so. Any other
        // failure stands.
        if (!engine.reopensUnshown ||
            !/no repaint of the page's in 3 s|WebDriver \/session\/[^/]+\/url: (timeout|no answer)/.test(error.message))
            throw error;
        say(`${engine.name} did not show its new page (${error.message}); it is opened again`);
        await game?.close();
        await context?.close();
        opening = Date.now();
        ({context, game} = await engine.open(url, before));
        await menuShown(game);
    }
    figures({menu: (Date.now() - opening) / 1000});
    const chosen = await game.evaluate(() => build);
    say(`${engine.name}, ${isolated ? "isolated" : "plain"}: the menu shows; the page runs ${chosen.why}`);
    if (chosen.threads !== (isolated && engine.sharesMemory))
        throw new Failure(`the page chose ${chosen.why}`);
    if (exceptions && !chosen.why.includes(exceptions))
        throw new Failure(`the page chose ${chosen.why}, rather than the ${exceptions}`);
    await seedSettingsAndReload(game);

    const playerName = isolated ? "Ğülşen" : "Tamsin Thorn";
    const worldName = isolated ? "Fjällby" : "Hollowmere";
    if (engine.hears)
        await openPlayersHearingSound(game);
    else
        await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    if (engine.hears)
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
    // What a frame saves is written by the store's worker, so that no frame waits on the storage.
    const writer = await game.evaluate(() => Module.bramblecotStore.writer);
    if (writer !== "worker")
        throw new Failure(`the saves are written by the ${writer}, not by the store's worker`);
    say(`${playerName} is in ${worldName}, which is drawn; the saves are written by the store's worker`);
    figures({fps: await framesASecond(game)});
    await drawingBufferFits(game);

    await engine.walk(game);
    const dug = await dig(game);
    await openAndCloseBackpack(game);
    say("the backpack opened and closed");
    const leaving = await leaveWorld(game);
    say(`left the world for the menu in ${leaving} ms`);

    await game.reload();
    await enterListed(game, playerName, worldName);
    const tile = await game.until("the dug cell", () => game.probe(`tile ${dug[0]} ${dug[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the dug cell at ${dug} holds ${tile.tile} again after a reload`);
    say("after a reload, the player, the world and the dug cell are there");

    if (engine.console)
        consoleKeptApart(game, chosen.threads);
    return {context, game, playerName, worldName, leaving};
}

// What the page's console shows of a visit in which nothing went wrong: the game's lines of information as plain
// lines, nothing as a warning or an error, and no touch while the page scrolled, so that the game can always keep a
// touch to itself.
function consoleKeptApart(game, threads) {
    const uncancellable = game.log.find((line) => /cancel .* event with cancelable=false/.test(line));
    if (uncancellable)
        throw new Failure(`a touch came while the page scrolled: ${uncancellable}`);
    // The game's lines begin with their time and their level.
    const levelOf = (text) => /^\d\d:\d\d:\d\d\.\d{3} ([a-z]+): /.exec(text)?.[1];
    const ofTheGame = game.lines.map((line) => ({...line, level: levelOf(line.text)})).filter(({level}) => level);
    const misplaced = ofTheGame.find(({type, level}) => type !== ({info: "log", warning: "warn"}[level] ?? "error"));
    if (misplaced)
        throw new Failure(`the game's line "${misplaced.text}" went to the console as ${misplaced.type}`);
    if (!ofTheGame.some(({level}) => level === "info"))
        throw new Failure("the game's lines of information did not reach the console");
    const amiss = game.lines.filter(({type}) => type === "warn" || type === "error");
    if (amiss.length)
        throw new Failure(`the page's console shows ${amiss.length} warnings and errors: ` +
                          amiss.slice(0, 5).map(({type, text}) => `${type}: ${text}`).join("; "));
    const onThreads = "The workers run on threads of their own";
    if (game.said(onThreads) !== threads)
        throw new Failure(threads ? `the threads build did not say "${onThreads}"` : "the plain build claims threads");
}

// As a browser without the second form of the game's exceptions: the page's small test module of that form, the
// one that it validates with a try_table (0x1f) of no result (0x40), does not validate.
export function withoutSecondExceptions() {
    const validate = WebAssembly.validate;
    WebAssembly.validate = function (bytes, ...rest) {
        const code = ArrayBuffer.isView(bytes) ? new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength)
                                               : new Uint8Array(bytes);
        const tryTable = code.length < 256 && code.some((byte, at) => byte === 0x1f && code[at + 1] === 0x40);
        return tryTable ? false : validate.call(this, bytes, ...rest);
    };
}

// Keeps its context, player and world for the cases after it, as run.first.
export async function firstVisit(run) {
    const first = await visit(chromium(run.browser), run.plain.address_, false,
                              {figures: figuresOf(run, "Chromium", "plain")});
    await first.game.close();
    run.first = first;
}

// Keeps the same for the cases with threads after it, as run.firstIsolated.
export async function firstVisitIsolated(run) {
    const again = await visit(chromium(run.browser), run.isolated.address_, true, {
        figures: figuresOf(run, "Chromium", "isolated"),
        before: [withoutSecondExceptions], exceptions: "first form (try)",
    });
    await again.game.close();
    run.firstIsolated = again;
}
