// Keeps one build of the game for playing without a network. The site's assembly writes in the build's identity
// (a hash of every file it serves) and the files with their hashes, so that a new build gets a cache of its own, filled
// completely and checked file by file before it replaces the old one: a player never gets a mix of two builds.
// Each copy of the site (each folder) has caches of its own, named for its scope, and touches no other's.
"use strict";

importScripts("@FEATURES@");

const build = "@BUILD@";
const files = /* files */ {};
const cachePrefix = `bramblecot ${self.registration.scope} `;
const cacheName = `${cachePrefix}${build}`;

// As the page chooses, but without a worker of its own to try: the page tells what it chose (keep, below).
function sharedMemory() {
    try {
        return self.crossOriginIsolated === true && typeof SharedArrayBuffer === "function" &&
               new WebAssembly.Memory({initial: 1, maximum: 1, shared: true}).buffer instanceof SharedArrayBuffer;
    } catch {
        return false;
    }
}

// The form of pictures that the page downloads, as it tells in the worker's address: a worker cannot try the graphics.
const pictures = new URL(self.location.href).searchParams.get("pictures") === "astc" ? "astc" : "png";

// The page, its data with the pictures in the page's form, the icons and the manifest, and the variant of the game that
// this browser can run.
function wantedFiles() {
    const variant = sharedMemory() ? "threads" : "plain";
    const form = hasExceptionRefs() ? "second" : "first";
    return Object.keys(files).filter((name) => [variant, "both"].includes(files[name].variant) &&
                                               [form, "both"].includes(files[name].exceptions) &&
                                               [pictures, "both"].includes(files[name].pictures));
}

// SHA-256 of bytes that arrive in pieces. The browser's own digest takes one whole buffer, and copies it: for the game's
// data, that would hold it three times over in the page's process while it is kept.
const roundConstants = new Int32Array([
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5, 0xd807aa98,
    0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174, 0xe49b69c1, 0xefbe4786,
    0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da, 0x983e5152, 0xa831c66d, 0xb00327c8,
    0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967, 0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13,
    0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85, 0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819,
    0xd6990624, 0xf40e3585, 0x106aa070, 0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a,
    0x5b9cca4f, 0x682e6ff3, 0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7,
    0xc67178f2,
]);

class Sha256 {
    state = new Int32Array([0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab,
                             0x5be0cd19]);
    block = new Uint8Array(64); // what is left over of the last piece, short of a whole block
    filled = 0;
    length = 0; // bytes so far
    words = new Int32Array(64);

    update(bytes) {
        this.length += bytes.length;
        let at = 0;
        if (this.filled > 0) {
            at = Math.min(64 - this.filled, bytes.length);
            this.block.set(bytes.subarray(0, at), this.filled);
            this.filled += at;
            if (this.filled < 64)
                return;
            this.compress(this.block, 0);
            this.filled = 0;
        }
        for (; at + 64 <= bytes.length; at += 64)
            this.compress(bytes, at);
        this.block.set(bytes.subarray(at));
        this.filled = bytes.length - at;
    }

    hex() {
        const tail = new Uint8Array(this.filled + 9 <= 64 ? 64 : 128);
        tail.set(this.block.subarray(0, this.filled));
        tail[this.filled] = 0x80;
        const bits = new DataView(tail.buffer, tail.length - 8);
        bits.setUint32(0, Math.floor(this.length / 0x20000000));
        bits.setUint32(4, (this.length * 8) >>> 0);
        for (let at = 0; at < tail.length; at += 64)
            this.compress(tail, at);
        return Array.from(this.state, (word) => (word >>> 0).toString(16).padStart(8, "0")).join("");
    }

    compress(bytes, at) {
        const w = this.words;
        for (let i = 0; i < 16; i++, at += 4)
            w[i] = bytes[at] << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 | bytes[at + 3];
        for (let i = 16; i < 64; i++) {
            const x = w[i - 15], y = w[i - 2];
            const s0 = (x >>> 7 | x << 25) ^ (x >>> 18 | x << 14) ^ x >>> 3;
            const s1 = (y >>> 17 | y << 15) ^ (y >>> 19 | y << 13) ^ y >>> 10;
            w[i] = (w[i - 16] + s0 + w[i - 7] + s1) | 0;
        }
        const state = this.state;
        let a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6],
            h = state[7];
        for (let i = 0; i < 64; i++) {
            const s1 = (e >>> 6 | e << 26) ^ (e >>> 11 | e << 21) ^ (e >>> 25 | e << 7);
            const t1 = (h + s1 + ((e & f) ^ (~e & g)) + roundConstants[i] + w[i]) | 0;
            const s0 = (a >>> 2 | a << 30) ^ (a >>> 13 | a << 19) ^ (a >>> 22 | a << 10);
            const t2 = (s0 + ((a & b) ^ (a & c) ^ (b & c))) | 0;
            h = g;
            g = f;
            f = e;
            e = (d + t1) | 0;
            d = c;
            c = b;
            b = a;
            a = (t1 + t2) | 0;
        }
        state[0] += a;
        state[1] += b;
        state[2] += c;
        state[3] += d;
        state[4] += e;
        state[5] += f;
        state[6] += g;
        state[7] += h;
    }
}

// Keeps a file of this build, fetched past the browser's own cache (but revalidated, so an unchanged file is not
// downloaded again). Its bytes go into the cache as they arrive, hashed on the way, so that not even the game's data is
// ever held whole here; a file that is not this build's, as when the host is half-way through taking a new one, is
// taken out again and refused. A file of the game's data that the page has kept already, or that an older build
// kept, is taken from there: those are named for their contents, and checked all the same.
async function keepChecked(cache, name) {
    const kept = name.endsWith(".data") ? await caches.match(name) : undefined;
    const response = kept ?? await fetch(name, {cache: "no-cache"});
    if (!response.ok)
        throw new Error(`${name}: ${response.status}`);
    const hash = new Sha256();
    const hashed = response.body.pipeThrough(new TransformStream({
        transform(piece, onward) {
            hash.update(piece);
            onward.enqueue(piece);
        },
    }));
    await cache.put(name, new Response(hashed, {status: response.status, statusText: response.statusText,
                                                headers: response.headers}));
    if (hash.hex() !== files[name].sha256) {
        await cache.delete(name);
        throw new Error(`${name} is not the file of build ${build}`);
    }
}

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        try {
            for (const name of wantedFiles()) {
                if (!await cache.match(name))
                    await keepChecked(cache, name);
            }
        } catch (error) {
            // A cache left half full would never be used: the next attempt begins afresh.
            await caches.delete(cacheName);
            await tellIfRefused(error);
            throw error;
        }
        // The first build takes over at once. A later one waits for the pages of the older one to go, or for one of
        // them to ask it to take over before it loads anything.
        if (!self.registration.active)
            await self.skipWaiting();
    })());
});

// The pages hear when the browser has no room to keep the game, which it will then not play offline.
async function tellIfRefused(error) {
    if (error?.name !== "QuotaExceededError")
        return;
    for (const page of await self.clients.matchAll({includeUncontrolled: true, type: "window"}))
        page.postMessage({notKept: error.name});
}

self.addEventListener("activate", (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith(cachePrefix) && name !== cacheName)
                await caches.delete(name);
        }
    })());
});

// The page asks a waiting worker to take over, and tells what it runs, which the worker keeps too.
self.addEventListener("message", (event) => {
    if (event.data === "take over")
        event.waitUntil(self.skipWaiting());
    else if (Array.isArray(event.data?.keep))
        event.waitUntil(keep(event.data.keep.filter((name) => Object.hasOwn(files, name))));
});

async function keep(names) {
    const cache = await caches.open(cacheName);
    for (const name of names) {
        try {
            if (!await cache.match(name))
                await keepChecked(cache, name);
        } catch {
            // Kept when the page next fetches it.
        }
    }
}

// The name of a file of this build that the request asks for, if any.
function listedName(request) {
    const url = new URL(request.url);
    const scope = new URL(self.registration.scope);
    if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
        return null;
    const name = url.pathname.slice(scope.pathname.length) || "index.html";
    return Object.hasOwn(files, name) ? name : null;
}

self.addEventListener("fetch", (event) => {
    const name = listedName(event.request);
    if (name === null)
        return; // the network, as without this worker
    event.respondWith((async () => {
        const cache = await caches.open(cacheName);
        const kept = await cache.match(name);
        if (kept)
            return kept;
        // The other variant, which this page needed after all: kept from now on, as it is of the same build.
        await keepChecked(cache, name);
        return cache.match(name);
    })());
});
