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

// The page, its data, the icons and the manifest, and the variant of the game that this browser can run.
function wantedFiles() {
    const variant = sharedMemory() ? "threads" : "plain";
    const form = hasExceptionRefs() ? "second" : "first";
    return Object.keys(files).filter((name) => [variant, "both"].includes(files[name].variant) &&
                                               [form, "both"].includes(files[name].exceptions));
}

async function hexDigest(buffer) {
    const digest = new Uint8Array(await crypto.subtle.digest("SHA-256", buffer));
    return Array.from(digest, (byte) => byte.toString(16).padStart(2, "0")).join("");
}

// Fetched past the browser's own cache (but revalidated, so an unchanged file is not downloaded again), and refused
// if it is not the file of this build, as when the host is half-way through taking a new one.
async function fetchChecked(name) {
    const response = await fetch(name, {cache: "no-cache"});
    if (!response.ok)
        throw new Error(`${name}: ${response.status}`);
    const body = await response.clone().arrayBuffer();
    if (await hexDigest(body) !== files[name].sha256)
        throw new Error(`${name} is not the file of build ${build}`);
    return response;
}

self.addEventListener("install", (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        try {
            for (const name of wantedFiles()) {
                if (!await cache.match(name))
                    await cache.put(name, await fetchChecked(name));
            }
        } catch (error) {
            // A cache left half full would never be used: the next attempt begins afresh.
            await caches.delete(cacheName);
            throw error;
        }
        // The first build takes over at once. A later one waits for the pages of the older one to go, or for one of
        // them to ask it to take over before it loads anything.
        if (!self.registration.active)
            await self.skipWaiting();
    })());
});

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
                await cache.put(name, await fetchChecked(name));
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
        const response = await fetchChecked(name);
        await cache.put(name, response.clone());
        return response;
    })());
});
