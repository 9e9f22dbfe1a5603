// Plays the browser version in headless Chromium as a phone would: by touch alone, on an emulated phone screen, from
// a plain static server and from one that makes the page cross-origin isolated, with the back gesture, a hidden
// page, no network and a new build. It reads the game through its probes
// (Module.bramblecotProbe), its log, its pixels and its sound, and waits for each of them rather than for a time, so
// that a slow machine only makes the run longer.
//
//   node play.mjs SITE                    the test
//   node play.mjs SITE --screenshots DIR  the menu, a world by day and by night, the inventory and the map, on a
//                                         phone and at 1280 x 720, for looking at
import {createHash} from "node:crypto";
import {mkdtempSync, mkdirSync, readFileSync, rmSync, statSync, writeFileSync} from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const site = path.resolve(process.argv[2] ?? "build/web");
const shotsAt = process.argv[3] === "--screenshots" ? path.resolve(process.argv[4] ?? "build/web-shots") : null;
const phone = {width: 844, height: 390, deviceScaleFactor: 3, mobile: true};
const desktop = {width: 1280, height: 720, deviceScaleFactor: 1, mobile: false};
const patience = 120_000; // for anything the game should do by itself, however slow the machine

const started = Date.now();
function say(text) {
    console.log(`web test ${((Date.now() - started) / 1000).toFixed(0).padStart(4)} s: ${text}`);
}

class Failure extends Error {}

// ---- Serving -------------------------------------------------------------------------------------------------------

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
    ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
    ".data": "application/octet-stream",
};

// A plain static server of the site on this machine, on a free port; isolated, it sends the two headers that let
// the page share memory with workers. While it is down, it drops every request, as a phone with no network would
// see it; and it serves the files of another build where it is given one (secondBuild).
function serve(isolated) {
    const server = http.createServer((request, response) => {
        if (server.down) {
            request.socket.destroy();
            return;
        }
        const name = decodeURIComponent(new URL(request.url, "http://here").pathname).replace(/\/$/, "/index.html");
        const file = path.join(site, path.normalize(name));
        let body;
        try {
            if (!file.startsWith(site + path.sep) || !statSync(file).isFile())
                throw new Error("not a file");
            body = server.build?.get(path.relative(site, file)) ?? readFileSync(file);
        } catch {
            response.writeHead(404).end();
            return;
        }
        const headers = {"Content-Type": types[path.extname(file)] ?? "application/octet-stream",
                         "Content-Length": body.length};
        if (isolated) {
            headers["Cross-Origin-Opener-Policy"] = "same-origin";
            headers["Cross-Origin-Embedder-Policy"] = "require-corp";
        }
        response.writeHead(200, headers).end(body);
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
        server.address_ = `http://127.0.0.1:${server.address().port}/`;
        resolve(server);
    }));
}

// ---- Waiting -------------------------------------------------------------------------------------------------------

// Polls what() until it gives something truthy, and gives that. Calls act() first and then again after a while, for
// an action that the game may miss while a window is still moving in. With the game given, the while is `frames` of
// the game's own frames, so that a slow machine does not repeat an action that the game is still carrying out; `every`
// ms stand in until the game counts its frames.
async function until(description, what, {act = null, limit = patience, every = 4000, game = null, frames = 240} = {}) {
    const deadline = Date.now() + limit;
    let acted = null; // {frame} or {time} of the last act
    for (;;) {
        if (act) {
            const frame = game ? Number(await game.probe("frame")) : NaN;
            const due = acted === null ||
                        (Number.isFinite(frame) && acted.frame !== undefined ? frame - acted.frame >= frames
                                                                             : Date.now() - acted.time >= every);
            if (due) {
                await act();
                acted = Number.isFinite(frame) ? {frame} : {time: Date.now()};
            }
        }
        const value = await what();
        if (value)
            return value;
        if (Date.now() > deadline)
            throw new Failure(`${description} did not happen within ${limit / 1000} s`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// ---- Listening -----------------------------------------------------------------------------------------------------

// Runs in every document of the page before its own scripts. Whatever reaches the output of an audio context goes to
// a meter as well, and so, apart, does each voice of the game, told by its buffers: the music is stereo, each sound
// mono. The meters run on the audio thread and keep the loudest sample of every block, so that a short sound is not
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
        return result;
    };
    const createBuffer = BaseAudioContext.prototype.createBuffer;
    BaseAudioContext.prototype.createBuffer = function (...args) {
        const buffer = createBuffer.apply(this, args);
        listened.longestBuffer = Math.max(listened.longestBuffer, buffer.duration);
        return buffer;
    };
}

// ---- A page of the game --------------------------------------------------------------------------------------------

let lastGame = null; // whose log a failure shows

class Game {
    constructor(page, client, screen) {
        lastGame = this;
        this.page = page;
        this.client = client;
        this.screen = screen;
        this.log = [];
        this.fingers = 0;
        page.on("console", (message) => this.log.push(message.text()));
        this.crashed = false;
        page.on("error", () => { this.crashed = true; });
        page.on("pageerror", (error) => this.log.push(`page error: ${error.message}`));
        page.on("framenavigated", (frame) => frame === page.mainFrame() && this.log.push(`opened ${frame.url()}`));
    }

    static async open(context, url, screen) {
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
        const client = await page.createCDPSession();
        const game = new Game(page, client, screen);
        await game.emulate(screen);
        await page.evaluateOnNewDocument(listenInThePage);
        await page.goto(url, {waitUntil: "load"});
        return game;
    }

    async emulate(screen) {
        this.screen = screen;
        await this.page.setViewport({...screen, isMobile: screen.mobile, hasTouch: screen.mobile,
                                     isLandscape: true});
    }

    // Gives what the function gives in the page. Unlike puppeteer's own evaluation, this one counts as no touch of
    // the player's, so that only the test's touches can wake the page's sound.
    async evaluate(what, ...values) {
        const {result, exceptionDetails} = await this.client.send("Runtime.evaluate", {
            expression: `(${what})(...${JSON.stringify(values)})`,
            awaitPromise: true,
            returnByValue: true,
            userGesture: false,
        });
        if (exceptionDetails)
            throw new Error(exceptionDetails.exception?.description ?? exceptionDetails.text);
        return result.value;
    }

    // Nothing while the game has not started, or while the page is being replaced.
    async probe(question) {
        const answer = await this.evaluate((asked) => {
            return typeof Module !== "undefined" && Module.bramblecotProbe && Module.calledRun
                ? Module.bramblecotProbe(asked) : "";
        }, question).catch((error) => {
            if (/context|navigat/i.test(error.message))
                return "";
            throw error;
        });
        // The scene comes as a bare name, the rest as JSON.
        if (!answer)
            return null;
        return /^[[{]/.test(answer) ? JSON.parse(answer) : answer;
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

    // The controls on the screen by name, each with its middle in CSS pixels and its size.
    async controls() {
        const ratio = this.screen.deviceScaleFactor;
        return ((await this.probe("controls")) ?? []).map(({name, rect: [x, y, width, height]}) => ({
            name: name.replace(/\(Clone\)$/, ""),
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

    // The protocol takes an end only while fingers are down.
    async touch(type, points) {
        if (type === "touchEnd" && !this.fingers)
            return;
        this.fingers = type === "touchEnd" || type === "touchCancel" ? 0 : points.length;
        await this.client.send("Input.dispatchTouchEvent", {
            type,
            touchPoints: points.map(([x, y, id]) => ({x, y, id, radiusX: 4, radiusY: 4, force: 1})),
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
        const control = await until(`${name} showing`, () => this.control(name));
        await this.tap(control.x, control.y);
    }

    // Taps the named control until the game shows that it took the tap.
    async press(name, done, description = `tapping ${name}`) {
        return until(description, done, {act: () => this.tapControl(name), game: this});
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
            const context = canvas.getContext("2d");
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

// ---- The game's steps ----------------------------------------------------------------------------------------------

async function menuShown(game) {
    await until("the menu", async () => (await game.scene()) === "Menu" && (await game.control("PlayButton")));
    // The menu is drawn: a picture of many colours, with the Play button standing out from what is around it.
    const play = await game.control("PlayButton");
    await until("the menu's pixels", async () => {
        const whole = await game.pixels();
        const button = await game.pixels([play.x - play.width / 2, play.y - play.height / 2, play.width, play.height]);
        return whole.colours > 300 && whole.varied > 0.2 && button.colours > 20 && button.varied > 0.2;
    });
}

async function walk(game) {
    const stick = await until("the left joystick", () => game.control("MovementJoystick"));
    // The stick takes a finger anywhere in its corner. A finger that lands while the world is still fading in goes
    // nowhere, so it is lifted and put down again until the player walks; then it holds for two seconds.
    const x = stick.x - stick.width / 4, y = stick.y + stick.height / 6;
    let before = null, pushedAt = 0;
    const push = async () => {
        await game.touch("touchEnd", []);
        before = await until("the player in play", () => game.probe("player"));
        await game.touch("touchStart", [[x, y, 1]]);
        await game.frames();
        for (let step = 1; step <= 4; step++) {
            await game.touch("touchMove", [[x + step * 12, y, 1]]);
            await game.frames();
        }
        pushedAt = Date.now();
    };
    let moved = false;
    await until("walking for two seconds", async () => {
        const now = await game.probe("player");
        moved ||= now && Math.abs(now.position[0] - before.position[0]) > 1;
        return moved && Date.now() - pushedAt >= 2000;
    }, {act: async () => moved || await push(), game, frames: 300});
    await game.touch("touchEnd", []);
    const after = await game.probe("player");
    say(`walked from ${before.position.map((v) => v.toFixed(1))} to ${after.position.map((v) => v.toFixed(1))}`);
}

// Ground that the first pickaxe digs: dirt, the three grasses and stone (src/catalogue/ids/ItemId.h).
const ground = new Set([1, 2, 3, 4, 5]);

// Holds a finger on a block of ground beside or below the player, once the player stands still, until it is gone.
// Gives the cell.
async function dig(game, limit = patience) {
    // Still, and the camera too, which follows the player a little behind: three looks alike in a row.
    let player = null, alike = 0;
    await until("the player standing still", async () => {
        const [last, now] = [player, await game.probe("player")];
        player = now;
        const same = last && now && [0, 1].every((i) => Math.abs(now.position[i] - last.position[i]) < 0.01 &&
                                                        Math.abs(now.cellScreen[i] - last.cellScreen[i]) < 0.5);
        alike = same ? alike + 1 : 0;
        return alike >= 3;
    }, {limit});
    const [px, py] = player.cell;
    let target = null;
    for (let dy = 0; dy >= -3 && !target; dy--) {
        for (const dx of [1, -1, 2, -2, 0]) {
            const tile = await game.probe(`tile ${px + dx} ${py + dy}`);
            if (tile && ground.has(tile.tile)) {
                target = {cell: [px + dx, py + dy], tile: tile.tile, dx, dy};
                break;
            }
        }
    }
    if (!target)
        throw new Failure(`no ground beside the player at ${player.cell}`);
    const ratio = game.screen.deviceScaleFactor;
    const x = (player.cellScreen[0] + target.dx * player.cellSize) / ratio;
    const y = (player.cellScreen[1] - target.dy * player.cellSize) / ratio;
    // As with the stick, a finger that lands while the world fades in is lifted and put down again: when, a second of
    // the game's after it landed, the game is not working that block.
    let touchedAt = null;
    await until(`digging the block ${target.tile} at ${target.cell}`, async () => {
        if ((await game.probe(`tile ${target.cell[0]} ${target.cell[1]}`))?.tile === 0)
            return true;
        const frame = Number(await game.probe("frame"));
        if (!Number.isFinite(frame))
            return false;
        const worked = (await game.probe("player"))?.worked;
        const working = worked?.seconds > 0 && worked.cell.every((v, i) => v === target.cell[i]);
        if (touchedAt === null || (!working && frame - touchedAt >= 60)) {
            await game.touch("touchEnd", []);
            await game.frames();
            await game.touch("touchStart", [[x, y, 2]]);
            touchedAt = frame;
        }
        return false;
    }, {limit});
    await game.touch("touchEnd", []);
    say(`dug the block ${target.tile} at ${target.cell}`);
    return target.cell;
}

async function openAndCloseBackpack(game) {
    await game.press("BackpackButton", () => game.control("BackpackToggle"), "opening the backpack");
    const close = (await game.controls()).filter((control) => control.name === "CloseButton").at(-1);
    if (!close)
        throw new Failure("the backpack has no close button");
    await until("closing the backpack", async () => !(await game.control("BackpackToggle")),
                {act: () => game.tap(close.x, close.y), game});
}

// Leaves the world for the menu by its pause button, which saves it. Gives how long that took from the tap.
async function leaveWorld(game) {
    await game.press("OptionsButton", () => game.control("ExitButton"), "pausing");
    const tapped = Date.now();
    await game.press("ExitButton", async () => (await game.scene()) === "Menu", "leaving the world");
    return Date.now() - tapped;
}

// From the menu into a listed world with a listed player. Both must be listed as soon as the menu shows: a save
// that does not read is left out of the list.
async function enterListed(game, player, world) {
    await menuShown(game);
    const saves = await until("the list of saves", () => game.probe("saves"));
    if (!saves.players.includes(player) || !saves.worlds.includes(world))
        throw new Failure(`the menu lists ${JSON.stringify(saves)}, without ${player} or ${world}`);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await tapBanner(game, player, () => game.control("CreateWorldButton"));
    await tapBanner(game, world, async () => (await game.probe("player"))?.name === player);
    return saves;
}

// A banner of the save lists, whose buttons come in the order of the probe's list.
async function tapBanner(game, name, done) {
    await until(`choosing ${name}`, done, {
        game,
        act: async () => {
            const kind = (await game.control("CreateWorldButton")) ? "worlds" : "players";
            const buttons = (await game.controls()).filter(
                (control) => control.name === (kind === "worlds" ? "WorldButton" : "PlayerButton"));
            const index = (await game.probe("saves"))[kind].indexOf(name);
            if (index >= 0 && buttons[index])
                await game.tap(buttons[index].x, buttons[index].y);
        },
    });
}

// The first visit: a player and a world made by touch and typing, walked in, dug in, the backpack opened and closed,
// and everything there again after a reload.
async function firstVisit(browser, url, isolated) {
    const context = await browser.createBrowserContext();
    const game = await Game.open(context, url, phone);
        await menuShown(game);
        say("the menu shows");
        await seedSettings(game);
        await game.page.reload({waitUntil: "load"});
        await menuShown(game);

        const playerName = isolated ? "Ğülşen" : "Tamsin Thorn";
        const worldName = isolated ? "Fjällby" : "Hollowmere";
        await openPlayersHearingSound(game);
        await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
        await hearSound(game, "sounds", "a sound on a tap");
        await type(game, playerName);
        await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
        await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
        await type(game, worldName);
        await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
        const player = await until("the new player in play", () => game.probe("player"));
        if (player.name !== playerName)
            throw new Failure(`the player is called "${player.name}" rather than "${playerName}"`);
        say(`${playerName} is in ${worldName}`);

        await walk(game);
        const dug = await dig(game);
        await openAndCloseBackpack(game);
        say("the backpack opened and closed");
        const leaving = await leaveWorld(game);
        say(`left the world for the menu in ${leaving} ms`);

        await game.page.reload({waitUntil: "load"});
        await enterListed(game, playerName, worldName);
        const tile = await until("the dug cell", () => game.probe(`tile ${dug[0]} ${dug[1]}`));
        if (tile.tile !== 0)
            throw new Failure(`the dug cell at ${dug} holds ${tile.tile} again after a reload`);
        say("after a reload, the player, the world and the dug cell are there");

        // The page never scrolls or zooms, so the game can always keep a touch to itself.
        const uncancellable = game.log.find((line) => /cancel .* event with cancelable=false/.test(line));
        if (uncancellable)
            throw new Failure(`a touch came while the page scrolled: ${uncancellable}`);

        const threads = "The workers run on threads of their own";
        if (isolated && !game.said(threads))
            throw new Failure(`the isolated page did not say "${threads}"`);
        if (!isolated && game.said(threads))
            throw new Failure("the plain page claims threads");
        return {context, game, playerName, worldName, leaving};
}

// Anything quieter, sixty decibels under the loudest sample, is taken for silence.
const audible = 1 / 1000;

// Until the meter of the kind of sound hears it, with the page's sound running.
async function hearSound(game, kind, description) {
    let heard = false, loud = false, last = null;
    await until(description, async () => {
        last = await game.listen();
        heard ||= last.peaks[kind] > audible;
        loud ||= last.peaks.all > audible;
        return heard && loud && last.states.length && last.states.every((state) => state === "running");
    }).catch((error) => {
        throw new Failure(`${error.message}: the sound is ${last.states.join(", ")}, ${heard ? "with" : "without"} ` +
                          `${kind}, and ${loud ? "" : "nothing "}heard at its output`);
    });
}

// Browsers keep a page silent until its first touch. The page has its sound then, held back; the first tap wakes it,
// and the menu's music comes out. The music is streamed: the page never holds more than a few seconds of it.
async function openPlayersHearingSound(game) {
    const {states} = await game.listen();
    if (!states.length)
        throw new Failure("the page has no sound");
    if (states.includes("running"))
        throw new Failure("the page's sound runs before any touch, so the test cannot tell what wakes it");
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await hearSound(game, "music", "music on the menu after the first touch");
    const {longestBuffer} = await game.listen();
    if (longestBuffer > 6)
        throw new Failure(`the page decoded ${longestBuffer.toFixed(1)} s of sound at once, rather than streaming it`);
    say(`music on the menu after the first tap, in buffers of at most ${longestBuffer.toFixed(2)} s`);
}

// A tap on the name field brings up the keyboard, whose field the page puts in focus; what is typed there replaces
// the suggested name.
async function type(game, text) {
    await until("the keyboard's field in focus", async () => game.evaluate(
        () => document.activeElement?.tagName === "INPUT"), {act: () => game.tapControl("InputField"), game});
    await game.client.send("Input.insertText", {text});
    await game.frames();
}

// No rating window and no first-time tutorial, so that Play leads to the lists of players and worlds; and the
// analytics log on, which tells what the game has seen.
async function seedSettings(game) {
    await game.evaluate(() => new Promise((resolve, reject) => {
        const file = "/saves/settings.ini";
        const old = Module.FS.analyzePath(file).exists ? Module.FS.readFile(file, {encoding: "utf8"}) : "";
        Module.FS.writeFile(file, `${old}${old && !old.endsWith("\n") ? "\n" : ""}RateUsVoted=1\nFirstTime=0\n`);
        Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }));
}

// Kills the page while the game writes its save, again and again; each time, what the menu lists still loads.
async function kills(browser, context, url, playerName, worldName, leaving, times) {
    const browserSession = await browser.target().createCDPSession();
    for (let round = 0; round < times; round++) {
        const game = await Game.open(context, url, phone);
        await enterListed(game, playerName, worldName);
        // Something to save; a player with no block in reach saves as well.
        await dig(game, 20_000).catch((error) => say(`no block dug: ${error.message}`));
        // Leaving writes the world and the player, and the page then stores them; the kills come at moments spread
        // over half again as long as leaving took in the first visit.
        await game.press("OptionsButton", () => game.control("ExitButton"), "pausing");
        const exit = await game.control("ExitButton");
        await game.tap(exit.x, exit.y);
        await new Promise((resolve) => setTimeout(resolve, (1.5 * leaving * round) / (times - 1)));
        // Half the times the renderer crashes, and half the times the tab is closed, as a phone's browser does to
        // a hidden one; a crashed tab is closed after it.
        const target = game.page.target()._targetId;
        if (round % 2 === 0) {
            // The call never answers: its page is gone first.
            game.client.send("Page.crash").catch(() => {});
            await until("the renderer crashing", () => game.crashed);
        }
        await browserSession.send("Target.closeTarget", {targetId: target}).catch(() => {});
        say(`killed the page ${round + 1} of ${times} times while it saved`);
    }
    // Every listed player enters the world, and every listed world takes the player.
    const game = await Game.open(context, url, phone);
    const listed = await enterListed(game, playerName, worldName);
    await game.close();
    const pairs = [...listed.players.map((player) => [player, worldName]),
                   ...listed.worlds.map((world) => [playerName, world])];
    for (const [player, world] of pairs.filter(([player, world]) => player !== playerName || world !== worldName)) {
        const other = await Game.open(context, url, phone);
        await enterListed(other, player, world);
        await other.close();
    }
    say(`after ${times} kills, the menu lists ${JSON.stringify(listed)}, and each of them loads`);
}

// ---- The page's life on a phone -----------------------------------------------------------------------------------

// The back button or gesture, as the browser's own: a step back through the page's history.
async function goBack(game) {
    const {currentIndex, entries} = await game.client.send("Page.getNavigationHistory");
    if (currentIndex === 0)
        throw new Failure("the page has no history to go back through");
    await game.client.send("Page.navigateToHistoryEntry", {entryId: entries[currentIndex - 1].id});
}

// Hidden, as when the phone switches to another app, the world stands still, falls silent and is saved, so that the
// browser may close the page unasked; shown again, it goes on. Before that, the back gesture closes a window.
async function hideAndKill(context, url, playerName, worldName) {
    const game = await Game.open(context, url, phone);
    await enterListed(game, playerName, worldName);
    const dug = await dig(game);
    await game.press("BackpackButton", () => game.control("BackpackToggle"), "opening the backpack");
    await game.evaluate(() => { window.bramblecotBeforeBack = true; });
    await goBack(game);
    await until("the back gesture closing the backpack", async () => !(await game.control("BackpackToggle")));
    if (!await game.evaluate(() => window.bramblecotBeforeBack === true))
        throw new Failure("the back gesture left the page");

    const other = await context.newPage();
    await other.bringToFront();
    await until("the page hidden", () => game.evaluate(() => document.visibilityState === "hidden"));
    await until("the world saved as the page was hidden", () => game.said("The world is saved while the page is hidden"));
    const still = await until("the world standing still", async () => {
        const clock = await game.probe("clock");
        return clock?.paused && clock;
    });
    const later = await until("frames of the hidden page", async () => {
        const clock = await game.probe("clock");
        return clock.frame >= still.frame + 3 && clock;
    });
    if (later.tick !== still.tick)
        throw new Failure(`the hidden world went on from tick ${still.tick} to ${later.tick}`);
    if ((await game.listen()).states.includes("running"))
        throw new Failure("the hidden page still plays its sound");
    await until("the saves stored", () => game.evaluate(
        () => Module.FS.lookupPath("/saves").node.mount.idbPersistState === 0));

    await game.page.bringToFront();
    await until("the world going on once shown", async () => {
        const clock = await game.probe("clock");
        return !clock.paused && clock.tick > still.tick;
    });
    game.client.send("Page.crash").catch(() => {});
    await until("the renderer crashing", () => game.crashed);
    await game.close();
    await other.close();
    const again = await Game.open(context, url, phone);
    await enterListed(again, playerName, worldName);
    const tile = await until("the dug cell", () => again.probe(`tile ${dug[0]} ${dug[1]}`));
    if (tile.tile !== 0)
        throw new Failure(`the dug cell at ${dug} holds ${tile.tile} again after the hidden page was killed`);
    await again.close();
    say("the back gesture closed the backpack; hidden, the world stood still, silent, and was saved before a kill");
}

const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The identity of the build in the site, as its assembly writes it into the worker.
function buildOf(worker) {
    return worker.toString().match(/const build = "(\w+)"/)[1];
}

// The site as its next build would be: the page, its script and the game's script each end in a line of their own,
// and the worker carries a new identity and their hashes, as the assembly writes them. Half-way through being put on
// a host, it has the new worker beside the old files.
function secondBuild({halfWay = false} = {}) {
    const read = (name) => readFileSync(path.join(site, name));
    const changed = new Map([
        ["index.html", "<!-- the second build -->\n"],
        ["page.js", "\nvar bramblecotSecondBuild = true;\n"],
        ["bramblecot.js", "\nModule.bramblecotSecondBuild = true;\n"],
    ].map(([name, line]) => [name, Buffer.concat([read(name), Buffer.from(line)])]));
    const old = read("service-worker.js").toString();
    let worker = old.replace(`"${buildOf(old)}"`, `"${buildOf(old)}_second"`);
    for (const [name, body] of changed)
        worker = worker.replace(sha256(read(name)), sha256(body));
    return new Map([...(halfWay ? [] : changed), ["service-worker.js", Buffer.from(worker)]]);
}

async function keptBuilds(game) {
    return game.evaluate(async () => (await caches.keys()).filter((name) => name.startsWith("bramblecot-")).sort());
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
async function offlineAndNewBuild(browser, server) {
    const context = await browser.createBrowserContext();
    const first = `bramblecot-${buildOf(readFileSync(path.join(site, "service-worker.js")))}`;
    let game = await Game.open(context, server.address_, phone);
    await menuShown(game);
    await seedSettings(game);
    await until("the game kept for playing offline", async () => (await keptBuilds(game)).join() === first &&
        await game.evaluate(async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated"));
    server.down = true;
    await game.page.reload({waitUntil: "load"});
    await menuShown(game);
    say("with no network, the page started from the files it kept");

    server.down = false;
    server.build = secondBuild({halfWay: true});
    const halfWay = await lookForNewBuild(game);
    if (halfWay === "installed" || (await keptBuilds(game)).join() !== first)
        throw new Failure(`a new build was kept with old files in it (${halfWay})`);
    server.build = secondBuild();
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
    await until("the back gesture kept", () => game.evaluate(() => history.state?.bramblecot === "game"));
    await goBack(game);
    await until("the back gesture closing the players", async () => (await game.control("PlayButton")) &&
                                                               !(await game.control("CreateCharacterButton")));
    await goBack(game);
    await until("the back gesture asking to leave", () => game.control("YesButton"));
    await game.tapControl("YesButton");
    await until("the game saying it has quit", () => game.evaluate(() => !document.getElementById("message").hidden));
    await goBack(game);
    await until("the back gesture leaving the page", () => game.page.url() === "about:blank");
    say("the back gesture closed the players, asked to leave, and after that left the page");
    await context.close();
}

// ---- Screenshots ---------------------------------------------------------------------------------------------------

async function screenshots(browser, url) {
    mkdirSync(shotsAt, {recursive: true});
    const context = await browser.createBrowserContext();
    const game = await Game.open(context, url, phone);
    await menuShown(game);
    await seedSettings(game);
    await game.page.reload({waitUntil: "load"});
    await menuShown(game);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    await type(game, "Tamsin Thorn");
    await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, "Hollowmere");
    await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
    await leaveWorld(game);

    const small = [];
    for (const [label, screen] of [["phone", phone], ["1280x720", desktop]]) {
        await game.emulate(screen);
        await game.page.reload({waitUntil: "load"});
        await menuShown(game);
        await shoot(game, `${label}-menu`, small);
        for (const time of ["day", "night"]) {
            await setTime(game, time);
            await enterListed(game, "Tamsin Thorn", "Hollowmere");
            await until("the world drawn", async () => (await game.probe("player"))?.loading === false &&
                        (await game.pixels()).colours > 300);
            await shoot(game, `${label}-${time}`, small);
            if (time === "day") {
                await game.press("BackpackButton", () => game.control("BackpackToggle"), "opening the backpack");
                await shoot(game, `${label}-inventory`, small);
                const close = (await game.controls()).filter((control) => control.name === "CloseButton").at(-1);
                await until("closing the backpack", async () => !(await game.control("BackpackToggle")),
                            {act: () => game.tap(close.x, close.y), game});
                await game.press("OptionsButton", () => game.control("MapButton"), "pausing");
                await game.press("MapButton", async () => !(await game.control("MapButton")), "opening the map");
                await shoot(game, `${label}-map`, small);
                await game.page.reload({waitUntil: "load"});
                await menuShown(game);
            } else {
                await leaveWorld(game);
            }
        }
    }
    for (const line of small)
        say(line);
    await context.close();
}

// Sets the clock of every saved world: noon or midnight. The clock follows the world's name in its file.
async function setTime(game, time) {
    await game.evaluate((tickOfDay) => new Promise((resolve, reject) => {
        const root = "/saves/save/bramblecot/WorldData";
        for (const folder of Module.FS.readdir(root).filter((name) => name.startsWith("$"))) {
            const file = `${root}/${folder}/WorldData`;
            const bytes = Module.FS.readFile(file);
            const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
            const at = 1 + 4 + 1 + 4 + 4 + view.getInt32(10) + 1 + 8;
            const clock = view.getBigInt64(at);
            view.setBigInt64(at, clock - clock % 24000n + BigInt(tickOfDay));
            Module.FS.writeFile(file, bytes);
        }
        Module.FS.syncfs(false, (error) => (error ? reject(error) : resolve()));
    }), time === "day" ? 6000 : 18000);
}

// A screenshot, with a line for each kind of control smaller than a finger (44 CSS pixels) or past the screen's
// edge: its name, how many of it there are, and the smallest.
async function shoot(game, name, notes) {
    await game.frames();
    await game.page.screenshot({path: path.join(shotsAt, `${name}.png`)});
    const small = new Map(), outside = new Set();
    for (const control of await game.controls()) {
        const left = control.x - control.width / 2, top = control.y - control.height / 2;
        if (Math.min(control.width, control.height) < 44) {
            const [count, least] = small.get(control.name) ?? [0, Infinity];
            small.set(control.name, [count + 1, Math.min(least, control.width, control.height)]);
        }
        if (left < -1 || top < -1 || left + control.width > game.screen.width + 1 ||
            top + control.height > game.screen.height + 1)
            outside.add(control.name);
    }
    for (const [control, [count, least]] of small)
        notes.push(`${name}: ${count} x ${control}, ${least.toFixed(0)} CSS pixels across`);
    for (const control of outside)
        notes.push(`${name}: ${control} reaches past the screen`);
    say(`took ${name}.png`);
}

// ---- The run -------------------------------------------------------------------------------------------------------

const profile = mkdtempSync(path.join(os.tmpdir(), "bramblecot-web-test-"));
const servers = [];
let browser = null;
let failed = false;
const deadline = setTimeout(() => {
    console.error("web test: the run took longer than 20 minutes");
    process.exit(1);
}, 20 * 60_000);
try {
    const plain = await serve(false);
    const isolated = await serve(true);
    servers.push(plain, isolated);
    browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        userDataDir: profile,
        protocolTimeout: 5 * 60_000,
        // A screen as large as the largest that the test emulates. Headless, the browser's own screen is 800 pixels
        // wide; once the page is in full screen, it would pass on a touch past that edge as one that nothing can
        // cancel, which no phone does.
        args: ["--screen-info={1280x720}",
               "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio",
               "--no-first-run", "--no-default-browser-check", "--disable-dev-shm-usage",
               ...(process.getuid?.() === 0 || process.env.CI ? ["--no-sandbox"] : [])],
    });
    say(`${await browser.version()} on ${plain.address_} and, isolated, ${isolated.address_}`);
    if (shotsAt) {
        await screenshots(browser, plain.address_);
    } else {
        const first = await firstVisit(browser, plain.address_, false);
        await first.game.close();
        await kills(browser, first.context, plain.address_, first.playerName, first.worldName, first.leaving, 20);
        await hideAndKill(first.context, plain.address_, first.playerName, first.worldName);
        await first.context.close();
        const kept = await serve(false);
        servers.push(kept);
        await offlineAndNewBuild(browser, kept);
        const again = await firstVisit(browser, isolated.address_, true);
        await again.context.close();
        say("passed");
    }
} catch (error) {
    failed = true;
    console.error(`web test: ${error instanceof Failure ? error.message : error.stack}`);
    if (lastGame) {
        console.error(`The page's last lines:\n  ${lastGame.log.slice(-30).join("\n  ")}`);
        const shot = path.resolve("build/web-test-failure.png");
        if (await lastGame.page.screenshot({path: shot}).then(() => true, () => false))
            console.error(`What it showed is in ${shot}`);
    }
} finally {
    clearTimeout(deadline);
    // Closed, and then killed, whatever state closing left it in: no browser outlives the test.
    const process_ = browser?.process();
    await browser?.close().catch((error) => console.error(`web test: closing the browser: ${error.message}`));
    if (process_ && process_.exitCode === null && process_.signalCode === null) {
        const ended = new Promise((resolve) => process_.once("exit", resolve));
        process_.kill("SIGKILL");
        await ended;
    }
    for (const server of servers)
        server.close();
    rmSync(profile, {recursive: true, force: true});
}
process.exit(failed ? 1 : 0);
