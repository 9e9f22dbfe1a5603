// The browser version's figures, beside the desktop build's, in headless Chromium:
//   - the night run of the benchmarks (MainThreadP99) in a page without threads and in a cross-origin-isolated one
//     with them, over the desktop build's own run of it, the two taken in turn in one sitting (desktop, web, desktop,
//     web ...), so that each pair runs at the same load: the median of the pairs' ratios, with their spread;
//   - a first visit to the site in a fresh profile, from a plain static server: the bytes it transfers, the time from
//     opening the page to a menu that takes a tap, and the page's peak memory;
//   - the worst frame of a world in a phone's page without threads whose work includes an autosave and its write to
//     the browser's storage (saves-bench.mjs);
//   - a phone's frames without threads, its processor slowed, by day, at night and underground, and a dug block's
//     first change (frame-bench.mjs).
//   - what the page, its heap and the GPU process hold after ten minutes of play in two worlds, and the bytes of the
//     game's textures on the device, plain and compressed (memory-bench.mjs).
// It ends in failure when a figure misses its target.
//
//   node bench.mjs --desktop PROGRAM [--rounds N] [--wasm DIR] [--site DIR] [--out FILE]
//
// PROGRAM is the desktop build's bramblecot-bench; N the pairs of each kind (3); DIR of --wasm holds
// web/bramblecot-bench.* and web-threads/bramblecot-bench-threads.* (build/wasm), the site is build/web.
import {spawn} from "node:child_process";
import {mkdtempSync, readFileSync, readdirSync, rmSync, statSync, writeFileSync} from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";
import {frameFigures} from "./frame-bench.mjs";
import {autosaveFigure} from "./saves-bench.mjs";
import {memoryFigures} from "./memory-bench.mjs";
import {downloadFigures} from "./download-bench.mjs";

const options = {desktop: null, rounds: "3", wasm: "build/wasm", site: "build/web", out: null};
for (let i = 2; i < process.argv.length; i += 2) {
    const name = process.argv[i].replace(/^--/, "");
    if (!(name in options) || process.argv[i + 1] === undefined) {
        console.error("usage: node bench.mjs --desktop PROGRAM [--rounds N] [--wasm DIR] [--site DIR] [--out FILE]");
        process.exit(2);
    }
    options[name] = process.argv[i + 1];
}
if (!options.desktop) {
    console.error("bench.mjs needs the desktop build's benchmarks to run beside the web's: --desktop PROGRAM");
    process.exit(2);
}

const SixtiethOfASecond = 1 / 60;
const patience = 15 * 60_000; // for a whole benchmark page on a busy machine

function say(text) {
    console.log(`web bench: ${text}`);
}

function load() {
    return os.loadavg()[0].toFixed(1);
}

// ---- Serving -------------------------------------------------------------------------------------------------------

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css", ".wasm": "application/wasm",
    ".json": "application/json", ".webmanifest": "application/manifest+json", ".png": "image/png",
};

// A plain static server of a folder on this machine, with extra pages held in memory, which answers as most do: with
// each file's time of change, and "not modified" to a request that has seen that time. Isolated, it sends the two
// headers that let a page share memory with workers. It counts the bytes of files that it sends, and the requests.
async function serve(folder, {isolated = false, pages = {}} = {}) {
    const sent = new Map(); // file name to {requests, sends, bytes}
    const started = new Date();
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, "http://here").pathname).replace(/\/$/, "/index.html");
        let body = pages[name];
        let changed = started;
        if (body === undefined) {
            const file = path.join(folder, path.normalize(name));
            try {
                const stat = statSync(file);
                if (!file.startsWith(folder + path.sep) || !stat.isFile())
                    throw new Error("not a file");
                body = readFileSync(file);
                changed = stat.mtime;
            } catch {
                response.writeHead(404).end();
                return;
            }
        }
        const headers = {"Content-Type": types[path.extname(name)] ?? "application/octet-stream",
                         "Last-Modified": changed.toUTCString()};
        if (isolated) {
            headers["Cross-Origin-Opener-Policy"] = "same-origin";
            headers["Cross-Origin-Embedder-Policy"] = "require-corp";
        }
        const count = sent.get(name) ?? {requests: 0, sends: 0, bytes: 0};
        sent.set(name, count);
        count.requests += 1;
        const seen = Date.parse(request.headers["if-modified-since"] ?? "");
        if (seen >= Math.floor(changed.getTime() / 1000) * 1000) {
            response.writeHead(304, headers).end();
            return;
        }
        count.sends += 1;
        count.bytes += Buffer.byteLength(body);
        headers["Content-Length"] = Buffer.byteLength(body);
        response.writeHead(200, headers).end(body);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {url: `http://127.0.0.1:${server.address().port}/`, sent, close: () => server.close()};
}

// ---- The browser ---------------------------------------------------------------------------------------------------

// A browser on a profile of its own, which starts with an empty cache and no service worker.
async function launch() {
    const profile = mkdtempSync(path.join(os.tmpdir(), "bramblecot-bench-"));
    const browser = await puppeteer.launch({
        executablePath: process.env.CHROMIUM ?? "/usr/bin/chromium",
        headless: true,
        userDataDir: profile,
        protocolTimeout: patience,
        args: ["--headless=new", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-sandbox",
               "--no-first-run", "--disable-background-timer-throttling", "--disable-renderer-backgrounding",
               // At once rather than at some later idle moment.
               "--enable-blink-features=ForceEagerMeasureMemory"],
    });
    return {
        browser,
        async close() {
            await browser.close();
            rmSync(profile, {recursive: true, force: true});
        },
    };
}

// The browser's renderers: the page's own process, since the browser has no other page open.
function renderers(browser) {
    const browserPid = browser.process().pid;
    return readdirSync("/proc").filter((name) => /^\d+$/.test(name)).filter((pid) => {
        try {
            const parent = Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/^PPid:\s+(\d+)/m)?.[1]);
            return readFileSync(`/proc/${pid}/cmdline`, "utf8").includes("--type=renderer") &&
                isDescendant(parent, browserPid);
        } catch {
            return false; // gone meanwhile
        }
    });
}

function kilobytesIn(text, field) {
    return Number(text.match(new RegExp(`^${field}:\\s+(\\d+)`, "m"))?.[1] ?? 0);
}

// The page's memory, read from the system every 200 ms, as the page cannot measure itself while the program holds
// its thread: the peak of what its process holds of its own (private pages), and the peak of all it has resident,
// which counts the browser's code shared with its other processes too. In MB.
function watchMemory(browser) {
    const peak = {privateMB: 0, residentMB: 0, cpuSeconds: 0};
    const cpu = new Map(); // of each renderer, its processor time so far
    const sample = () => {
        for (const pid of renderers(browser)) {
            try {
                cpu.set(pid, processorSeconds(pid));
                peak.cpuSeconds = [...cpu.values()].reduce((sum, seconds) => sum + seconds, 0);
                const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
                const own = kilobytesIn(rollup, "Private_Clean") + kilobytesIn(rollup, "Private_Dirty");
                peak.privateMB = Math.max(peak.privateMB, own / 1024);
                const status = readFileSync(`/proc/${pid}/status`, "utf8");
                peak.residentMB = Math.max(peak.residentMB, kilobytesIn(status, "VmHWM") / 1024);
            } catch {
                // gone meanwhile
            }
        }
    };
    const timer = setInterval(sample, 200);
    return () => {
        clearInterval(timer);
        sample();
        return peak;
    };
}

// The processor time, user and system, of a process and all its threads so far.
function processorSeconds(pid) {
    const fields = readFileSync(`/proc/${pid}/stat`, "utf8").replace(/^.*\) /s, "").split(" ");
    return (Number(fields[11]) + Number(fields[12])) / 100; // utime and stime, in the kernel's 100 ticks a second
}

function isDescendant(pid, ancestor) {
    for (let step = 0; pid > 1 && step < 8; step++) {
        if (pid === ancestor)
            return true;
        try {
            pid = Number(readFileSync(`/proc/${pid}/status`, "utf8").match(/^PPid:\s+(\d+)/m)?.[1]);
        } catch {
            return false;
        }
    }
    return false;
}

// ---- The night run -------------------------------------------------------------------------------------------------

function benchPage(program, filter) {
    const args = JSON.stringify([`--benchmark_filter=${filter}`, "--benchmark_out=/bench.json",
                                 "--benchmark_out_format=json"]);
    return `<!doctype html><meta charset="utf-8"><title>${program}</title><link rel="icon" href="data:,"><body><script>
var Module = {
    arguments: ${args},
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onExit(code) {
        let figures = "";
        try { figures = FS.readFile("/bench.json", {encoding: "utf8"}); } catch (error) { console.error(String(error)); }
        console.log("bench over " + code + " " + JSON.stringify({figures, heap: HEAP8.length}));
    },
    onAbort(what) { console.log("bench over -1 " + JSON.stringify({figures: "", error: String(what)})); },
};
</script><script src="${program}.js"></script>`;
}

// Runs the benchmarks of one build in a page of its own, and answers their counters by name, with the page's peak
// memory and the load on the machine meanwhile.
async function runBenchPage(variant) {
    const threads = variant === "threads";
    const folder = path.resolve(options.wasm, threads ? "web-threads" : "web");
    const program = threads ? "bramblecot-bench-threads" : "bramblecot-bench";
    // The names go on with the run's settings, as in "MainThreadP99/iterations:1/manual_time".
    const filter = threads ? "^MainThreadP99/iterations" : "^MainThreadP99/noThreads/";
    const server = await serve(folder, {isolated: threads, pages: {"/bench.html": benchPage(program, filter)}});
    const {browser, close} = await launch();
    const loadBefore = load();
    const memory = watchMemory(browser);
    try {
        const page = await browser.newPage();
        const over = new Promise((resolve, reject) => {
            const timer = setTimeout(() => reject(new Error(`${program} did not finish in time`)), patience);
            page.on("console", (message) => {
                const text = message.text();
                const end = text.match(/^bench over (-?\d+) (.*)$/s);
                if (!end) {
                    if (message.type() === "error" || /MainThreadP99|No threads|threads of their own/.test(text))
                        say(`  ${text}`);
                    return;
                }
                clearTimeout(timer);
                resolve({code: Number(end[1]), ...JSON.parse(end[2])});
            });
            page.on("pageerror", (error) => say(`  page error: ${error.message}`));
        });
        say(`${variant}: ${program} in ${threads ? "a cross-origin-isolated page" : "a plain page"} (load ${load()})`);
        await page.goto(`${server.url}bench.html`);
        const result = await over;
        if (threads && !await page.evaluate(() => self.crossOriginIsolated))
            throw new Error("the page with threads is not cross-origin isolated");
        if (result.code !== 0 || !result.figures)
            throw new Error(`${program} ended with ${result.code}${result.error ? `: ${result.error}` : ""}`);
        // An isolated page can measure its own memory, once the program has let go of it.
        const measured = threads ? await page.evaluate(async () =>
            (await performance.measureUserAgentSpecificMemory()).bytes / 1048576).catch(() => null) : null;
        return {counters: countersByName(JSON.parse(result.figures)), memory: memory(), measuredMB: measured,
                heapMB: result.heap / 1048576, load: `${loadBefore} / ${load()}`};
    } finally {
        await close();
        server.close();
    }
}

// Runs the desktop build's night run of one kind, and answers its counters by name, with the processor time of its
// whole process and the load meanwhile.
async function runDesktop(variant) {
    const filter = variant === "threads" ? "^MainThreadP99/iterations" : "^MainThreadP99/noThreads/";
    const folder = mkdtempSync(path.join(os.tmpdir(), "bramblecot-bench-desktop-"));
    const out = path.join(folder, "bench.json");
    const loadBefore = load();
    say(`${variant}: the desktop build (load ${loadBefore})`);
    try {
        // The shell's "times" gives what its child used of the processor, user and system.
        const {code, errors} = await new Promise((resolve, reject) => {
            const child = spawn("bash", ["-c", '"$0" "$@"; status=$?; times >&2; exit $status',
                                         path.resolve(options.desktop), `--benchmark_filter=${filter}`,
                                         `--benchmark_out=${out}`, "--benchmark_out_format=json"],
                                {stdio: ["ignore", "ignore", "pipe"]});
            let errors = "";
            child.stderr.on("data", (chunk) => { errors += chunk; });
            child.on("error", reject);
            child.on("exit", (exitCode) => resolve({code: exitCode, errors}));
        });
        const times = [...errors.matchAll(/(\d+)m([\d.]+)s/g)].map(([, minutes, seconds]) =>
            60 * minutes + Number(seconds));
        if (code !== 0 || times.length < 4)
            throw new Error(`the desktop run ended with ${code}: ${errors.trim().split("\n").slice(-5).join(" / ")}`);
        return {counters: countersByName(JSON.parse(readFileSync(out, "utf8"))), cpuSeconds: times[2] + times[3],
                load: `${loadBefore} / ${load()}`};
    } finally {
        rmSync(folder, {recursive: true, force: true});
    }
}

function countersByName(report) {
    return Object.fromEntries(report.benchmarks.map((run) => [run.run_name.replace(/\/iterations:.*$/, ""), run]));
}

// ---- A first visit -------------------------------------------------------------------------------------------------

// Watches the game's frames from inside the page: after each frame that the game draws with the menu as its scene, it
// reads a row of pixels across the middle of what it drew, and notes the time when that row first shows the menu
// rather than the dark page behind it. Read at the end of the game's own frame callback, where the drawing is whole.
function watchForTheMenu() {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        const context = getContext.call(this, type, ...rest);
        if (type === "webgl2" && this.id === "canvas")
            window.benchGl = context;
        return context;
    };
    const requestFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = (callback) => requestFrame.call(window, (time) => {
        callback(time);
        const gl = window.benchGl;
        if (!gl || window.benchMenuDrawnAt || window.Module?.bramblecotProbe?.("scene") !== "Menu")
            return;
        const width = gl.drawingBufferWidth;
        const row = new Uint8Array(width * 4);
        gl.readPixels(0, gl.drawingBufferHeight >> 1, width, 1, gl.RGBA, gl.UNSIGNED_BYTE, row);
        let lit = 0;
        for (let i = 0; i < row.length; i += 4)
            lit += row[i] + row[i + 1] + row[i + 2] > 240 ? 1 : 0;
        if (lit > width / 2)
            window.benchMenuDrawnAt = performance.now();
    });
}

// Opens the site on a fresh profile and waits for the menu to take a tap: the game's scene is the menu and it is on
// the screen, and a tap in the middle of the page reaches the game's canvas rather than the loading cover. Then waits
// a while more, for the service worker to keep the files, and counts what came over the network meanwhile.
async function firstVisit() {
    const site = path.resolve(options.site);
    const server = await serve(site);
    const {browser, close} = await launch();
    const loadBefore = load();
    const memory = watchMemory(browser);
    let transferred = 0;
    const watch = async (session) => {
        session.on("Network.loadingFinished", (event) => { transferred += event.encodedDataLength; });
        await session.send("Network.enable");
    };
    try {
        // The service worker's own downloads are its target's, not the page's.
        browser.on("targetcreated", async (target) => {
            if (target.type() === "service_worker")
                await watch(await target.createCDPSession()).catch(() => {});
        });
        const page = await browser.newPage();
        // So are those of the page's own workers, which download a first visit's files.
        page.on("workercreated", (worker) => watch(worker.client).catch(() => {}));
        await page.setViewport({width: 1280, height: 720});
        await watch(await page.createCDPSession());
        say(`first visit to ${server.url} (load ${load()})`);
        await page.evaluateOnNewDocument(watchForTheMenu);
        await page.goto(server.url);
        // From the page's navigation, to within a poll.
        const launchSeconds = await (await page.waitForFunction(() => {
            const taken = document.elementFromPoint(innerWidth / 2, innerHeight / 2)?.id === "canvas";
            return taken && window.benchMenuDrawnAt ? performance.now() / 1000 : false;
        }, {polling: 20, timeout: patience})).jsonValue();
        // A bit after: the worker registers once the game runs, and keeps the files from the browser's cache.
        await page.waitForFunction(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            return registration?.active?.state === "activated";
        }, {polling: 200, timeout: 120_000}).catch(() => say("  the service worker did not become active"));
        await new Promise((resolve) => setTimeout(resolve, 5000));
        const servedBytes = [...server.sent.values()].reduce((sum, file) => sum + file.bytes, 0);
        const twice = [...server.sent].filter(([, file]) => file.sends > 1).map(([name]) => name);
        const revalidated = [...server.sent.values()].reduce((sum, file) => sum + file.requests - file.sends, 0);
        return {launchSeconds, transferredMB: transferred / 1e6, servedMB: servedBytes / 1e6, servedTwice: twice,
                revalidated,
                memory: memory(), load: `${loadBefore} / ${load()}`};
    } finally {
        await close();
        server.close();
    }
}

// ---- The table -----------------------------------------------------------------------------------------------------

function nightRun(runs, name, where) {
    const run = runs[name];
    if (!run)
        throw new Error(`${where} has no ${name}`);
    return run;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};
const fixed = (value, digits = 2) => value.toFixed(digits);
const spread = (values, digits = 2) => `${fixed(Math.min(...values), digits)} to ${fixed(Math.max(...values), digits)}`;
const ms = (frames) => fixed(frames * SixtiethOfASecond * 1000);

// The sitting: in each round, the desktop and then the web, with threads and then without.
const kinds = {threads: {name: "MainThreadP99", page: "the page with threads", pairs: []},
               plain: {name: "MainThreadP99/noThreads", page: "the page without threads", pairs: []}};
const rounds = Number(options.rounds);
for (let round = 1; round <= rounds; round++) {
    for (const [variant, kind] of Object.entries(kinds)) {
        const desktop = await runDesktop(variant);
        const web = await runBenchPage(variant);
        const pair = {desktop: nightRun(desktop.counters, kind.name, "the desktop run"),
                      web: nightRun(web.counters, kind.name, kind.page), desktopCpu: desktop.cpuSeconds,
                      webCpu: web.memory.cpuSeconds, load: `${desktop.load}, ${web.load}`, memory: web.memory,
                      measuredMB: web.measuredMB, heapMB: web.heapMB};
        say(`  round ${round} of ${rounds}, ${variant}: web ${ms(pair.web["p99/frame"])} ms over desktop ` +
            `${ms(pair.desktop["p99/frame"])} ms (its processor ${ms(pair.desktop["cpu p99/frame"])} ms); whole ` +
            `runs' processor time ${fixed(pair.webCpu, 1)} s over ${fixed(pair.desktopCpu, 1)} s; load ${pair.load}`);
        kind.pairs.push(pair);
    }
}
const visit = await firstVisit();
say(`autosaves in a world without threads (load ${load()})`);
const autosaves = await autosaveFigure(options.site);
say(`a phone's frames, its processor slowed, without threads (load ${load()})`);
const phoneFrames = await frameFigures(options.site);
say(`memory over a long play (load ${load()})`);
const memory = await memoryFigures(options.site);
say(`a first visit over a slow line, and Lighthouse (load ${load()})`);
const downloads = await downloadFigures(options.site, load);

// Of the pairs of one kind: the median of a figure with its spread.
function overPairs(kind, of) {
    const values = kind.pairs.map(of);
    return {value: median(values), values};
}

function nightRunFigures(kind, label, target) {
    const wall = overPairs(kind, (pair) => pair.web["p99/frame"] / pair.desktop["p99/frame"]);
    const overCpu = overPairs(kind, (pair) => pair.web["p99/frame"] / pair.desktop["cpu p99/frame"]);
    const whole = overPairs(kind, (pair) => pair.webCpu / pair.desktopCpu);
    const loads = kind.pairs.map((pair) => pair.load).join("; ");
    return [
        {figure: `night run, 99th percentile of the main thread's frame, web over desktop, ${label}`,
         value: wall.value, target,
         detail: `median of ${wall.values.length} pairs run in turn, from ${spread(wall.values)}; web ` +
                 `${kind.pairs.map((pair) => ms(pair.web["p99/frame"])).join(", ")} ms, desktop ` +
                 `${kind.pairs.map((pair) => ms(pair.desktop["p99/frame"])).join(", ")} ms`,
         load: loads},
        {figure: `  the web's time over the desktop's processor time, ${label}`, value: overCpu.value, target: null,
         detail: `from ${spread(overCpu.values)}; the desktop's processor time ` +
                 `${kind.pairs.map((pair) => ms(pair.desktop["cpu p99/frame"])).join(", ")} ms`, load: loads},
        {figure: `  processor time of the whole run, web over desktop, ${label}`, value: whole.value, target: null,
         detail: `from ${spread(whole.values)}; the page's process ` +
                 `${kind.pairs.map((pair) => fixed(pair.webCpu, 1)).join(", ")} s, the desktop's ` +
                 `${kind.pairs.map((pair) => fixed(pair.desktopCpu, 1)).join(", ")} s`, load: loads},
    ];
}

const inline = kinds.plain.pairs;
const worstBusy = overPairs(kinds.plain, (pair) => pair.web["worstBusy/frame"]);
const memoryOf = (pairs) => Math.max(...pairs.map((pair) => pair.memory.privateMB));
const figures = [
    ...nightRunFigures(kinds.threads, "with threads", 2.5),
    ...nightRunFigures(kinds.plain, "without threads", 3),
    {figure: "worst frame with an autosave or a chunk load, without threads, in 60 Hz frames",
     value: worstBusy.value, target: 1 / 3,
     detail: `median of ${worstBusy.values.length} runs, from ${spread(worstBusy.values)}; ` +
             `${inline.map((pair) => pair.web.busyFrames).join(", ")} such frames, 95th percentile ` +
             `${inline.map((pair) => fixed(pair.web["busy p95/frame"] ?? 0)).join(", ")}; longest step of a ` +
             `worker's task ${inline.map((pair) => ms(pair.web["longestTask/frame"] ?? 0)).join(", ")} ms`,
     load: inline.map((pair) => pair.load).join("; ")},
    autosaves,
    ...phoneFrames,
    ...memory,
    {figure: "a first visit's transfer, MB", value: visit.transferredMB, target: 40,
     detail: `${fixed(visit.servedMB, 1)} MB of files served, ${visit.revalidated} answered as not modified` +
             (visit.servedTwice.length ? `; served more than once: ${visit.servedTwice.join(", ")}` : ", each file once"),
     load: visit.load},
    {figure: "page opened to a menu that takes a tap, cold cache, s", value: visit.launchSeconds, target: 4,
     detail: "local server, 1280 x 720", load: visit.load},
    {figure: "peak memory of the page, MB (its process's own pages)",
     value: Math.max(memoryOf(inline), memoryOf(kinds.threads.pairs), visit.memory.privateMB), target: 300,
     detail: `night runs ${fixed(memoryOf(inline), 0)} without threads, ${fixed(memoryOf(kinds.threads.pairs), 0)} ` +
             `with (measured by the isolated page after it: ${kinds.threads.pairs.map((pair) =>
                 pair.measuredMB === null ? "-" : fixed(pair.measuredMB, 0)).join(", ")}); the game page to its menu ` +
             `${fixed(visit.memory.privateMB, 0)}, resident with shared code ${fixed(visit.memory.residentMB, 0)}; ` +
             `wasm heap ${fixed(Math.max(...inline.map((pair) => pair.heapMB)), 0)}, ` +
             `${fixed(Math.max(...kinds.threads.pairs.map((pair) => pair.heapMB)), 0)}`,
     load: visit.load},
    ...downloads,
];

console.log("");
console.log(`${"figure".padEnd(84)}${"value".padStart(8)}${"target".padStart(9)}  within   load (1 min, before / after)`);
const missed = [];
for (const row of figures) {
    const within = row.target === null ? "" : (row.atLeast ? row.value >= row.target : row.value <= row.target) ? "yes"
                                                                                                             : "NO";
    if (within === "NO")
        missed.push(row.figure);
    console.log(`${row.figure.padEnd(84)}${fixed(row.value).padStart(8)}` +
                `${(row.target === null ? "" : (row.atLeast ? "≥ " : "≤ ") + fixed(row.target)).padStart(9)}  ` +
                `${within.padEnd(8)} ` +
                row.load);
    console.log(`    ${row.detail}`);
}
if (options.out)
    writeFileSync(options.out, JSON.stringify({figures, kinds, visit}, null, 1));
if (missed.length) {
    console.error(`web bench: ${missed.length} figure${missed.length > 1 ? "s" : ""} missed the target: ` +
                  missed.join("; "));
    process.exit(1);
}
