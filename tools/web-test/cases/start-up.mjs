// A game that cannot start says so on the page, in the player's language, with Play again; a threads build that
// cannot start gives way to the plain one.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {siteFiles} from "../lib/site.mjs";
import {menuShown} from "../lib/steps.mjs";

// The page's message, its words in the language given and its sheet drawn, with the loading screen gone.
async function messageShown(game, language, title, body, button = "playAgain") {
    const shown = await game.until("the page's message", () => game.evaluate((wanted) => {
        const message = document.getElementById("message");
        if (message.hidden)
            return null;
        const sheet = message.querySelector(".sheet").getBoundingClientRect();
        const words = pageTexts[wanted];
        return {
            title: message.querySelector("h1").textContent, body: message.querySelector("p").textContent,
            button: message.querySelector("button").textContent, loading: !document.getElementById("loading").hidden,
            expected: words, sheet: [sheet.x, sheet.y, sheet.width, sheet.height],
        };
    }, language));
    const {expected} = shown;
    if (shown.title !== expected[title] || shown.body !== expected[body] || shown.button !== expected[button])
        throw new Failure(`the page says ${JSON.stringify([shown.title, shown.body, shown.button])} rather than ` +
                          `${JSON.stringify([expected[title], expected[body], expected[button]])}`);
    if (shown.loading)
        throw new Failure("the loading screen stays up beside the message");
    // Words on a sheet: many shades where the text is, on a page that is not one colour.
    const sheet = await game.pixels(shown.sheet);
    const whole = await game.pixels();
    if (sheet.colours < 20 || sheet.varied < 0.05 || whole.varied < 0.05)
        throw new Failure(`the message is not drawn: ${JSON.stringify({sheet, whole})}`);
    return shown;
}

// The browser's language, before the page's scripts read it.
function speaking(language) {
    Object.defineProperty(navigator, "languages", {get: () => [language]});
    Object.defineProperty(navigator, "language", {get: () => language});
}

// The threads build's workers refused, as a browser's settings may; the page's own test of shared memory is let
// through.
function refusingWorkers() {
    const Allowed = Worker;
    window.Worker = class extends Allowed {
        constructor(url, options) {
            if (!String(url).startsWith("blob:"))
                throw new DOMException("workers are refused here", "SecurityError");
            super(url, options);
        }
    };
}

// A tap on an element of the page around the game.
async function tapElement(game, selector) {
    const {x, y} = await game.evaluate((wanted) => {
        const box = document.querySelector(wanted).getBoundingClientRect();
        return {x: box.x + box.width / 2, y: box.y + box.height / 2};
    }, selector);
    await game.tap(x, y);
}

export async function startUpFailures(run) {
    const server = await run.serve(false);
    const files = siteFiles(run.site);

    // The game's program answering 404, to a browser that speaks French; Play again, once it is there, starts it.
    const wasm = Object.keys(files).filter((name) => name.endsWith(".wasm"));
    server.build = new Map(wasm.map((name) => [files[name].name, null]));
    let context = await run.browser.createBrowserContext();
    let game = await Game.open(context, server.address_, phone, [speaking, "fr-FR"]);
    await messageShown(game, "fr", "errorTitle", "noDownload");
    server.build = null;
    await tapElement(game, "#message button");
    await menuShown(game);
    await context.close();
    say("the program answering 404 was told in French, with Play again, which then started the game");

    // The program's script throwing as it runs: an exception that nothing catches.
    const loader = files["bramblecot.js"].name;
    server.build = new Map([[loader, Buffer.from("throw new Error('the loader broke');\n")]]);
    context = await run.browser.createBrowserContext();
    game = await Game.open(context, server.address_, phone);
    await messageShown(game, "en", "errorTitle", "crashed");
    if (!game.said("the game failed to start"))
        throw new Failure("the page did not log why the game failed to start");
    server.build = null;
    await context.close();
    say("an exception while the program loaded was told, with Play again");

    // Once the game plays: an exception that nothing catches in a timer of the page leaves it playing, while one out
    // of a frame, which ends the game's loop, is told rather than leaving the game standing still.
    context = await run.browser.createBrowserContext();
    game = await Game.open(context, server.address_, phone);
    await menuShown(game);
    await game.evaluate(() => setTimeout(() => { throw new Error("a timer broke"); }));
    const before = await game.frame();
    await game.until("the game's frames after the timer's exception", async () => (await game.frame()) > before + 30);
    if (await game.evaluate(() => !document.getElementById("message").hidden))
        throw new Failure("an exception in a timer of the page ended a game that went on playing");
    await game.evaluate(() => {
        Module.bramblecotStore.frameBegan = () => { throw new Error("a frame broke"); };
    });
    const shown = await messageShown(game, "en", "stoppedTitle", "crashed");
    if (!game.said("nothing caught this while the game played") || !game.said("a frame broke"))
        throw new Failure("the page did not log what ended the game's frames");
    await context.close();
    say(`an exception in a timer left the game playing, and one out of a frame was told: "${shown.title}"`);

    // On an isolated page, the threads build's workers refused: it falls back to the plain build, once, and plays.
    context = await run.browser.createBrowserContext();
    game = await Game.open(context, run.isolated.address_, phone, [refusingWorkers]);
    await menuShown(game);
    const chosen = await game.evaluate(() => build);
    if (chosen.threads || !/threads build failed to start/.test(chosen.why))
        throw new Failure(`with its workers refused, the isolated page runs ${JSON.stringify(chosen)}`);
    await context.close();
    say(`with its workers refused, the isolated page started on ${chosen.why}`);

    // A phone held upright, narrower than the least desktop window: the canvas's buffer is only ever given the
    // page's own size, as a new size costs the drawing context a new buffer.
    context = await run.browser.createBrowserContext();
    game = await Game.open(context, server.address_, upright, [noteCanvasSizes]);
    await menuShown(game);
    const {sizes, final} = await game.evaluate(() => {
        const canvas = document.getElementById("canvas");
        return {sizes: window.canvasSizes, final: {width: canvas.width, height: canvas.height}};
    });
    const other = sizes.filter(({side, value}) => value !== final[side]);
    if (!sizes.length || other.length)
        throw new Failure(`held upright, the canvas was sized ${JSON.stringify(sizes)} to end at ${JSON.stringify(final)}`);
    await context.close();
    say(`held upright, the canvas's buffer was only given its own size, ${final.width} x ${final.height}`);

    // A browser that makes no WebGL 2 context is told so, and downloads nothing of the game.
    context = await run.browser.createBrowserContext();
    game = await Game.open(context, server.address_, phone, [withoutWebgl2]);
    await messageShown(game, "en", "errorTitle", "noWebgl", "tryAgain");
    const fetched = await game.evaluate(() => performance.getEntriesByType("resource").map((entry) => entry.name));
    if (fetched.some((name) => /\.(wasm|data)$/.test(name)))
        throw new Failure(`without WebGL 2, the page still downloaded ${fetched.join(", ")}`);
    await context.close();
    say("a browser without WebGL 2 was told so, before any download");
}

// A browser without WebGL 2, or with it turned off.
function withoutWebgl2() {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === "webgl2" ? null : getContext.call(this, type, ...rest);
    };
}

const upright = {width: 412, height: 823, deviceScaleFactor: 1.75, mobile: true};

// Every size written to the game's canvas, in the page.
function noteCanvasSizes() {
    window.canvasSizes = [];
    for (const side of ["width", "height"]) {
        const own = Object.getOwnPropertyDescriptor(HTMLCanvasElement.prototype, side);
        Object.defineProperty(HTMLCanvasElement.prototype, side, {
            configurable: true,
            get() { return own.get.call(this); },
            set(value) {
                if (this.id === "canvas")
                    window.canvasSizes.push({side, value});
                own.set.call(this, value);
            },
        });
    }
}
