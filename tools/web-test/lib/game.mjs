// A page of the game in the browser, and what the test does with it: its probes, its log, touches, pixels and sound.
import path from "node:path";
import {Failure, patience, say, until} from "./driver.mjs";
import {bidiClient} from "./firefox.mjs";

// ---- Listening -----------------------------------------------------------------------------------------------------

// Runs in every document of the page before its own scripts. Whatever reaches the output of an audio context goes to
// a meter as well, and so, apart, does each voice of the game, told by its buffers: the music is stereo, each sound
// mono; music that the browser decodes comes from a media element. The meters run on the audio thread and keep the loudest sample of every block, so that a short sound is not
// missed however slow the page's frames are. The page also keeps the longest audio buffer that it made.
function listenInThePage() {
    const listened = {contexts: [], peaks: {all: 0, music: 0, sounds: 0}, longestBuffer: 0};
    window.bramblecotListened = listened;
    // Headless, this browser lets a page's sound start by itself; a phone's browser does not. Here, as there, a context
    // starts held, and only a call made in answer to the player's touch, click or key lets it go.
    window.AudioContext = class extends AudioContext {
        constructor(...options) {
            super(...options);
            this.suspend();
        }

        resume() {
            return navigator.userActivation.isActive ? super.resume() : new Promise(() => {});
        }
    };
    const processor = `registerProcessor("meter", class extends AudioWorkletProcessor {
        peak = 0;
        blocks = 0;
        process([input]) {
            for (const channel of input)
                for (const sample of channel)
                    this.peak = Math.max(this.peak, Math.abs(sample));
            if (++this.blocks >= 16) {
                this.port.postMessage(this.peak);
                this.peak = this.blocks = 0;
            }
            return true;
        }
    });`;
    const processorUrl = URL.createObjectURL(new Blob([processor], {type: "text/javascript"}));
    const connect = AudioNode.prototype.connect;
    const meters = new Map(); // of each context, the node that gathers each kind of sound for its meter
    function meterOf(context, kind) {
        if (!meters.has(context)) {
            const gathering = {};
            meters.set(context, gathering);
            listened.contexts.push(context);
            const loaded = context.audioWorklet.addModule(processorUrl);
            for (const name of Object.keys(listened.peaks)) {
                gathering[name] = context.createGain();
                loaded.then(() => {
                    const meter = new AudioWorkletNode(context, "meter");
                    meter.port.onmessage = ({data}) => {
                        listened.peaks[name] = Math.max(listened.peaks[name], data);
                    };
                    connect.call(gathering[name], meter);
                    // Silent, and pulled by the output as any node that reaches it is.
                    connect.call(meter, context.destination);
                });
            }
        }
        return meters.get(context)[kind];
    }
    AudioNode.prototype.connect = function (target, ...rest) {
        const result = connect.call(this, target, ...rest);
        if (target instanceof AudioDestinationNode)
            connect.call(this, meterOf(this.context, "all"));
        else if (this instanceof AudioBufferSourceNode && this.buffer && target instanceof AudioNode)
            connect.call(target, meterOf(this.context, this.buffer.numberOfChannels === 2 ? "music" : "sounds"));
        else if (this instanceof MediaElementAudioSourceNode && target instanceof AudioNode)
            connect.call(target, meterOf(this.context, "music"));
        return result;
    };
    const createBuffer = BaseAudioContext.prototype.createBuffer;
    BaseAudioContext.prototype.createBuffer = function (...args) {
        const buffer = createBuffer.apply(this, args);
        listened.longestBuffer = Math.max(listened.longestBuffer, buffer.duration);
        return buffer;
    };
}

// Runs in every document of the page before its own scripts: the game's probes that change it, such as the one that
// gives items, are there only in a page marked so, which a player's page is not.
function markTheTestsPage() {
    window.bramblecotTestDriven = true;
}

// ---- A page of the game --------------------------------------------------------------------------------------------

export class Game {
    static last = null; // whose log a failure shows
    static keptShots = null; // a folder for what the player sees at the cases' moments, or null
    // A page whose own thread never comes back answers no call at all, which a slow page still does, however slowly
    // it draws: a call that has had no answer in this long fails, and so does every later call to the page.
    static answerWithin = patience;

    // What the page shows now, as a picture in Game.keptShots named after `moment`, where one is asked for.
    async keep(moment) {
        if (!Game.keptShots)
            return;
        const name = moment.toLowerCase().replace(/[^a-z0-9]+/g, "-").replace(/^-|-$/g, "");
        await this.page.screenshot({path: path.join(Game.keptShots, `${name}.png`)});
        say(`kept what the page shows ${moment} as ${name}.png`);
    }

    constructor(page, client, screen) {
        Game.last = this;
        this.page = page;
        this.client = client;
        this.screen = screen;
        this.log = [];
        this.lines = []; // of the console, each with its type: log, warn, error ...
        this.fingers = 0;
        this.frozen = null; // the failure, once the page has stopped answering
        this.lastProbe = null; // {question, answer, frame}: the last probe that the page answered
        page.on("console", (message) => {
            this.log.push(message.text());
            this.lines.push({type: message.type(), text: message.text()});
        });
        this.crashed = false;
        page.on("error", () => { this.crashed = true; });
        page.on("pageerror", (error) => this.log.push(`page error: ${error.message}`));
        page.on("framenavigated", (frame) => frame === page.mainFrame() && this.log.push(`opened ${frame.url()}`));
    }

    // With `before`, a function and its values, which runs in every document of the page before its own scripts.
    static async open(context, url, screen, before = null) {
        // Just after a page of the context was killed, the browser may refuse a new one for a moment.
        let page = null;
        for (let tries = 1; !page; tries++) {
            page = await context.newPage().catch(async (error) => {
                if (tries === 5 || !/session with given id not found/i.test(error.message))
                    throw error;
                say(`opening a page again after: ${error.message}`);
                await new Promise((resolve) => setTimeout(resolve, 1000));
                return null;
            });
        }
        const client = page.browser().protocol === "cdp" ? await page.createCDPSession() : bidiClient(page);
        const game = new Game(page, client, screen);
        await game.emulate(screen);
        await page.evaluateOnNewDocument(listenInThePage);
        await page.evaluateOnNewDocument(markTheTestsPage);
        if (before)
            await page.evaluateOnNewDocument(...before);
        await page.goto(url, {waitUntil: "load"});
        return game;
    }

    async emulate(screen) {
        this.screen = screen;
        await this.page.setViewport({...screen, isMobile: screen.mobile, hasTouch: screen.mobile,
                                     isLandscape: screen.width >= screen.height});
    }

    // Gives what the function gives in the page. Unlike puppeteer's own evaluation, this one counts as no touch of
    // the player's, so that only the test's touches can wake the page's sound.
    async evaluate(what, ...values) {
        const {result, exceptionDetails} = await this.answer("Runtime.evaluate", {
            expression: `(${what})(...${JSON.stringify(values)})`,
            awaitPromise: true,
            returnByValue: true,
            userGesture: false,
        });
        if (exceptionDetails)
            throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
        return result.value;
    }

    // The page's answer to a call of the protocol, within Game.answerWithin (above).
    async answer(method, params) {
        if (this.frozen)
            throw this.frozen;
        let timer = null;
        const silent = new Promise((resolve, reject) => {
            timer = setTimeout(() => {
                this.frozen = new Failure(`the page froze: it gave no answer to ${method} in ` +
                                          `${Game.answerWithin / 1000} s; ${this.lastWords()}`);
                reject(this.frozen);
            }, Game.answerWithin);
        });
        try {
            return await Promise.race([this.client.send(method, params), silent]);
        } finally {
            clearTimeout(timer);
        }
    }

    // Where a page that stopped answering was: its last answer to a probe, and its last lines.
    lastWords() {
        const last = this.lastProbe;
        const probed = !last ? "it had answered no probe"
                     : `its last answer was to the probe "${last.question}"` +
                       `${Number.isFinite(last.frame) ? `, at its frame ${last.frame}` : ""}: ` +
                       JSON.stringify(last.answer).slice(0, 300);
        return `${probed}; its last lines:\n  ${this.log.slice(-8).join("\n  ")}`;
    }

    // Nothing while the game has not started, or while the page is being replaced.
    async probe(question) {
        const answer = await this.evaluate((asked) => {
            return typeof Module !== "undefined" && Module.bramblecotProbe && Module.calledRun
                ? Module.bramblecotProbe(asked) : "";
        }, question).catch((error) => {
            if (error !== this.frozen && /context|navigat/i.test(error.message))
                return "";
            throw error;
        });
        // The scene comes as a bare name, the rest as JSON.
        const value = !answer ? null : /^[[{]/.test(answer) ? JSON.parse(answer) : answer;
        const frame = question === "frame" && value !== null ? Number(value) : this.lastProbe?.frame ?? NaN;
        this.lastProbe = {question, answer: value, frame};
        return value;
    }

    // The engine's frames so far; NaN while the game has not started.
    async frame() {
        const frame = await this.probe("frame").catch((error) => {
            if (error === this.frozen)
                throw error;
            return null;
        });
        return frame === null ? NaN : Number(frame);
    }

    // Waits on this game, in its own frames (driver.mjs).
    until(description, what, options = {}) {
        return until(description, what, {...options, game: this});
    }

    // What the game was doing, for a wait that failed after the given number of its frames: its scene and frame, the
    // world's clock, where the player stands and what it works on, and the page's last line.
    async doing(drawn) {
        const ask = (question) => this.probe(question).catch(() => null);
        const [scene, frame, clock, player] = [await ask("scene"), await ask("frame"), await ask("clock"),
                                               await ask("player")];
        const parts = [scene ? `in the scene ${scene}` : "with no game running", `at frame ${frame} (${drawn} drawn ` +
                       "in this wait)"];
        if (this.crashed)
            parts.push("its page crashed");
        if (clock)
            parts.push(`at tick ${clock.tick}${clock.paused ? ", paused" : ""}`);
        if (player) {
            parts.push(`the player at ${player.cell}${player.loading ? ", loading" : ""}`);
            if (player.worked?.seconds > 0)
                parts.push(`working the cell ${player.worked.cell} for ${player.worked.seconds.toFixed(2)} s`);
        }
        if (this.log.length)
            parts.push(`its last line "${this.log.at(-1)}"`);
        const shown = await this.shown().catch((error) => `the page could not say what it shows (${error.message})`);
        return `the game was ${parts.join(", ")}; ${shown}`;
    }

    // What the page shows, for a wait that failed: a page can draw frames and show nothing, with a drawing buffer of
    // no size, a context taken away, a page hidden or a cover or sheet over the game; or lay its controls out past
    // the screen that the test reads.
    async shown() {
        const page = await this.evaluate(() => {
            const canvas = document.getElementById("canvas");
            const box = canvas?.getBoundingClientRect();
            let context = null;
            try {
                context = canvas?.getContext("webgl2") ?? null;
            } catch {
                // Another kind of context, or none to be had: told as none.
            }
            const covers = [...document.querySelectorAll(".cover")].filter((cover) => !cover.hidden &&
                                                                              !cover.classList.contains("gone"));
            return {
                canvas: !canvas ? null : {buffer: [canvas.width, canvas.height], box: [box.width, box.height],
                                          inPage: canvas.isConnected, context: !context ? "none"
                                          : context.isContextLost() ? "lost"
                                          : `${context.drawingBufferWidth} x ${context.drawingBufferHeight}`},
                visibility: document.visibilityState, focus: document.hasFocus(), window: [innerWidth, innerHeight],
                ratio: devicePixelRatio, covers: covers.map((cover) => cover.id || cover.className),
            };
        });
        // A page whose browser stopped repainting it runs no frame of the game, whatever the game does; one that
        // repaints runs the game's loop each time, which may yet draw no frame of the game.
        const repaints = await this.evaluate(() => new Promise((resolve) => {
            let count = 0;
            const began = performance.now(), loops = window.Module?.bramblecotFramesBegun;
            const counted = () => (++count < 3 ? requestAnimationFrame(counted)
                                                : resolve({ms: performance.now() - began,
                                                           loops: window.Module?.bramblecotFramesBegun - loops}));
            requestAnimationFrame(counted);
            setTimeout(() => resolve(null), 3000);
        })).catch(() => undefined);
        const screen = await this.probe("screen").catch(() => null);
        const textures = await this.probe("textures").catch(() => null);
        const listed = await this.probe("controls").catch(() => null);
        const {canvas} = page;
        const parts = [
            !canvas ? "no canvas" : `the canvas's buffer ${canvas.buffer.join(" x ")} in a box of ` +
                                    `${canvas.box.map((v) => v.toFixed(2)).join(" x ")} CSS px` +
                                    `${canvas.inPage ? "" : ", out of the page"}, its context ${canvas.context}`,
            `the page ${page.visibility}${page.focus ? " with the focus" : ""} in a window of ` +
            `${page.window.join(" x ")} at a ratio of ${page.ratio}`,
            page.covers.length ? `covered by ${page.covers.join(", ")}` : "uncovered",
            repaints === null ? "no repaint of the page's in 3 s"
            : repaints === undefined ? "its repaints not told"
            : `3 repaints in ${Math.round(repaints.ms)} ms, with ${repaints.loops} turns of the game's loop`,
        ];
        if (screen)
            parts.push(`the game's screen ${screen.size.join(" x ")}`);
        if (textures)
            parts.push(`${textures.textures} textures on the device`);
        if (listed) {
            const onScreen = (await this.controls()).length;
            parts.push(`${listed.length} controls listed, ${onScreen} of them on the screen`);
        }
        return `the page showed ${parts.join(", ")}`;
    }

    said(text) {
        return this.log.some((line) => line.includes(text));
    }

    // Two of the page's frames, so that what was sent has reached the game.
    async frames() {
        await this.evaluate(() => new Promise((resolve) => {
            requestAnimationFrame(() => requestAnimationFrame(resolve));
        }));
    }

    // The game's drawn pixels to a CSS pixel, as its page draws them: a page that tells none draws the screen's own.
    async drawnRatio() {
        return this.evaluate(() => window.Module?.drawnPixelRatio?.() ?? devicePixelRatio);
    }

    // The controls on the screen by name and their parents' names, each with its middle in CSS pixels and its size.
    async controls() {
        const ratio = await this.drawnRatio();
        return ((await this.probe("controls")) ?? []).map(({name, parent, rect: [x, y, width, height]}) => ({
            name: name.replace(/\(Clone\)$/, ""),
            parent: parent?.replace(/\(Clone\)$/, ""),
            x: (x + width / 2) / ratio,
            y: (y + height / 2) / ratio,
            width: width / ratio,
            height: height / ratio,
        })).filter((control) => control.x >= 0 && control.y >= 0 && control.x <= this.screen.width &&
                                control.y <= this.screen.height);
    }

    async control(name) {
        return (await this.controls()).findLast((control) => control.name === name) ?? null;
    }

    // The protocol takes an end only while fingers are down. A `timestamp`, in seconds since 1970, is when the finger
    // did it, whenever the page takes it.
    async touch(type, points, timestamp = undefined) {
        if (type === "touchEnd" && !this.fingers)
            return;
        this.fingers = type === "touchEnd" || type === "touchCancel" ? 0 : points.length;
        await this.answer("Input.dispatchTouchEvent", {
            type,
            touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
            ...(timestamp === undefined ? {} : {timestamp}),
        });
    }

    async tap(x, y) {
        await this.touch("touchStart", [[x, y, 0]]);
        await this.frames();
        await this.touch("touchEnd", []);
        await this.frames();
    }

    // Taps the named control, once it is on the screen.
    async tapControl(name) {
        const control = await this.until(`${name} showing`, () => this.control(name));
        await this.tap(control.x, control.y);
    }

    // Taps the named control until the game shows that it took the tap.
    async press(name, done, description = `tapping ${name}`) {
        return this.until(description, done, {act: () => this.tapControl(name)});
    }

    async reload() {
        await this.page.reload({waitUntil: "load"});
    }

    async scene() {
        return this.probe("scene");
    }

    // What the screen shows, with the share of its pixels that differ from the most common colour.
    async pixels(region = null) {
        const shot = await this.page.screenshot({encoding: "base64", captureBeyondViewport: false});
        return this.evaluate(async (data, box) => {
            const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
            const image = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
            const ratio = image.width / innerWidth;
            const [x, y, width, height] = box ? box.map((v) => Math.round(v * ratio))
                                              : [0, 0, image.width, image.height];
            const canvas = new OffscreenCanvas(Math.max(1, width), Math.max(1, height));
            // Read on the processor: a canvas of the GPU's would leave its buffers in the browser's GPU process, which the
            // memory bench counts as the game's.
            const context = canvas.getContext("2d", {willReadFrequently: true});
            context.drawImage(image, -x, -y);
            const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
            const counts = new Map();
            for (let i = 0; i < pixels.length; i += 4) {
                const colour = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
                counts.set(colour, (counts.get(colour) ?? 0) + 1);
            }
            const total = pixels.length / 4;
            return {colours: counts.size, varied: 1 - Math.max(...counts.values()) / total};
        }, shot, region);
    }

    // The states of the page's audio contexts, and the loudest sample that each meter has seen since the last look.
    async listen() {
        return this.evaluate(() => {
            const listened = window.bramblecotListened;
            const heard = {states: listened.contexts.map((context) => context.state), peaks: {...listened.peaks},
                           longestBuffer: listened.longestBuffer};
            for (const kind of Object.keys(listened.peaks))
                listened.peaks[kind] = 0;
            return heard;
        });
    }

    async close() {
        await this.page.close().catch(() => {});
    }
}
