// The page around the game: it downloads the game and the menu's data with a loading bar, hands the engine its canvas,
// downloads the rest of the data once the menu shows (data.js), asks for the full screen on the first touch, and shows
// what is left when the game has quit or failed.
"use strict";

// The files of this build that the page loads itself, each with the name that it has in the site and its size,
// written in when the site is put together. A name carries a hash of the file, so that a page never runs the files
// of two builds together, and the size keeps the bar right even where the host compresses the files on the way.
const siteFiles = {/* site files */};
const siteName = (name) => siteFiles[name]?.name ?? name;

const texts = pageTexts[pageLanguage(navigator.languages?.length ? navigator.languages : [navigator.language ?? ""])];
document.documentElement.lang = Object.keys(pageTexts).find((language) => pageTexts[language] === texts);

// The menu's part of the data, which holds the index of the others.
const dataName = "bramblecot.data";

const canvas = document.getElementById("canvas");
const loading = document.getElementById("loading");
const bar = loading.querySelector(".bar");
const fill = loading.querySelector(".fill");
const statusLine = loading.querySelector(".status");

let registration = null; // of the service worker, once it is registered
let dataMounted = false; // the menu's data is in the data folder, and the game is starting
let over = false;        // the game has quit or failed, and the page shows a message instead
let build = null;        // the build that this page runs: {name, script, threads, why}

// ---- Loading -------------------------------------------------------------------------------------------------------

let shownProgress = null; // what the bar shows: {waiting, percent, text}

// In whole hundredths of the bar, and only what changed: a download tells of its bytes many times a second, and each
// change of the cover has the page laid out and drawn again.
function showProgress(fraction, text) {
    const percent = fraction === null ? 100 : Math.floor(Math.min(1, fraction) * 100);
    const shown = {waiting: fraction === null, percent, text};
    if (shownProgress && Object.keys(shown).every((key) => shown[key] === shownProgress[key]))
        return;
    shownProgress = shown;
    bar.classList.toggle("waiting", fraction === null);
    bar.classList.toggle("full", fraction !== null && percent >= 100);
    fill.style.width = `${percent}%`;
    bar.setAttribute("aria-valuenow", fraction === null ? "" : percent);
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
    if (downloadsWorker) {
        const progress = {loaded: 0, total: siteFiles[name]?.size ?? 0};
        downloads.set(name, progress);
        showDownloads();
        const whole = await downloadsWorker(siteName(name), {size: progress.total}, (loaded) => {
            progress.loaded = loaded;
            showDownloads();
        });
        progress.loaded = whole.byteLength;
        showDownloads();
        return whole;
    }
    const response = await fetch(siteName(name));
    if (!response.ok)
        throw new Error(`${siteName(name)}: ${response.status} ${response.statusText}`);
    const announced = response.headers.get("Content-Encoding") ? 0 : Number(response.headers.get("Content-Length"));
    const progress = {loaded: 0, total: siteFiles[name]?.size ?? (announced || 0)};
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
    const turn = takingTurns();
    for (;;) {
        await turn();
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
        script.src = siteName(source);
        script.onload = resolve;
        script.onerror = () => reject(new Error(`${siteName(source)} could not be loaded`));
        document.body.append(script);
    });
}

// The game's context is made as the page is read (index.html), which also tells the form of the pictures to download.
const picturesForm = pageGraphics.picturesForm;

// The game is built for WebAssembly's 128-bit vectors, which browsers have had since 2021 (Safari since 16.4). This is
// the least module that uses them.
function hasVectors() {
    const module = [0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1, 0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253,
                    98, 11];
    return typeof WebAssembly === "object" && WebAssembly.validate(new Uint8Array(module));
}

// Why the threads build cannot run here, or null where it can. The isolation flag alone is not enough: a browser
// may set it and still have no shared memory, or refuse to hand it to a worker.
async function whyNoThreads() {
    if (self.crossOriginIsolated !== true)
        return "the page is not cross-origin isolated";
    if (typeof SharedArrayBuffer !== "function")
        return "the browser has no SharedArrayBuffer";
    let worker = null;
    try {
        const memory = new WebAssembly.Memory({initial: 1, maximum: 1, shared: true});
        if (!(memory.buffer instanceof SharedArrayBuffer))
            return "the browser does not share WebAssembly's memory";
        const source = "onmessage = (event) => postMessage(event.data instanceof WebAssembly.Memory);";
        const url = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
        worker = new Worker(url);
        URL.revokeObjectURL(url);
        const answer = new Promise((resolve) => {
            worker.onmessage = (event) => resolve(event.data === true ? null : "a worker got no shared memory");
            worker.onerror = () => resolve("a worker could not start");
            worker.onmessageerror = () => resolve("a worker could not take the shared memory");
        });
        worker.postMessage(memory);
        return await answer;
    } catch (error) {
        return `shared memory cannot go to a worker (${error?.name ?? error})`;
    } finally {
        worker?.terminate();
    }
}

// Once a tab's threads build has failed to start, the tab runs the plain one. Kept per tab and per copy of the site.
const fallbackKey = `bramblecot plain build ${location.pathname}`;

function fallenBack() {
    try {
        return sessionStorage.getItem(fallbackKey);
    } catch {
        return null;
    }
}

async function chooseBuild() {
    const earlier = fallenBack();
    const why = earlier === null ? await whyNoThreads() : `the threads build failed to start here (${earlier})`;
    const threads = why === null;
    const script = threads ? "bramblecot-threads" : "bramblecot";
    const second = hasExceptionRefs();
    build = {name: second ? `${script}-exnref` : script, script, threads,
             why: `the ${threads ? "threads" : "plain"} build, as ${threads ? "shared memory works here" : why}, ` +
                  `with exceptions in the ${second ? "second form (try_table)" : "first form (try)"}`};
    console.log(`bramblecot: ${build.why}`);
}

// A failure before the game has started: a threads build falls back to the plain one, once; anything else is told.
function startFailed(error) {
    if (over)
        return;
    if (loading.classList.contains("gone")) {
        failedInPlay(error);
        return;
    }
    const detail = String(error?.message ?? error ?? "");
    if (build?.threads && fallenBack() === null) {
        try {
            sessionStorage.setItem(fallbackKey, detail || "no reason given");
            over = true;
            console.warn("bramblecot: the threads build failed to start, so the page starts again on the plain build:",
                         error);
            location.reload();
            return;
        } catch {
            // No session storage: the message below.
        }
    }
    console.error("bramblecot: the game failed to start:", error);
    showMessage(texts.errorTitle, /webgl/i.test(detail) ? texts.noWebgl : texts.crashed, detail, texts.playAgain);
}

// Once the game plays, what nothing caught may have come out of one of its frames, which ends the game's loop without
// a word: the game would stand still on its last picture. It goes to the console, and where no frame of the game
// follows in the browser's next repaints, the page says that the game stopped. Anything else goes on playing.
let loopWatched = false;

function failedInPlay(error) {
    console.error("bramblecot: nothing caught this while the game played:", String(error?.stack ?? error));
    if (loopWatched)
        return;
    loopWatched = true;
    const framesBefore = Module.bramblecotFramesBegun;
    let repaints = 0;
    const look = () => {
        if (over)
            return;
        if (Module.bramblecotFramesBegun !== framesBefore) {
            loopWatched = false;
        } else if (++repaints < 10) {
            requestAnimationFrame(look);
        } else {
            Module.onGameError(String(error?.message ?? error ?? ""));
        }
    };
    requestAnimationFrame(look);
}

addEventListener("error", (event) => startFailed(event.error ?? event.message));
addEventListener("unhandledrejection", (event) => startFailed(event.reason));

function gameStarted() {
    if (over || loading.classList.contains("gone"))
        return;
    loading.classList.add("gone");
    setTimeout(() => { loading.hidden = true; }, 500);
    canvas.focus({preventScroll: true});
    // The program was compiled from its bytes as it started, and its script keeps them for as long as the page lives:
    // a few megabytes that nothing reads again, let go at once rather than never.
    Module.wasmBinary?.transfer?.(0);
    Module.wasmBinary = null;
    // The worker keeps the game for offline play from the browser's cache once it has all of it, so that nothing
    // is downloaded twice and the rest of the data has the line to itself meanwhile.
    pageData.downloadTheRest(registerServiceWorker);
}

// What the engine reads before it starts. Its own script adds the rest.
var Module = {
    drawnPixelRatio,
    canvas,
    arguments: [],
    print: (...text) => console.log(...text),
    // The game's own lines go to the console by their type; what comes here is the runtime's.
    printErr: (...text) => (/^warning:/i.test(String(text[0])) ? console.warn : console.error)(...text),

    // The game makes its systems in steps after its main function has returned, and its first frames may be blank:
    // the cover stays until it draws a scene.
    onFirstFrameShown() {
        if (dataMounted)
            gameStarted();
    },
    monitorRunDependencies(left) {
        if (left === 0 && !over)
            showProgress(null, texts.starting);
    },

    preRun: [() => {
        Module.addRunDependency("data");
        pageData.mount().then(() => {
            dataMounted = true;
            Module.removeRunDependency("data");
        }, startFailed);
    }],
    bramblecotData: pageData,

    // After a lost drawing context that the browser would not give back, the title says why the game stopped.
    onGameQuit(saved) {
        const [title, ...rest] = pageSaves.quitMessage(saved);
        showMessage(Module.bramblecotGraphicsGone && saved ? texts.graphicsGone : title, ...rest);
    },
    ...pageSaves.hooks,
    onGameError(text) {
        showMessage(loading.classList.contains("gone") ? texts.stoppedTitle : texts.errorTitle,
                    /webgl/i.test(text) ? texts.noWebgl : texts.crashed, text, texts.playAgain);
    },
    onAbort(what) {
        if (!loading.classList.contains("gone"))
            startFailed(what);
        else if (!over)
            Module.onGameError(String(what ?? ""));
    },
};

// The page's own splash on the screen: its picture decoded and a frame drawn with it, or a moment passed where the
// browser draws no frames (a tab opened behind others).
function splashShown() {
    const picture = loading.querySelector("img");
    const decoded = picture?.decode?.().catch(() => {}) ?? Promise.resolve();
    const drawn = decoded.then(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    return Promise.race([drawn, new Promise((resolve) => setTimeout(resolve, 1000))]);
}

async function start() {
    // The splash first, so that a phone shows it at once rather than after the first megabytes of the game.
    await splashShown();
    if (!hasVectors()) {
        showMessage(texts.errorTitle, texts.tooOld, "", texts.tryAgain);
        return;
    }
    if (!pageGraphics.made) {
        showMessage(texts.errorTitle, texts.noWebgl, "", texts.tryAgain);
        return;
    }
    await chooseBuild();
    showDownloads();
    try {
        const menu = download(dataName).then(async (index) => {
            const file = pageData.takeIndex(index, picturesForm);
            pageData.takeMenu(file === dataName ? index : await download(file));
        });
        const [wasm] = await Promise.all([download(`${build.name}.wasm`), menu]);
        Module.wasmBinary = wasm;
        showProgress(null, texts.starting);
        // One game per copy of the site: this page may have to wait for another to let it go.
        await pageSaves.takeTheGame();
        await loadScript(`${build.script}.js`);
    } catch (error) {
        console.error(error);
        showMessage(texts.errorTitle, texts.noDownload, String(error.message ?? error), texts.playAgain);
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

// After the game has started and the rest of its data has come, so that the first visit downloads nothing twice: the
// worker then finds the files in the browser's own cache.
function registerServiceWorker() {
    if (!("serviceWorker" in navigator) || location.protocol === "file:")
        return;
    navigator.serviceWorker.register(`service-worker.js?pictures=${picturesForm}`).then(
        (found) => {
            registration = found;
            keepForOffline(found);
        },
        (error) => console.warn("The game will not be kept for playing offline:", error));
}

// The worker keeps what it guesses this browser runs; the page tells it what it does run, which differs where the
// threads build fell back.
function keepForOffline(found) {
    const names = [...pageData.files(), `${build.name}.wasm`, `${build.script}.js`].map(siteName);
    const worker = found.installing ?? found.waiting ?? found.active;
    worker?.postMessage({keep: names});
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

// A page that goes leaves full screen and lets the keys go first, as it asked for them: a browser keeps for going back
// no page that holds the keys, nor one that it takes out of full screen itself once the page has gone. One that stays
// after all asks again at the next touch.
function leaveFullScreen() {
    navigator.keyboard?.unlock?.();
    const exit = document.exitFullscreen ?? document.webkitExitFullscreen;
    if ((document.fullscreenElement || document.webkitFullscreenElement) && exit)
        Promise.resolve(exit.call(document)).catch(() => {});
}
addEventListener("beforeunload", leaveFullScreen);
addEventListener("pagehide", leaveFullScreen);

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

start().catch(startFailed);
