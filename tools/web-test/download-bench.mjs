// A phone's first visit over a slow line, for the web bench (bench.mjs): on a fresh profile, from a server of this
// machine that sends the site over an emulated line of 9 Mbit/s with 60 ms before each answer, shared by everything
// that the page and its workers download, compressing the program and the page's text as hosts do, and with the
// page's processor slowed 4 times by the browser:
//   - the bytes that came over the line before the menu takes a tap, and which files they were;
//   - the time from opening the page to a menu that takes a tap;
//   - a new player and world made as a player naming them would, the world's name entered 20 s after the menu shows,
//     to the world drawn and playable;
//   - Lighthouse's mobile audit of the same site: its performance score and the total blocking time.
import http from "node:http";
import {readFileSync, statSync} from "node:fs";
import {gzipSync} from "node:zlib";
import path from "node:path";
import {launch, phone} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {menuShown, type} from "./lib/steps.mjs";
import {worldDrawn} from "./lib/world.mjs";

const LineBytesPerSecond = 9e6 / 8;
const LatencyMs = 60;
const CpuSlowdown = 4;
const PieceBytes = 16384;
const WorldAfterMenuMs = 20_000;

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
    ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
    ".data": "application/octet-stream",
};

// What hosts of static sites send compressed to a browser that takes it (the program and the page's text); the data
// and the pictures go as they are.
const compressed = new Set([".html", ".js", ".css", ".wasm", ".json", ".webmanifest"]);

// The site over one line: each answer waits for the latency, and then its bytes take their turn on the line in pieces,
// so that two downloads at once share it. As a host does, it compresses what hosts compress. It counts what it sent of
// each file, and when.
function serveOverALine(site, {line = true} = {}) {
    let lineFreeAt = 0;
    const gzipped = new Map();
    const sent = []; // {name, bytes, at} for each piece, `at` in ms since the server started
    const started = Date.now();
    const server = http.createServer(async (request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://here").pathname).replace(/\/$/, "/index.html");
        const file = path.join(site, path.normalize(name));
        let body;
        try {
            if (!file.startsWith(site + path.sep) || !statSync(file).isFile())
                throw new Error("not a file");
            body = readFileSync(file);
        } catch {
            response.writeHead(404).end();
            return;
        }
        const headers = {"Content-Type": types[path.extname(file)] ?? "application/octet-stream"};
        if (compressed.has(path.extname(file)) && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "")) {
            if (!gzipped.has(file))
                gzipped.set(file, gzipSync(body));
            body = gzipped.get(file);
            headers["Content-Encoding"] = "gzip";
        }
        headers["Content-Length"] = body.length;
        if (line)
            await new Promise((resolve) => setTimeout(resolve, LatencyMs));
        response.writeHead(200, headers);
        for (let at = 0; at < body.length && !response.destroyed; at += PieceBytes) {
            const piece = body.subarray(at, at + PieceBytes);
            const now = Date.now();
            lineFreeAt = Math.max(lineFreeAt, now) + (line ? piece.length * 1000 / LineBytesPerSecond : 0);
            if (lineFreeAt > now)
                await new Promise((resolve) => setTimeout(resolve, lineFreeAt - now));
            if (!response.write(piece))
                await new Promise((resolve) => response.once("drain", resolve));
            sent.push({name: name.slice(1), bytes: piece.length, at: Date.now() - started});
        }
        response.end();
    });
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve({
        url: `http://127.0.0.1:${server.address().port}/`,
        since: () => Date.now() - started,
        sinceStart: (epochMs) => epochMs - started,
        // What was sent up to a moment, file by file, largest first.
        sentBy(moment) {
            const files = new Map();
            for (const piece of sent.filter((piece) => piece.at <= moment))
                files.set(piece.name, (files.get(piece.name) ?? 0) + piece.bytes);
            return [...files].sort((a, b) => b[1] - a[1]);
        },
        close: () => server.close(),
    })));
}

// The moment, in the machine's clock, of the first of the game's frames that draws the menu with the page's loading
// cover gone, read at the end of the game's own frame callback.
function watchForTheMenu() {
    const requestFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = (callback) => requestFrame.call(window, (time) => {
        callback(time);
        if (!window.benchMenuAt && window.Module?.bramblecotProbe?.("scene") === "Menu" &&
            document.getElementById("loading")?.classList.contains("gone"))
            window.benchMenuAt = performance.timeOrigin + performance.now();
    });
}

// A first visit goes through the player list, as the test's does: no first-time tutorial, no rating window. Written
// where the game reads it, before it does.
function skipTheTutorial() {
    let module;
    Object.defineProperty(window, "Module", {configurable: true, get: () => module, set(value) {
        module = value;
        const initialized = value.onRuntimeInitialized;
        value.onRuntimeInitialized = function () {
            value.FS.writeFile("/saves/settings.ini", "RateUsVoted=1\nFirstTime=0\n");
            initialized?.call(this);
        };
    }});
}

// From the menu to a world's name typed, as a player does it; the world is made when its name is entered.
async function nameAPlayerAndAWorld(game) {
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    await type(game, "Wren");
    await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, "Bramblemoor");
}

const megabytes = (bytes) => bytes / 1e6;
// The files' own sizes, as they would come from a host that compresses nothing.
const uncompressed = (site, files) => files.reduce((sum, [name]) => sum + statSync(path.join(site, name)).size, 0);
const listed = (files) => files.map(([name, bytes]) => `${name.replace(/\.\w{16}\./, ".")} ${megabytes(bytes).toFixed(2)}`)
    .join(", ");

async function firstVisitOverALine(site, load) {
    const server = await serveOverALine(site);
    const {browser, close} = await launch();
    const loadBefore = load();
    try {
        const context = await browser.createBrowserContext();
        const game = await Game.open(context, "about:blank", phone);
        await game.client.send("Emulation.setCPUThrottlingRate", {rate: CpuSlowdown});
        await game.page.evaluateOnNewDocument(skipTheTutorial);
        await game.page.evaluateOnNewDocument(watchForTheMenu);
        const opened = server.since();
        await game.page.goto(server.url, {waitUntil: "load", timeout: 0});
        await menuShown(game);
        const menuAt = server.sinceStart(await game.evaluate(() => window.benchMenuAt));
        const beforeMenu = server.sentBy(menuAt);

        await nameAPlayerAndAWorld(game);
        await new Promise((resolve) => setTimeout(resolve, Math.max(0, menuAt + WorldAfterMenuMs - server.since())));
        const made = server.since();
        const beforeWorld = server.sentBy(made);
        await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
        await game.until("the new player in play", () => game.probe("player"));
        await worldDrawn(game);
        const drawn = server.since();
        const whole = server.sentBy(Infinity);
        await context.close();
        const sum = (files) => files.reduce((total, [, bytes]) => total + bytes, 0);
        return {
            menuSeconds: (menuAt - opened) / 1000, beforeMenu, beforeMenuMB: megabytes(sum(beforeMenu)),
            beforeMenuFilesMB: megabytes(uncompressed(site, beforeMenu)),
            worldSeconds: (drawn - made) / 1000, beforeWorld, beforeWorldMB: megabytes(sum(beforeWorld)),
            wholeMB: megabytes(sum(whole)), load: `${loadBefore} / ${load()}`,
        };
    } finally {
        await close();
        server.close();
    }
}

// Lighthouse's own mobile preset (a slow 4G line and a processor slowed 4 times, both simulated), on a browser of its
// own with a fresh profile, from a plain server of this machine.
async function lighthouseOf(site, load) {
    const {default: lighthouse} = await import("lighthouse");
    const server = await serveOverALine(site, {line: false});
    const {browser, close} = await launch();
    const loadBefore = load();
    try {
        const port = Number(new URL(browser.wsEndpoint()).port);
        const result = await lighthouse(server.url, {port, output: "json", logLevel: "error",
                                                     onlyCategories: ["performance"]});
        const audits = result.lhr.audits;
        return {performance: result.lhr.categories.performance.score * 100,
                blockingMs: audits["total-blocking-time"].numericValue,
                interactiveS: audits.interactive.numericValue / 1000,
                contentfulPaintMs: audits["first-contentful-paint"].numericValue,
                weightMB: audits["total-byte-weight"].numericValue / 1e6, load: `${loadBefore} / ${load()}`,
                longTasks: (audits["long-tasks"].details?.items ?? []).map((task) =>
                    `${Math.round(task.startTime)}+${Math.round(task.duration)} ${task.url ?? ""}`.trim())};
    } finally {
        await close();
        server.close();
    }
}

// The rows of the bench's table.
export async function downloadFigures(site, load) {
    const visit = await firstVisitOverALine(path.resolve(site), load);
    const audit = await lighthouseOf(path.resolve(site), load);
    const line = "9 Mbit/s, 60 ms, processor slowed 4 times, 844 x 390 x 3";
    return [
        {figure: "a first visit's bytes before the menu takes a tap, MB", value: visit.beforeMenuMB, target: 8,
         detail: `${visit.beforeMenu.length} files, ${visit.beforeMenuFilesMB.toFixed(2)} MB as they are: ` +
                 listed(visit.beforeMenu), load: visit.load},
        {figure: "page opened to a menu that takes a tap, first visit, s", value: visit.menuSeconds, target: 10,
         detail: line, load: visit.load},
        {figure: "a new player and world made 20 s after the menu shows, to the world drawn, s",
         value: visit.worldSeconds, target: 10,
         detail: `${visit.beforeWorldMB.toFixed(1)} MB came before the world's name was entered ` +
                 `(${visit.beforeWorld.length} files), ${visit.wholeMB.toFixed(1)} MB in the whole visit; ${line}`,
         load: visit.load},
        {figure: "Lighthouse performance, mobile", value: audit.performance, target: 70, atLeast: true,
         detail: `interactive after ${audit.interactiveS.toFixed(1)} s, ${audit.weightMB.toFixed(1)} MB`,
         load: audit.load},
        {figure: "Lighthouse total blocking time, mobile, ms", value: audit.blockingMs, target: 200,
         detail: "Lighthouse 12.2.3, its mobile preset", load: audit.load},
    ];
}

// Pictures of a first visit over the line, for looking at: the menu while the rest of the data comes, the loading
// screen of a world entered at once, whose parts are still coming, and that world once it is drawn.
async function pictures(site, folder) {
    const server = await serveOverALine(site);
    const {browser, close} = await launch();
    try {
        const context = await browser.createBrowserContext();
        const game = await Game.open(context, "about:blank", phone);
        await game.client.send("Emulation.setCPUThrottlingRate", {rate: CpuSlowdown});
        await game.page.evaluateOnNewDocument(skipTheTutorial);
        await game.page.goto(server.url, {waitUntil: "load", timeout: 0});
        await menuShown(game);
        await game.page.screenshot({path: path.join(folder, "menu-while-the-rest-comes.png")});
        await nameAPlayerAndAWorld(game);
        await game.tapControl("EnterButton");
        await new Promise((resolve) => setTimeout(resolve, 3000));
        await game.page.screenshot({path: path.join(folder, "world-whose-files-are-coming.png")});
        await worldDrawn(game);
        await game.page.screenshot({path: path.join(folder, "world-drawn-while-the-rest-comes.png")});
        await context.close();
    } finally {
        await close();
        server.close();
    }
}

// By itself: node download-bench.mjs SITE [--pictures DIR | --lighthouse], the rows without the rest of the bench;
// --lighthouse runs only the audit, and lists the long tasks that it saw.
if (import.meta.url === `file://${process.argv[1]}`) {
    const site = path.resolve(process.argv[2] ?? "build/web");
    const at = process.argv.indexOf("--pictures");
    const load = () => readFileSync("/proc/loadavg", "utf8").split(" ")[0];
    if (at > 0) {
        await pictures(site, path.resolve(process.argv[at + 1]));
    } else if (process.argv.includes("--lighthouse")) {
        const audit = await lighthouseOf(site, load);
        console.log(`Lighthouse performance ${audit.performance}, ` +
                    `total blocking time ${Math.round(audit.blockingMs)} ms, ` +
                    `first contentful paint after ${Math.round(audit.contentfulPaintMs)} ms, ` +
                    `interactive after ${audit.interactiveS.toFixed(1)} s; load ${audit.load}`);
        console.log(`  long tasks (start+length, ms): ${audit.longTasks.join(", ")}`);
    } else {
        for (const row of await downloadFigures(site, load))
            console.log(`${row.figure}: ${row.value.toFixed(2)} (${row.atLeast ? "≥" : "≤"} ${row.target}); ` +
                        `${row.detail}; load ${row.load}`);
    }
    process.exit(0);
}
