// WebKit for the browser test: WebKitGTK's MiniBrowser under WebKitWebDriver, in a screen of Xvfb's, over WebDriver
// classic. Its pages are the test's pages (Game) with a page and a client that answer the test's calls in WebDriver:
// a finger becomes the mouse, as this driver has no touch, and the keyboard is the keyboard. The driver cannot read a
// page's console: each call of the test's keeps what the page writes there from then on, and brings the lines back.
import {spawn} from "node:child_process";
import {writeFileSync} from "node:fs";
import {Failure, until} from "./driver.mjs";
import {Game} from "./game.mjs";
import {freePort, startXvfb, stopProcess} from "./xvfb.mjs";

const miniBrowser = process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser";

// A small phone's screen, on its side, at two pixels to the CSS pixel (GTK's scale), so that the page's sizes in
// CSS pixels meet a device pixel ratio other than 1 here too. The screen leaves room for the browser's own bar.
const window_ = {width: 667, height: 375, deviceScaleFactor: 2, mobile: false};

// The driver in a screen of its own.
export async function launchWebKit() {
    const port = await freePort();
    const screen = await startXvfb({width: 1400, height: 900});
    const driver = spawn("WebKitWebDriver", [`--port=${port}`], {
        env: {...process.env, DISPLAY: screen.display, GDK_SCALE: String(window_.deviceScaleFactor)},
        stdio: ["ignore", "ignore", "pipe"],
    });
    const errors = [];
    driver.stderr.on("data", (chunk) => errors.push(String(chunk)));
    const base = `http://127.0.0.1:${port}`;
    const close = async () => {
        await stopProcess(driver);
        await screen.close();
    };
    await until("WebKitWebDriver listening", () => fetch(`${base}/status`).then((answer) => answer.ok, () => {
        if (driver.exitCode !== null)
            throw new Failure(`WebKitWebDriver ended: ${errors.join("")}`);
        return false;
    })).catch(async (error) => {
        await close();
        throw error;
    });
    return {base, close};
}

async function call(base, method, route, body) {
    const answer = await fetch(`${base}${route}`, {
        method, headers: {"Content-Type": "application/json"}, body: body === undefined ? undefined : JSON.stringify(body),
    }).catch((error) => {
        throw new Error(`WebDriver ${route}: no answer: ${error.cause?.message ?? error.message}`);
    });
    const {value} = await answer.json();
    if (!answer.ok)
        throw new Error(`WebDriver ${route}: ${value?.error}: ${value?.message}`);
    return value;
}

// One browser window with one page of the game in it.
export class WebKitGame extends Game {
    static async open(webkit, url) {
        const {sessionId} = await call(webkit.base, "POST", "/session", {capabilities: {alwaysMatch: {
            // No full screen, as on an iPhone, whose Safari gives it to videos alone; and MiniBrowser's own key for
            // leaving it would take a typed F.
            "webkitgtk:browserOptions": {binary: miniBrowser, args: ["--automation", "--enable-fullscreen=false"]},
            // A page's own document loads in seconds, the game's data after it: a load that has not ended in two
            // minutes never will.
            timeouts: {pageLoad: 120_000},
        }}});
        const session = (method, route, body) => call(webkit.base, method, `/session/${sessionId}${route}`, body);
        await session("POST", "/window/rect", {width: window_.width, height: window_.height});
        const mouse = {down: false};
        const listeners = {};
        const page = {
            on(event, listener) {
                listeners[event] = listener;
            },
            async screenshot({path: file, encoding} = {}) {
                const shot = await session("GET", "/screenshot");
                if (file)
                    writeFileSync(file, Buffer.from(shot, "base64"));
                return encoding === "base64" ? shot : Buffer.from(shot, "base64");
            },
            async goto(address) {
                game.log.push(`opened ${address}`);
                await session("POST", "/url", {url: address});
            },
            async reload() {
                game.log.push("opened the page again");
                await session("POST", "/refresh", {});
            },
            async close() {
                await session("DELETE", "").catch(() => {});
            },
        };
        const client = {
            async send(method, params) {
                if (method === "Runtime.evaluate") {
                    const {answer, lines} = await evaluate(session, params.expression);
                    for (const [type, text] of lines)
                        listeners.console?.({type: () => type, text: () => text});
                    return answer;
                }
                if (method === "Input.dispatchTouchEvent")
                    return asMouse(session, mouse, params);
                // Typed over the suggested name, as a player at a keyboard does: its letters rubbed out from its end first.
                if (method === "Input.insertText")
                    return session("POST", "/actions", {actions: [keys(["\uE010", ...Array(24).fill("\uE003"), ...params.text])]});
                throw new Error(`${method} is not there in WebKit`);
            },
        };
        const game = new WebKitGame(page, client, window_);
        game.session = session;
        try {
            await page.goto(url);
        } catch (error) {
            // The driver keeps one session at a time: one whose page did not load goes, so that another may come.
            await page.close();
            throw error;
        }
        return game;
    }

    async emulate() {}

    // The window may go to the full screen on the first click, which changes the page's size.
    async controls() {
        this.screen = {...this.screen, ...await this.evaluate(() => ({width: innerWidth, height: innerHeight,
                                                                      deviceScaleFactor: devicePixelRatio}))};
        return super.controls();
    }

    async reload() {
        await this.page.reload();
    }

    // Holds the key down (a WebDriver key value, as "d") until the promise given has settled.
    async holdKey(key, until_) {
        await this.session("POST", "/actions", {actions: [{type: "key", id: "keyboard", actions: [
            {type: "keyDown", value: key}]}]});
        try {
            return await until_;
        } finally {
            await this.session("POST", "/actions", {actions: [{type: "key", id: "keyboard", actions: [
                {type: "keyUp", value: key}]}]});
        }
    }

    async listen() {
        return {states: [], peaks: {all: 0, music: 0, sounds: 0}, longestBuffer: 0};
    }
}

function keys(characters) {
    return {type: "key", id: "keyboard",
            actions: characters.flatMap((key) => [{type: "keyDown", value: key}, {type: "keyUp", value: key}])};
}

// Runs in the page before each call: from then on the page keeps its console's lines, the last hundred, for the next
// call to take.
function keepTheConsole() {
    if (window.bramblecotConsole)
        return;
    const kept = window.bramblecotConsole = [];
    for (const type of ["log", "info", "warn", "error", "debug"]) {
        const write = console[type];
        console[type] = function (...values) {
            if (kept.push([type, values.map((value) => (value instanceof Error ? value.stack ?? value.message
                                                                                : String(value))).join(" ")]) > 100)
                kept.shift();
            return write.apply(this, values);
        };
    }
}

// The expression's value, with the console's lines since the last call.
async function evaluate(session, expression) {
    const script = `const done = arguments[arguments.length - 1];
        (${keepTheConsole})();
        const lines = () => window.bramblecotConsole.splice(0);
        (async () => JSON.stringify({value: await (${expression}), lines: lines()}))().then(done,
            (error) => done(JSON.stringify({error: String(error?.stack ?? error), lines: lines()})));`;
    let answer;
    try {
        answer = JSON.parse(await session("POST", "/execute/async", {script, args: []}));
    } catch (error) {
        throw new Error(`the context went: ${error.message}`);
    }
    const value = answer.error === undefined ? {result: {value: answer.value}} : {exceptionDetails: {text: answer.error}};
    return {answer: value, lines: answer.lines ?? []};
}

// The first finger as the mouse's left button.
async function asMouse(session, mouse, {type, touchPoints}) {
    const actions = [];
    const [point] = touchPoints;
    if (point)
        actions.push({type: "pointerMove", x: Math.round(point.x), y: Math.round(point.y), origin: "viewport"});
    if (type === "touchStart" && !mouse.down)
        actions.push({type: "pointerDown", button: 0});
    if ((type === "touchEnd" || type === "touchCancel") && mouse.down)
        actions.push({type: "pointerUp", button: 0});
    mouse.down = type === "touchStart" || (type === "touchMove" && mouse.down);
    if (actions.length) {
        await session("POST", "/actions", {actions: [{type: "pointer", id: "mouse", parameters: {pointerType: "mouse"},
                                                      actions}]});
    }
}
