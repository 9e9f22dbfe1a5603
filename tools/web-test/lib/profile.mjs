// What the profiling tools share: a CPU profile of the DevTools protocol read as a tree of named functions.
import {execFileSync} from "node:child_process";

// The program's mangled names made readable (a function without a kept name stays wasm-function[N]).
function demangled(names) {
    const mangled = [...names].filter((name) => name.startsWith("_Z"));
    if (!mangled.length)
        return new Map();
    const out = execFileSync("c++filt", {input: mangled.join("\n"), maxBuffer: 1 << 28}).toString().split("\n");
    return new Map(mangled.map((name, at) => [name, out[at]]));
}

// The profile's nodes by id, each node's parent, and each node's readable name.
export function profileTree(profile) {
    const nodes = new Map(profile.nodes.map((node) => [node.id, node]));
    const parent = new Map();
    for (const node of profile.nodes)
        for (const child of node.children ?? [])
            parent.set(child, node.id);
    const plain = demangled(new Set(profile.nodes.map((node) => node.callFrame.functionName)));
    const name = (node) => {
        const raw = node.callFrame.functionName || "(anonymous)";
        return plain.get(raw) ?? raw;
    };
    return {nodes, parent, name};
}
