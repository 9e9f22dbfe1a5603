// The page around the game: it downloads the game with a loading bar, hands the engine its canvas, asks for the full
// screen on the first touch, and shows what is left when the game has quit or failed.
"use strict";

// The size of each file that the page downloads itself, written in when the site is put together, so that the bar is
// right even where the host compresses the files on the way.
const fileSizes = {/* file sizes */};

const texts = pageTexts[pageLanguage(navigator.languages?.length ? navigator.languages : [navigator.language ?? ""])];
document.documentElement.lang = Object.keys(pageTexts).find((language) => pageTexts[language] === texts);

// Threads need memory shared with workers, which only a cross-origin-isolated page has.
const gameName = self.crossOriginIsolated === true ? "bramblecot-threads" : "bramblecot";
const dataName = "bramblecot.data";

const canvas = document.getElementById("canvas");
const loading = document.getElementById("loading");
const bar = loading.querySelector(".bar");
const fill = loading.querySelector(".fill");
const statusLine = loading.querySelector(".status");

let registration = null; // of the service worker, once it is registered
let packageData = null;  // the game's data, until its loader takes it
let over = false;        // the game has quit or failed, and the page shows a message instead

// ---- Loading -------------------------------------------------------------------------------------------------------

function showProgress(fraction, text) {
    bar.classList.toggle("waiting", fraction === null);
    bar.classList.toggle("full", fraction !== null && fraction >= 1);
    fill.style.width = fraction === null ? "100%" : `${(Math.min(1, fraction) * 100).toFixed(1)}%`;
    bar.setAttribute("aria-valuenow", fraction === null ? "" : Math.round(fraction * 100));
    statusLine.textContent = text;
}

const downloads = new Map(); // file name to {loaded, total}

function showDownloads() {
    let loaded = 0, total = 0;
    for (const download of downloads.values()) {
        loaded += download.loaded;
        total += Math.max(download.total, download.loaded);
    }
    const megabytes = (bytes) => (bytes / 1048576).toFixed(1);
    showProgress(total > 0 ? loaded / total : null,
                 total > 0 ? `${texts.loading} ${megabytes(loaded)} / ${megabytes(total)} MB` : texts.loading);
}

// The whole file, counting its bytes on the bar as they arrive.
async function download(name) {
    const response = await fetch(name);
    if (!response.ok)
        throw new Error(`${name}: ${response.status} ${response.statusText}`);
    const announced = response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length"));
    const progress = {loaded: 0, total: fileSizes[name] ?? (announced || 0)};
    downloads.set(name, progress);
    showDownloads();
    if (!response.body) {
        const whole = await response.arrayBuffer();
        progress.loaded = whole.byteLength;
        showDownloads();
        return whole;
    }

    // Into one buffer of the expected size, grown if the file is larger, so that the game's 40 MB of data are never
    // held twice.
    let bytes = new Uint8Array(progress.total);
    const reader = response.body.getReader();
    for (;;) {
        const {done, value} = await reader.read();
        if (done)
            break;
        if (progress.loaded + value.length > bytes.length) {
            const larger = new Uint8Array(Math.max(bytes.length * 2, progress.loaded + value.length, 1 << 20));
            larger.set(bytes.subarray(0, progress.loaded));
            bytes = larger;
        }
        bytes.set(value, progress.loaded);
        progress.loaded += value.length;
        showDownloads();
    }
    return progress.loaded === bytes.length ? bytes.buffer : bytes.slice(0, progress.loaded).buffer;
}

function loadScript(source) {
    return new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = source;
        script.onload = resolve;
        script.onerror = () => reject(new Error(`${source} could not be loaded`));
        document.body.append(script);
    });
}

function hasWebgl2() {
    try {
        const context = document.createElement("canvas").getContext("webgl2");
        context?.getExtension("WEBGL_lose_context")?.loseContext();
        return context != null;
    } catch {
        return false;
    }
}

// The game is built for WebAssembly's 128-bit vectors, which browsers have had since 2021 (Safari since 16.4). This is
// the least module that uses them.
function hasVectors() {
    const module = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253,
                    98, 11];
    return typeof WebAssembly === "object" && WebAssembly.validate(new Uint8Array(module));
}

function gameStarted() {
    if (over || loading.classList.contains("gone"))
        return;
    loading.classList.add("gone");
    setTimeout(() => { loading.hidden = true; }, 500);
    canvas.focus({preventScroll: true});
    registerServiceWorker();
}

// What the engine reads before it starts. Its own script adds the rest.
var Module = {
    canvas,
    arguments: [],
    print: (...text) => console.log(...text),
    printErr: (...text) => console.error(...text),

    setStatus(text) {
        if (text === "" && packageData === null && downloads.size > 0)
            gameStarted();
    },
    monitorRunDependencies(left) {
        if (left === 0 && !over)
            showProgress(null, texts.starting);
    },

    // The data loader asks for its package here before it would fetch it again.
    getPreloadedPackage(name) {
        const data = name.endsWith(dataName) ? packageData : null;
        packageData = null;
        return data;
    },

    onGameQuit() {
        showMessage(texts.savedTitle, texts.savedBody, "", texts.playAgain);
    },
    onGameError(text) {
        showMessage(texts.errorTitle, /webgl/i.test(text) ? texts.noWebgl : texts.crashed, text, texts.tryAgain);
    },
    onAbort(what) {
        if (!over)
            Module.onGameError(String(what ?? ""));
    },
};

async function start() {
    if (!hasVectors()) {
        showMessage(texts.errorTitle, texts.tooOld, "", texts.tryAgain);
        return;
    }
    if (!hasWebgl2()) {
        showMessage(texts.errorTitle, texts.noWebgl, "", texts.tryAgain);
        return;
    }
    showDownloads();
    try {
        const [data, wasm] = await Promise.all([download(dataName), download(`${gameName}.wasm`)]);
        packageData = data;
        Module.wasmBinary = wasm;
        showProgress(null, texts.starting);
        await loadScript("bramblecot-data.js");
        await loadScript(`${gameName}.js`);
    } catch (error) {
        console.error(error);
        showMessage(texts.errorTitle, texts.noDownload, String(error.message ?? error), texts.tryAgain);
    }
}

// ---- After the game ------------------------------------------------------------------------------------------------

function showMessage(title, body, detail, button) {
    over = true;
    canvas.remove();
    loading.hidden = true;
    if (document.fullscreenElement)
        document.exitFullscreen().catch(() => {});
    const message = document.getElementById("message");
    message.querySelector("h1").textContent = title;
    message.querySelector("p").textContent = body;
    message.querySelector("pre").textContent = detail;
    const again = message.querySelector("button");
    again.textContent = button;
    again.onclick = playAgain;
    message.hidden = false;
    again.focus({preventScroll: true});
}

// A reload, on the newest build if one has been kept meanwhile.
function playAgain() {
    takeNewerBuild().then((reloading) => reloading || location.reload());
}

// ---- Offline -------------------------------------------------------------------------------------------------------

// After the game has started, so that the first visit downloads nothing twice: the worker then finds the files in
// the browser's own cache.
function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:")
        return;
    navigator.serviceWorker.register("service-worker.js").then(
        (found) => { registration = found; },
        (error) => console.warn("The game will not be kept for playing offline:", error));
}

// A worker holding a newer build waits until no page runs the older one. Once the game has quit, this page runs
// nothing, so it asks the worker to take over and reloads when it has. Resolves true when the page is reloading.
async function takeNewerBuild() {
    if (!("serviceWorker" in navigator) || !navigator.serviceWorker.controller)
        return false;
    try {
        registration ??= await navigator.serviceWorker.getRegistration() ?? null;
    } catch {
        return false;
    }
    const waiting = registration?.waiting;
    if (!waiting)
        return false;
    return new Promise((resolve) => {
        const timer = setTimeout(() => resolve(false), 3000);
        navigator.serviceWorker.addEventListener("controllerchange", () => {
            clearTimeout(timer);
            location.reload();
            resolve(true);
        }, {once: true});
        waiting.postMessage("take over");
    });
}

// ---- Touch ---------------------------------------------------------------------------------------------------------

// Full screen and landscape where the browser allows them, which is only in answer to a tap or a click. A touch asks
// again whenever the browser has left full screen; a mouse only the first time, so that a desktop player who left
// it stays out.
let askedWithMouse = false;

function askForFullScreen(event) {
    const root = document.documentElement;
    const request = root.requestFullscreen ?? root.webkitRequestFullscreen;
    if (over || document.fullscreenElement || document.webkitFullscreenElement || !request)
        return;
    if (event.pointerType === "mouse") {
        if (askedWithMouse)
            return;
        askedWithMouse = true;
    }
    try {
        Promise.resolve(request.call(root, {navigationUI: "hide"})).then(() => {
            screen.orientation?.lock?.("landscape").catch(() => {});
            // Escape is the game's back key: in full screen it should reach the game rather than end full screen.
            navigator.keyboard?.lock?.(["Escape"]).catch(() => {});
        }, () => {});
    } catch {
        // Refused: the game plays in the window.
    }
}

// Only once the tap has reached everything else on the page: the request uses up the tap, and the game's sound, which
// wakes on the same tap, would otherwise stay asleep until the next one in a browser that wants it woken by a tap.
addEventListener("pointerup", askForFullScreen);
// No menu on a long press or a right click (which digs), no zoom on a double tap or a pinch (which zooms the game),
// and no selection, except in the fields that the engine uses for the on-screen keyboard.
for (const type of ["contextmenu", "dblclick", "selectstart", "dragstart", "gesturestart", "gesturechange"]) {
    addEventListener(type, (event) => {
        if (!event.target?.closest?.("input, textarea"))
            event.preventDefault();
    }, {capture: true, passive: false});
}

start();
