// What the game's frames are made of on the page without threads, its processor slowed four times, at 844 x 390 x 3:
// a CPU profile of each kind of frame that frame-bench.mjs times, read by function and by the game's parts. The
// program's functions have their names only in a build that keeps them:
//
//   cmake --preset web -B build/wasm/web-profile -DCMAKE_EXE_LINKER_FLAGS=--profiling-funcs
//   cmake --build build/wasm/web-profile -j3
//
// and a site of that build whose both forms of it keep the names (assemble_web_site --profiling, in build/web-profile).
// Then:
//
//   node frame-profile.mjs [SITE] [--frames N] [--out DIR]
//
// prints, for each kind, the functions that took most of the time themselves and with what they called, and the
// share of each part of the game; with --out, it also writes each profile there, for the browser's own tools.
//
//   node frame-profile.mjs --read DIR [--frames N]
//
// prints the same of the profiles that --out wrote to DIR, without a browser (N as they were profiled with).
import {readdirSync, readFileSync, writeFileSync} from "node:fs";
import path from "node:path";
import {parseArgs} from "node:util";
import {say} from "./lib/driver.mjs";
import {inEachKind} from "./frame-bench.mjs";
import {profileTree} from "./lib/profile.mjs";

const {values: options, positionals} = parseArgs({
    allowPositionals: true,
    options: {frames: {type: "string", default: "400"}, out: {type: "string"}, read: {type: "string"},
              top: {type: "string", default: "25"}},
});
const site = positionals[0] ?? "build/web";
const frames = Number(options.frames);
const top = Number(options.top);
const FrameMs = 1000 / 60;
// The function that the page's loop calls for each frame.
const FrameFunction = "Quorvale::Engine::Platform::(anonymous namespace)::Frame()";

// The game's parts, tried in this order on each function of a sample's stack from its leaf up: the first that names
// one takes the sample.
const Parts = [
    ["GL calls", new RegExp("^_?(gl[A-Z]|emscripten_gl|webgl|WebGL)|^(drawElements|drawArrays|bufferData|" +
                            "bufferSubData|texSubImage2D|uniform|bindBuffer|bindTexture|useProgram|vertexAttrib)")],
    ["worker tasks on the main thread", /ThreadProcessor::Run(Inline|Worker)|InlineWorkers|RunInline/],
    ["light", /Light/],
    // Making meshes, not drawing them: the mesh renderer's own time is drawing.
    ["meshing", /Mesher|CalculateMesh|MeshData|Chunklet(GO|Renderer)|TileGeometry/],
    ["liquids", /Liquid|Water(Flow|Sim)/],
    // A bat, not the batch.
    ["creatures", /Creature|Mob|Npc|Villager|Slime|Zombie|Skeleton|Spawner|Pathfind|Bird|\bBat\b/],
    ["drawing and batching", /Render|Batch|Draw|Sprite|Material|Shader|Mesh|Graphics|Camera::/],
    ["UI", /Ui::|UI|Hud|Canvas|Text|Font|Window/],
    ["world view", /Chunk|World|Tile/],
    ["simulation tick", /OnTick|FrameEvents|Update|Physics|Body|Collision|Player/],
];

function read(profile) {
    const {nodes, parent, name} = profileTree(profile);
    const self = new Map(), total = new Map(), parts = new Map();
    // The frames' callbacks, each a run of samples under the page's frame, and what took the time in those over a
    // 60 Hz frame.
    const slow = new Map();
    let all = 0, frame = null, slowFrames = 0, frameCount = 0;
    const endFrame = () => {
        if (frame) {
            frameCount++;
            if (frame.ms > FrameMs) {
                slowFrames++;
                for (const [called, ms] of frame.total)
                    slow.set(called, (slow.get(called) ?? 0) + ms);
            }
        }
        frame = null;
    };
    profile.samples.forEach((id, at) => {
        const ms = (profile.timeDeltas[at + 1] ?? 0) / 1000;
        const leaf = nodes.get(id);
        if (name(leaf) === "(idle)")
            return;
        all += ms;
        self.set(name(leaf), (self.get(name(leaf)) ?? 0) + ms);
        const seen = new Set();
        let part = null;
        for (let node = leaf; node; node = nodes.get(parent.get(node.id))) {
            const called = name(node);
            if (!seen.has(called)) {
                seen.add(called);
                total.set(called, (total.get(called) ?? 0) + ms);
            }
            part ??= Parts.find(([, pattern]) => called !== "(root)" && pattern.test(called))?.[0] ?? null;
        }
        if (seen.has(FrameFunction)) {
            frame ??= {ms: 0, total: new Map()};
            frame.ms += ms;
            for (const called of seen)
                frame.total.set(called, (frame.total.get(called) ?? 0) + ms);
        } else {
            endFrame();
        }
        // Else the program's other code, the page's scripts, or the browser's own work: "(program)", "(garbage
        // collector)".
        part ??= /wasm/.test(leaf.callFrame.url) || /^wasm-/.test(name(leaf)) ? "the program's other code"
                 : leaf.callFrame.url ? "JS glue" : name(leaf);
        parts.set(part, (parts.get(part) ?? 0) + ms);
    });
    endFrame();
    return {self, total, parts, all, slow, slowFrames, frameCount};
}

const share = (ms, all) => `${(100 * ms / all).toFixed(1).padStart(5)} %  ${ms.toFixed(0).padStart(6)} ms`;
const list = (map, all, count) => [...map].sort((a, b) => b[1] - a[1]).slice(0, count)
                                       .map(([name, ms]) => `  ${share(ms, all)}  ${name.slice(0, 150)}`).join("\n");

function tell(profile, label, template) {
    const {self, total, parts, all, slow, slowFrames, frameCount} = read(profile);
    const slowAll = slow.get(FrameFunction) ?? 0;
    say(`${label}${template === undefined ? "" : `, world template ${template}`}: ${all.toFixed(0)} ms busy over ` +
        `${frames} frames (${(all / frames).toFixed(2)} ms a frame)\n` +
        `by part:\n${list(parts, all, 20)}\nby self time:\n${list(self, all, top)}\nby total time:\n` +
        `${list(total, all, top)}\nin the ${slowFrames} of ${frameCount} frames over ${FrameMs.toFixed(1)} ms ` +
        `(${slowAll.toFixed(0)} ms), by total time:\n${list(slow, slowAll, top)}`);
}

if (options.read) {
    for (const file of readdirSync(options.read).filter((name) => name.endsWith(".cpuprofile")).sort())
        tell(JSON.parse(readFileSync(path.join(options.read, file))), file.replace(/\.cpuprofile$/, ""));
    process.exit(0);
}

await inEachKind(site, async (game, label, template) => {
    await game.client.send("Profiler.enable");
    await game.client.send("Profiler.setSamplingInterval", {interval: 250});
    await game.client.send("Emulation.setCPUThrottlingRate", {rate: 4});
    let profile;
    try {
        const first = await game.evaluate(() => window.benchFrame);
        await game.client.send("Profiler.start");
        await game.until(`${frames} frames profiled`, () => game.evaluate((end) => window.benchFrame >= end,
                                                                          first + frames), {every: 2000});
        profile = (await game.client.send("Profiler.stop")).profile;
    } finally {
        await game.client.send("Emulation.setCPUThrottlingRate", {rate: 1});
    }
    if (options.out)
        writeFileSync(path.join(options.out, `${label.replace(/\W+/g, "-")}.cpuprofile`), JSON.stringify(profile));
    tell(profile, label, template);
});
