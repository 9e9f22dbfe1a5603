// The browser test's driver: the phone's and the desktop's screens, the servers of the site, the browser, and the
// wait that everything else is built on.
import {mkdtempSync, readFileSync, rmSync, statSync} from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const phone = {width: 844, height: 390, deviceScaleFactor: 3, mobile: true};
export const desktop = {width: 1280, height: 720, deviceScaleFactor: 1, mobile: false};
// The game's drawn pixels to a CSS pixel on a screen: its own ratio up to two, past which the page draws two and the
// browser scales the canvas.
export const drawnRatio = (screen) => Math.min(screen.deviceScaleFactor, 2);
// The one limit in time: a machine that makes no progress at all, whose game draws no frame in five minutes.
export const patience = 300_000;

const started = Date.now();
export function say(text) {
    console.log(`web test ${((Date.now() - started) / 1000).toFixed(0).padStart(4)} s: ${text}`);
}

export class Failure extends Error {}

// ---- Serving -------------------------------------------------------------------------------------------------------

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
    ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
    ".data": "application/octet-stream",
};

// A plain static server of the site on this machine, on a free port; isolated, it sends the two headers that let
// the page share memory with workers. While it is down, it drops every request, as a phone with no network would
// see it; and it serves the files of another build where it is given one (its `build`, a map of names to bodies, where
// null is a file that answers 404). With `folders`, a set of names, it serves the site in each of those folders too.
export function serve(site, isolated) {
    const server = http.createServer((request, response) => {
        if (server.down) {
            request.socket.destroy();
            return;
        }
        // What was asked for, by the page or by its workers, whose requests are not the page's own.
        server.requested.push(new URL(request.url, server.address_).href);
        let name = decodeURIComponent(new URL(request.url, "http://here").pathname).replace(/\/$/, "/index.html");
        const folder = name.split("/")[1];
        if (server.folders?.has(folder))
            name = name.slice(folder.length + 1);
        const file = path.join(site, path.normalize(name));
        let body;
        try {
            const relative = path.relative(site, file);
            if (!file.startsWith(site + path.sep) || (!server.build?.has(relative) && !statSync(file).isFile()))
                throw new Error("not a file");
            body = server.build?.has(relative) ? server.build.get(relative) : readFileSync(file);
            if (body === null)
                throw new Error("answers 404");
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
    server.requested = [];
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
        server.address_ = `http://127.0.0.1:${server.address().port}/`;
        resolve(server);
    }));
}

// ---- Waiting -------------------------------------------------------------------------------------------------------

// Polls what() until it gives something truthy, and gives that. With a game given (game.until), the wait is counted
// in the game's own frames: it fails once the game has drawn `within` frames without it, and says what the game was
// doing then; a machine too slow to draw them only makes it longer. The one limit in time is for a machine that makes
// no progress at all: no new frame of the game for `stalled` ms, or no answer of its page to a call in a page's own
// limit (Game.answerWithin), which then says that the page froze. Without a game (a page being killed or left),
// `stalled` is the wait's limit.
//
// act() is called first and then again after a while, for an action that the game may miss while a window is still
// moving in: after `frames` of the game's frames, so that a slow machine does not repeat an action that the game is
// still carrying out, or `every` ms until the game counts its frames.
export async function until(description, what, options = {}) {
    try {
        return await waitFor(description, what, options);
    } catch (error) {
        // A page that stopped answering (lib/game.mjs) fails every call, whichever of them found it.
        if (options.game?.frozen === error)
            throw new Failure(`${description} did not happen, as ${error.message}`);
        throw error;
    }
}

async function waitFor(description, what, {act = null, game = null, within = 7200, frames = 240, every = 4000,
                                           stalled = patience} = {}) {
    const began = Date.now();
    let frame = NaN, drawn = 0, movedAt = began;
    let acted = null; // {frame} or {time} of the last act
    for (;;) {
        if (game) {
            const now = await game.frame();
            if (Number.isFinite(now) && now !== frame) {
                // A page opened again counts its frames from nothing.
                drawn += Number.isFinite(frame) && now > frame ? now - frame : Number.isFinite(frame) ? now : 0;
                frame = now;
                movedAt = Date.now();
            }
        }
        if (act) {
            const due = acted === null ||
                        (Number.isFinite(frame) && acted.drawn !== undefined ? drawn - acted.drawn >= frames
                                                                             : Date.now() - acted.time >= every);
            if (due) {
                await act();
                acted = Number.isFinite(frame) ? {drawn} : {time: Date.now()};
            }
        }
        const value = await what();
        if (value)
            return value;
        const why = drawn > within ? `within ${within} of the game's frames`
                  : Date.now() - movedAt > stalled
                  ? (game ? `while the game drew no frame for ${stalled / 1000} s` : `within ${stalled / 1000} s`)
                  : null;
        if (why)
            throw new Failure(`${description} did not happen ${why}${game ? `: ${await game.doing(drawn)}` : ""}`);
        await new Promise((resolve) => setTimeout(resolve, 100));
    }
}

// ---- The browser ---------------------------------------------------------------------------------------------------

// Headless Chromium with a profile of its own, which close() removes with the browser, whatever state it is in.
export async function launch() {
    const profile = mkdtempSync(path.join(os.tmpdir(), "bramblecot-web-test-"));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        userDataDir: profile,
        // Later than a page of the game's own limit for an answer (lib/game.mjs), which tells that the page froze.
        protocolTimeout: patience + 60_000,
        // A screen as large as the largest that the test emulates. Headless, the browser's own screen is 800 pixels
        // wide; once the page is in full screen, it would pass on a touch past that edge as one that nothing can
        // cancel, which no phone does.
        args: ["--screen-info={1280x720}",
               "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist", "--mute-audio",
               "--no-first-run", "--no-default-browser-check", "--disable-dev-shm-usage",
               ...(process.getuid?.() === 0 || process.env.CI ? ["--no-sandbox"] : [])],
    });
    return {
        browser,
        async close() {
            // Closed, and then killed, whatever state closing left it in: no browser outlives the test.
            const process_ = browser.process();
            await browser.close().catch((error) => console.error(`web test: closing the browser: ${error.message}`));
            if (process_ && process_.exitCode === null && process_.signalCode === null) {
                const ended = new Promise((resolve) => process_.once("exit", resolve));
                process_.kill("SIGKILL");
                await ended;
            }
            rmSync(profile, {recursive: true, force: true});
        },
    };
}
