// The page's start-up on the page without threads, its processor slowed four times, at 844 x 390 x 3: every task of
// the page's main thread over 50 ms, from the page opened to some seconds after the menu shows, with what took its
// time. The program's functions have their names only in a build that keeps them (see frame-profile.mjs).
//
//   node start-profile.mjs [SITE] [--after-menu SECONDS] [--out PROFILE.json] [--rate N --long MS]
//
// Lighthouse times the page unslowed and counts each task four times as long: --rate 1 --long 12.5 lists the tasks
// that it would count, with what took their time.
import {writeFileSync} from "node:fs";
import path from "node:path";
import {parseArgs} from "node:util";
import {launch, phone, serve} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {profileTree} from "./lib/profile.mjs";

const {values: options, positionals} = parseArgs({
    allowPositionals: true,
    options: {out: {type: "string"}, "after-menu": {type: "string", default: "8"}, top: {type: "string", default: "4"},
              rate: {type: "string", default: "4"}, long: {type: "string", default: "50"}},
});
const site = path.resolve(positionals[0] ?? "build/web");
const LongMs = Number(options.long);

// Each sample of the profile with its moment (in the trace's clock, µs) and its stack of names, leaf first.
function samplesOf(profile) {
    const {nodes, parent, name} = profileTree(profile);
    const stacks = new Map();
    const stackOf = (id) => {
        if (!stacks.has(id)) {
            const names = [];
            for (let at = id; at !== undefined; at = parent.get(at)) {
                names.push(name(nodes.get(at)).replace(/(?<=.)\(.*$/, "").slice(0, 90));
            }
            stacks.set(id, names);
        }
        return stacks.get(id);
    };
    let time = profile.startTime;
    return profile.samples.map((id, at) => ({at: (time += profile.timeDeltas[at]), stack: stackOf(id)}));
}

// What every task goes through, which says nothing of what it did.
const Dull = new RegExp("^\\(|^(anonymous)$|^dynCall|^invoke_|^callUserCallback|^_emscripten|^Module\\.|^wasm-|" +
                        "^js-to-wasm|^runIter|^MainLoop|^ret$|^func$|^main$|^std::__2::__function|" +
                        "^Quorvale::Engine::Platform::\\(anonymous namespace\\)::Frame|" +
                        "^Quorvale::Engine::Application::Step$");
const Passing = /^Quorvale::Engine::(Application|Routine|Routines|Behaviour|SceneGraph)|^std::|^void std::/;

function described(samples, task) {
    const inside = samples.filter((sample) => sample.at >= task.ts && sample.at <= task.ts + task.dur);
    if (!inside.length)
        return "no samples";
    const total = new Map(), self = new Map();
    for (const {stack} of inside) {
        for (const name of new Set(stack))
            total.set(name, (total.get(name) ?? 0) + 1);
        self.set(stack[0], (self.get(stack[0]) ?? 0) + 1);
    }
    const share = (count) => `${Math.round(count * 100 / inside.length)}%`;
    const top = Number(options.top);
    // The deepest callers that still hold most of the task, then what took the time itself.
    const holding = [...total].filter(([name, count]) => !Dull.test(name) && count >= inside.length * 0.15)
        .sort((a, b) => a[1] - b[1]).slice(0, top).map(([name, count]) => `${name} ${share(count)}`);
    const listed = (counts) => [...counts].sort((a, b) => b[1] - a[1]).slice(0, top)
        .map(([name, count]) => `${name} ${share(count)}`).join("; ");
    // Where the task's time went, by the first two of the game's own calls from its root.
    const phases = new Map();
    for (const {stack} of inside) {
        const ours = stack.slice().reverse().filter((name) => !Dull.test(name) && !Passing.test(name));
        const phase = ours.slice(0, 2).join(" > ") || stack[0];
        phases.set(phase, (phases.get(phase) ?? 0) + 1);
    }
    return `in: ${holding.join("; ")}\n      itself: ${listed(self)}\n      parts: ${listed(phases)}`;
}

// What the browser says it did in the task, by its own trace events: the longest kinds, with their summed time. Names
// a task of the browser's own, which has no samples of the page's script (compiling, collecting, laying out, decoding).
const Wrappers = new RegExp("^(RunTask|ThreadControllerImpl::RunTask|Receive mojo message|SimpleWatcher::OnHandleReady|" +
                            "ProxyMain::BeginMainFrame|WebFrameWidgetImpl::BeginMainFrame|Blink.Animate.UpdateTime|" +
                            "PageAnimator::serviceScriptedAnimations|FrameRequestCallbackCollection::ExecuteFrameCallbacks|" +
                            "FireAnimationFrame|AsyncTask Run|FunctionCall|v8.callFunction|TimerBase::run|TimerFire|" +
                            "HandlePostMessage|BlinkScheduler_PerformMicrotaskCheckpoint|V8.GCHandleGCRequest)$");
function traced(events, task) {
    const end = task.ts + task.dur;
    const kinds = new Map();
    for (const event of events) {
        if (event.ph !== "X" || event.pid !== task.pid || event.tid !== task.tid || event === task ||
            Wrappers.test(event.name) || event.ts < task.ts || event.ts + event.dur > end || event.dur < 1000)
            continue;
        kinds.set(event.name, Math.max(kinds.get(event.name) ?? 0, event.dur));
    }
    return [...kinds].sort((a, b) => b[1] - a[1]).slice(0, Number(options.top) + 2)
        .map(([name, dur]) => `${name} ${(dur / 1000).toFixed(0)}`).join("; ");
}

const server = await serve(site, false);
const {browser, close} = await launch();
try {
    const context = await browser.createBrowserContext();
    const game = await Game.open(context, "about:blank", phone);
    await game.client.send("Emulation.setCPUThrottlingRate", {rate: Number(options.rate)});
    await game.client.send("Profiler.enable");
    await game.client.send("Profiler.setSamplingInterval", {interval: 500});
    const events = [];
    game.client.on("Tracing.dataCollected", ({value}) => events.push(...value));
    const finished = new Promise((resolve) => game.client.once("Tracing.tracingComplete", resolve));
    const categories = ["devtools.timeline", "blink.user_timing", "disabled-by-default-devtools.timeline", "v8",
                        "v8.wasm", "loading", "toplevel", "disabled-by-default-v8.compile", "disabled-by-default-v8.gc", "blink", "gpu", "cc"];
    await game.client.send("Tracing.start",
                           {transferMode: "ReportEvents", traceConfig: {includedCategories: categories}});
    await game.client.send("Profiler.start");
    await game.page.goto(server.address_, {waitUntil: "load", timeout: 0});
    // By the game's own probe only: reading the page's pixels would run long tasks of its own.
    await game.until("the menu", async () => (await game.scene()) === "Menu" && (await game.control("PlayButton")));
    const menuAt = await game.evaluate(() => performance.now());
    await new Promise((resolve) => setTimeout(resolve, Number(options["after-menu"]) * 1000));
    const {profile} = await game.client.send("Profiler.stop");
    if (options.out)
        writeFileSync(options.out, JSON.stringify(profile));
    await game.client.send("Tracing.end");
    await finished;

    // The page's main thread: of the renderers' main threads, the busiest.
    const busy = new Map();
    for (const event of events.filter((event) => event.ph === "X" && event.name === "RunTask"))
        busy.set(`${event.pid}:${event.tid}`, (busy.get(`${event.pid}:${event.tid}`) ?? 0) + event.dur);
    const mainThread = events.filter((event) => event.name === "thread_name" && event.args?.name === "CrRendererMain")
        .sort((a, b) => (busy.get(`${b.pid}:${b.tid}`) ?? 0) - (busy.get(`${a.pid}:${a.tid}`) ?? 0))[0];
    if (process.env.START_PROFILE_EVENTS)
        writeFileSync(process.env.START_PROFILE_EVENTS, JSON.stringify(events.filter((event) =>
            event.pid === mainThread.pid && event.tid === mainThread.tid)));
    const tasks = events.filter((event) => event.ph === "X" && event.name === "RunTask" &&
                                event.pid === mainThread.pid && event.tid === mainThread.tid)
        .sort((a, b) => a.ts - b.ts);
    const first = tasks[0].ts;
    const samples = samplesOf(profile);
    const paint = events.find((event) => event.name === "firstContentfulPaint" && event.pid === mainThread.pid);
    console.log(`first paint at ${paint ? ((paint.ts - first) / 1000).toFixed(0) : "?"} ms; menu shown by ` +
                `${menuAt.toFixed(0)} ms of the page`);
    let blocking = 0;
    for (const task of tasks.filter((task) => task.dur / 1000 > LongMs)) {
        blocking += task.dur / 1000 - LongMs;
        console.log(`  ${((task.ts - first) / 1000).toFixed(0).padStart(6)} ms: ${(task.dur / 1000).toFixed(0)} ms ` +
                    `${described(samples, task)}\n      traced (longest of each kind, ms): ${traced(events, task)}`);
    }
    console.log(`the tasks' time over ${LongMs} ms, summed: ${blocking.toFixed(0)} ms`);
    await context.close();
} finally {
    await close();
    server.close();
}
process.exit(0);
