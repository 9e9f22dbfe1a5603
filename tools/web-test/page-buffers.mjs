// Which of the page's array buffers stay, and what holds them, through the memory bench's play (memory-bench.mjs): at
// each mark a heap snapshot of the page and of each of its workers, its array buffers grouped by what holds them (the
// names on the way up to the nearest root), with those that came since the mark before apart, and the kinds of object
// that grew since then; the bytes of the data and save folders' files and of the buffers that hold them, and of the
// files that no folder lists; and the browser's own account of the page's array buffers, with garbage collected. For
// finding who keeps buffers that only grow:
//
//   node page-buffers.mjs [SITE] [--minutes N] [--marks M,M...] [--plain-pictures]
import {pathToFileURL} from "node:url";
import {say} from "./lib/driver.mjs";
import {commandLine, playForMemory} from "./memory-bench.mjs";
import {memoryDump} from "./page-memory.mjs";
import {filesUnlisted} from "./cases/letting-go.mjs";

const KiB = 1024;

// The snapshot of the heap that the session reaches, as text.
async function snapshot(session) {
    const chunks = [];
    const take = (chunk) => chunks.push(chunk.chunk);
    session.on("HeapProfiler.addHeapSnapshotChunk", take);
    await session.send("HeapProfiler.enable");
    await session.send("HeapProfiler.collectGarbage");
    await session.send("HeapProfiler.takeHeapSnapshot", {reportProgress: false, captureNumericValue: false});
    session.off("HeapProfiler.addHeapSnapshotChunk", take);
    return JSON.parse(chunks.join(""));
}

// The snapshot's array buffers, each as {id, bytes, path}: its bytes outside the heap, and the names on the way up to a
// root by the first strong retainer of each, at most `depth` steps.
export function buffersOf(heap, depth = 7) {
    const {node_fields: nodeFields, edge_fields: edgeFields, node_types: [nodeTypes], edge_types: [edgeTypes]} =
        heap.snapshot.meta;
    const nf = nodeFields.length, ef = edgeFields.length;
    const at = (name) => nodeFields.indexOf(name);
    const [typeAt, nameAt, idAt, sizeAt, countAt] = ["type", "name", "id", "self_size", "edge_count"].map(at);
    const [edgeTypeAt, edgeNameAt, toAt] = ["type", "name_or_index", "to_node"].map((name) => edgeFields.indexOf(name));
    const {nodes, edges, strings} = heap;
    const count = nodes.length / nf;
    const firstEdge = new Uint32Array(count + 1);
    for (let n = 0; n < count; n++)
        firstEdge[n + 1] = firstEdge[n] + nodes[n * nf + countAt];
    // Each node's first strong retainer: the node and the edge's name.
    const retainer = new Int32Array(count).fill(-1), byEdge = new Array(count);
    for (let n = 0; n < count; n++) {
        for (let e = firstEdge[n]; e < firstEdge[n + 1]; e++) {
            const type = edgeTypes[edges[e * ef + edgeTypeAt]];
            if (type === "weak" || type === "shortcut")
                continue;
            const to = edges[e * ef + toAt] / nf;
            if (retainer[to] >= 0)
                continue;
            retainer[to] = n;
            const name = edges[e * ef + edgeNameAt];
            byEdge[to] = type === "element" || type === "hidden" ? `[${name}]` : strings[name];
        }
    }
    const nameOf = (n) => {
        const type = nodeTypes[nodes[n * nf + typeAt]];
        const name = strings[nodes[n * nf + nameAt]];
        return type === "object" || type === "native" ? name.slice(0, 60) : `(${type})`;
    };
    const found = [];
    for (let n = 0; n < count; n++) {
        if (strings[nodes[n * nf + nameAt]] !== "ArrayBuffer" || nodeTypes[nodes[n * nf + typeAt]] !== "object")
            continue;
        // The bytes outside the heap are a node of their own, held by the buffer.
        let bytes = 0;
        for (let e = firstEdge[n]; e < firstEdge[n + 1]; e++) {
            const to = edges[e * ef + toAt] / nf;
            if (/JSArrayBufferData|backing_store/.test(strings[nodes[to * nf + nameAt]]))
                bytes += nodes[to * nf + sizeAt];
        }
        const path = [];
        for (let up = n, step = 0; step < depth && retainer[up] >= 0; step++) {
            path.push(`${byEdge[up]}<${nameOf(retainer[up])}`);
            up = retainer[up];
        }
        found.push({id: nodes[n * nf + idAt], bytes, path: path.join(" ")});
    }
    return found;
}

// The snapshot's nodes counted by their kind and name: {name: {count, bytes}}.
export function kindsOf(heap) {
    const {node_fields: nodeFields, node_types: [nodeTypes]} = heap.snapshot.meta;
    const nf = nodeFields.length;
    const [typeAt, nameAt, sizeAt] = ["type", "name", "self_size"].map((name) => nodeFields.indexOf(name));
    const kinds = {};
    for (let n = 0; n < heap.nodes.length; n += nf) {
        const type = nodeTypes[heap.nodes[n + typeAt]];
        const name = type === "object" || type === "native" ? heap.strings[heap.nodes[n + nameAt]].slice(0, 50) :
            `(${type})`;
        const kind = kinds[name] ??= {count: 0, bytes: 0};
        kind.count++;
        kind.bytes += heap.nodes[n + sizeAt];
    }
    return kinds;
}

// The buffers grouped by path, the most bytes first, with those not in `before` (ids) counted apart.
function grouped(buffers, before) {
    const groups = new Map();
    for (const {id, bytes, path} of buffers) {
        const group = groups.get(path) ?? {count: 0, bytes: 0, newCount: 0, newBytes: 0};
        group.count++;
        group.bytes += bytes;
        if (before && !before.has(id)) {
            group.newCount++;
            group.newBytes += bytes;
        }
        groups.set(path, group);
    }
    return [...groups.entries()].sort(([, a], [, b]) => b.newBytes - a.newBytes || b.bytes - a.bytes);
}

// The bytes of the files of a folder of the page's file system: their count, their contents, and the buffers that
// hold them (each counted once), which may have room to spare.
function folderHeld(root) {
    const buffers = new Set();
    let files = 0, used = 0;
    (function visit(node) {
        for (const child of Object.values(node.contents)) {
            if (Module.FS.isDir(child.mode)) {
                visit(child);
            } else if (child.contents) {
                files++;
                used += child.usedBytes;
                buffers.add(child.contents.buffer ?? child.contents);
            }
        }
    })(Module.FS.lookupPath(root).node);
    let held = 0;
    for (const buffer of buffers)
        held += buffer.byteLength;
    return {files, used, held, buffers: buffers.size};
}

// Each heap the page has: the page's own and its workers', by a name.
async function heaps(game) {
    const found = [["page", game.client]];
    for (const worker of game.page.workers())
        found.push([`worker ${worker.url().slice(0, 40)}`, worker.client]);
    return found;
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const {site, ...options} = commandLine(process.argv.slice(2));
    const seen = new Map(), seenKinds = new Map();
    await playForMemory(site, {...options, atMark: async (browser, game, minute) => {
        for (const [name, session] of await heaps(game)) {
            say(`the array buffers of the ${name} at ${minute} min`);
            const heap = await snapshot(session);
            const buffers = buffersOf(heap);
            const kinds = kindsOf(heap), kindsBefore = seenKinds.get(name);
            seenKinds.set(name, kinds);
            const before = seen.get(name);
            const total = buffers.reduce((sum, {bytes}) => sum + bytes, 0);
            const lines = [`${name} at ${minute} min: ${buffers.length} array buffers, ${(total / KiB).toFixed(0)} KiB`];
            for (const [path, group] of grouped(buffers, before).slice(0, 25)) {
                lines.push(`  ${group.count} (${(group.bytes / KiB).toFixed(0)} KiB)` +
                           (before ? `, new ${group.newCount} (${(group.newBytes / KiB).toFixed(0)} KiB)` : "") +
                           `: ${path}`);
            }
            if (kindsBefore) {
                const grown = Object.entries(kinds).map(([kind, {count, bytes}]) =>
                    [kind, count - (kindsBefore[kind]?.count ?? 0), bytes - (kindsBefore[kind]?.bytes ?? 0)])
                    .filter(([, count]) => count > 0).sort((a, b) => b[1] - a[1]).slice(0, 30);
                lines.push(`  grown since the mark before: ${grown.map(([kind, count, bytes]) =>
                    `${kind} +${count} (${(bytes / KiB).toFixed(0)} KiB)`).join(", ")}`);
            }
            console.log(lines.join("\n"));
            seen.set(name, new Set(buffers.map(({id}) => id)));
        }
        for (const root of ["/data", "/saves"]) {
            const {files, used, held, buffers} = await game.evaluate(folderHeld, root);
            console.log(`${root} at ${minute} min: ${files} files, ${(used / KiB).toFixed(0)} KiB of contents in ` +
                        `${buffers} buffers of ${(held / KiB).toFixed(0)} KiB`);
        }
        const unlisted = await game.evaluate(filesUnlisted);
        console.log(`files that no folder lists at ${minute} min: ` +
                    `${Object.values(unlisted.paths).reduce((sum, count) => sum + count, 0)}, ` +
                    `${(unlisted.bytes / KiB).toFixed(0)} KiB`);
        const dump = Object.values(await memoryDump(browser, true)).filter(({name}) => name === "Renderer")
            .sort((a, b) => (b.allocators["partition_alloc"] ?? 0) - (a.allocators["partition_alloc"] ?? 0))[0];
        console.log(`the dump at ${minute} min: array buffers ` +
                    `${((dump?.allocators["partition_alloc/partitions/array_buffer"] ?? 0) / KiB).toFixed(0)} KiB, ` +
                    `${dump?.counts?.ArrayBufferContents} of them by the browser's count`);
        return {};
    }});
}
