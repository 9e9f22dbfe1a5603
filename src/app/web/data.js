// The game's data, in the parts that the site is put together with (tools/scripts/web-data-parts.py). The menu's part
// is downloaded before the game starts and put in the data folder whole. Every other part's files are there from the
// start too, but cannot be opened until the part has come: once the menu shows, the parts are downloaded one after
// another, in the order that the next taps need them, each kept in the browser's cache and then let go; a part comes
// into the data folder only when the game asks for it (engine/files/DataParts.h), ahead of the rest. Where the page
// is offline before all have come, it says what is missing.
"use strict";

// Work that would run long in one go, as reading a file that came whole, gives the page its turn every few
// milliseconds, so that no task keeps a tap waiting. Each call of the function that this gives is a place to pause.
function takingTurns(turnMs = 8) {
    let since = performance.now();
    return async () => {
        if (performance.now() - since < turnMs)
            return;
        await new Promise((resolve) => setTimeout(resolve, 0));
        since = performance.now();
    };
}

// A worker that runs the script given, or null where the page may have none.
function workerOf(source) {
    try {
        const url = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
        const worker = new Worker(url);
        URL.revokeObjectURL(url);
        return worker;
    } catch {
        return null;
    }
}

// A download read on a worker rather than on the page: the browser's own work on a large body as it ends (which grows
// with the file, some tens of milliseconds a megabyte on a slow phone) and the copying of its pieces then hold only
// the worker, and the whole file comes to the page at once, handed over rather than copied. Only where no service
// worker answers the page's requests, as on a first visit: a worker of the page's own asks the network alone. Null
// where the page reads its downloads itself.
const downloadsWorker = (() => {
    if (typeof Worker !== "function" || navigator.serviceWorker?.controller)
        return null;
    const source = `"use strict";
    onmessage = async ({data: {id, url, size, exact, keep, hand}}) => {
        try {
            const response = await fetch(url, exact ? {cache: "force-cache"} : {});
            if (!response.ok)
                throw new Error(url.slice(url.lastIndexOf("/") + 1) + ": " + response.status + " " +
                                response.statusText);
            let bytes = hand ? new Uint8Array(size) : null;
            let received = 0, told = 0;
            const pieces = keep ? [] : null;
            const reader = response.body.getReader();
            for (;;) {
                const {done, value} = await reader.read();
                if (done)
                    break;
                if (received + value.length > (bytes?.length ?? size)) {
                    if (exact)
                        throw new Error(url.slice(url.lastIndexOf("/") + 1) + " is larger than the index says");
                    const larger = new Uint8Array(Math.max(bytes.length * 2, received + value.length, 1 << 20));
                    larger.set(bytes.subarray(0, received));
                    bytes = larger;
                }
                bytes?.set(value, received);
                pieces?.push(new Blob([value]));
                received += value.length;
                if (performance.now() - told > 30) {
                    told = performance.now();
                    postMessage({id, received});
                }
            }
            if (exact && received !== size)
                throw new Error(url.slice(url.lastIndexOf("/") + 1) + " ended after " + received + " of " + size +
                                " bytes");
            if (pieces) {
                const blob = new Blob(pieces, {type: "application/octet-stream"});
                await caches.open(keep).then((cache) => cache.put(url, new Response(blob, {
                    headers: {"Content-Type": "application/octet-stream", "Content-Length": String(received)},
                }))).catch((error) => postMessage({id, notKept: String(error?.message ?? error)}));
            }
            if (!bytes) {
                postMessage({id, received, buffer: null, done: true});
                return;
            }
            const buffer = received === bytes.length ? bytes.buffer : bytes.slice(0, received).buffer;
            postMessage({id, received, buffer, done: true}, [buffer]);
        } catch (error) {
            postMessage({id, error: String(error?.message ?? error)});
        }
    };`;
    const worker = workerOf(source);
    if (!worker)
        return null;
    let next = 1;
    const waiting = new Map(); // of each download under way, its id to {resolve, reject, progress}
    const failAll = (error) => {
        for (const {reject} of waiting.values())
            reject(error);
        waiting.clear();
    };
    worker.onmessage = ({data}) => {
        const download = waiting.get(data.id);
        if (!download)
            return;
        if (data.notKept !== undefined)
            console.warn(`bramblecot: ${download.name} is not kept:`, data.notKept);
        else if (data.error !== undefined)
            download.reject(new Error(data.error));
        else
            download.progress(data.received);
        if (data.error !== undefined || data.done) {
            waiting.delete(data.id);
            if (data.done)
                download.resolve(data.buffer);
        }
    };
    worker.onerror = worker.onmessageerror = () => failAll(new Error("the page's downloads stopped"));
    // The file at the site's name, as a buffer; progress(bytes) as it comes. `size` is what is expected: exactly, and
    // the file then taken from the browser's cache where it has it, or as a first guess. With `keep`, the name of a
    // cache of the page's where it is kept as well; with `hand` false as well, it is only kept, and gives null.
    return (name, {size = 0, exact = false, keep = null, hand = true}, progress) => new Promise((resolve, reject) => {
        const id = next++;
        waiting.set(id, {name, resolve, reject, progress});
        worker.postMessage({id, url: new URL(name, location.href).href, size, exact, keep, hand: hand || !keep});
    });
})();

const pageData = (() => {
    let parts = [];          // of the index, in the order of their download, each with its state below
    const byName = new Map();
    let menu = null;         // the menu's part until it is in the data folder: {index, bytes}
    let background = null;   // the download of the parts after the menu, while it runs
    let afterAll = null;     // called once every part has been downloaded
    let told = false;        // the page has said that the background download stopped, since it last went on
    let started = false;     // the menu has shown, and the rest may come

    let others = [];         // the files of the forms of pictures that this page does not take

    // The index, with each part in the form of pictures given, or in the one form that it has. Gives the site file of
    // the menu's part, which is this one where it follows the index.
    function takeIndex(buffer, form) {
        const length = new DataView(buffer).getUint32(0, true);
        const index = JSON.parse(new TextDecoder().decode(new Uint8Array(buffer, 4, length)));
        parts = index.parts.map((part) => ({name: part.name, ...(part.forms[form] ?? part.forms.both), kept: false,
                                            inFolder: false, wanted: false, received: 0, download: null, error: null,
                                            lettingGo: false, buffer: null}));
        for (const [i, part] of index.parts.entries()) {
            const taken = new Set(parts[i].files.map(([path]) => path));
            for (const other of Object.values(part.forms))
                others.push(...other.files.map(([path]) => path).filter((path) => !taken.has(path)));
        }
        others = [...new Set(others)];
        for (const part of parts)
            byName.set(part.name, part);
        parts[0].kept = parts[0].inFolder = true;
        return parts[0].file;
    }

    // The menu's part: its files, after the index where they follow it.
    function takeMenu(buffer) {
        const view = new DataView(buffer);
        const start = parts[0].file === "bramblecot.data" ? 4 + view.getUint32(0, true) : 0;
        menu = {bytes: new Uint8Array(buffer, start)};
    }

    function write(path, bytes) {
        const file = `/data/${path}`;
        Module.FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
        if (Module.FS.analyzePath(file).exists)
            Module.FS.unlink(file);
        // No copy: the file is a view of the part's buffer, which its files hold between them and let go together.
        // A copy of each would leave the whole part behind as garbage, which the browser collects only much later.
        Module.FS.writeFile(file, bytes, {canOwn: true});
    }

    // Before the game starts: the menu's files, and every other one as a file that cannot yet be opened, so that
    // the game sees the whole data folder (a new world's template is chosen from the templates there). In turns,
    // as the page draws meanwhile.
    async function mount() {
        const turn = takingTurns();
        for (const [path, offset, size] of parts[0].files) {
            await turn();
            write(path, menu.bytes.subarray(offset, offset + size));
        }
        // The pictures of the other form are there too, and never open.
        for (const path of [...parts.slice(1).flatMap((part) => part.files.map(([file]) => file)), ...others]) {
            await turn();
            write(path, new Uint8Array(0));
            Module.FS.chmod(`/data/${path}`, 0);
        }
        menu = null;
        others = [];
    }

    // Where the page keeps what it downloaded until the service worker has it: the worker's own caches begin the same,
    // and it takes what it needs from this one before it lets it go.
    const downloadsCache = `bramblecot ${new URL("./", location.href).href} downloads`;
    const hasCaches = typeof caches === "object" && caches !== null;

    // The whole part, into one buffer of its size, counting on the way: from any cache of the page's that has it,
    // else from the network, and then kept. A file of the site is named for its contents, so whatever copy the
    // browser has kept is the right one, however old. Without `hand`, a part that comes from the network to be kept
    // is only kept, and gives null: a buffer of it that nothing needs would stay in memory until the browser next
    // collects its garbage, which in a page that mostly runs the game's own code may be long after.
    async function fetchPart(part, hand = true) {
        const name = siteName(part.file);
        const kept = hasCaches ? await caches.match(name).catch(() => undefined) : undefined;
        if (!kept && downloadsWorker) {
            part.received = 0;
            const buffer = await downloadsWorker(name, {size: part.size, exact: true, keep: hasCaches && downloadsCache,
                                                        hand}, (received) => { part.received = received; });
            part.received = buffer?.byteLength ?? part.size;
            return buffer && new Uint8Array(buffer);
        }
        const response = kept ?? await fetch(name, {cache: "force-cache"});
        if (!response.ok)
            throw new Error(`${name}: ${response.status} ${response.statusText}`);
        const reader = response.body.getReader();
        const turn = takingTurns();
        // What is to be kept goes into the blob piece by piece as it comes, in the turns: made from the whole part at
        // the end, the copy would hold the page for as long as a frame or more.
        const pieces = !kept && hasCaches ? [] : null;
        const bytes = hand || !pieces ? new Uint8Array(part.size) : null;
        part.received = 0;
        for (;;) {
            // The game waiting for the part behind its loading screen has it read at once.
            if (!part.wanted)
                await turn();
            const {done, value} = await reader.read();
            if (done)
                break;
            if (part.received + value.length > part.size)
                throw new Error(`${name} is larger than the index says`);
            bytes?.set(value, part.received);
            pieces?.push(new Blob([value]));
            part.received += value.length;
        }
        if (part.received !== part.size)
            throw new Error(`${name} ended after ${part.received} of ${part.size} bytes`);
        if (pieces) {
            // A browser short of room keeps nothing; the part is still here for this visit. As a blob, which the
            // browser writes to its cache by itself: from the bytes, the page would hand them over piece by piece.
            const blob = new Blob(pieces, {type: "application/octet-stream"});
            await caches.open(downloadsCache).then((cache) => cache.put(name, new Response(blob, {
                headers: {"Content-Type": "application/octet-stream", "Content-Length": String(part.size)},
            }))).catch((error) => console.warn(`bramblecot: ${name} is not kept:`, error));
        }
        return bytes;
    }

    // Whether a cache of the page's holds the part already, as after a whole visit: then nothing need be read.
    async function inACache(part) {
        const kept = hasCaches ? await caches.match(siteName(part.file)).catch(() => undefined) : undefined;
        await kept?.body?.cancel().catch(() => {});
        return kept !== undefined;
    }

    // Once the game holds what it needs of a part's files, they leave the data folder (as files that cannot be
    // opened, like those of a part that has not come) where a cache of the page's holds the part: asked for again, it
    // comes again from there, offline as well. A part that the browser would not keep stays.
    async function letGo(part) {
        if (!part.inFolder || part.download || part.lettingGo)
            return;
        part.lettingGo = true;
        const kept = await inACache(part);
        part.lettingGo = false;
        if (!kept || !part.inFolder || part.download)
            return;
        for (const [path] of part.files) {
            write(path, new Uint8Array(0));
            Module.FS.chmod(`/data/${path}`, 0);
        }
        // Its files were the only views of its buffer: at once rather than at the browser's next collection.
        part.buffer?.transfer?.(0);
        part.buffer = null;
        part.inFolder = part.wanted = false;
        part.received = 0;
    }

    // What every world draws and plays goes in the data folder as soon as it has come, so that entering the first
    // world does not read it again from the browser's cache.
    const neededByEveryWorld = (part) => part.name === "game";

    // One download of the part at a time, whoever asks: it is put in the data folder if the game has asked for it
    // by the time it has come, or every world needs it, and let go otherwise.
    function download(part) {
        part.download ??= (async () => {
            if (!part.wanted && await inACache(part)) {
                part.kept = true;
                if (!part.wanted) // the game may have asked for it meanwhile
                    return;
            }
            const needed = () => part.wanted || neededByEveryWorld(part);
            let bytes = await fetchPart(part, needed());
            part.kept = true;
            if (needed() && !part.inFolder) {
                // Asked for while it came only to be kept: it is read again, from the browser's cache.
                bytes ??= await fetchPart(part);
                // In turns while the menu is drawn; at once when the game waits for it behind its loading screen.
                const turn = takingTurns();
                for (const [path, offset, size] of part.files) {
                    if (!part.wanted)
                        await turn();
                    write(path, bytes.subarray(offset, offset + size));
                }
                part.inFolder = true;
                part.buffer = bytes.buffer;
            }
        })().finally(() => {
            part.download = null;
        });
        return part.download;
    }

    // The parts after the menu's, one after another; it stops at the first that will not come, as the page is then
    // offline, and goes on when the browser says that it is online again.
    function downloadTheRest() {
        background ??= (async () => {
            try {
                for (const part of parts) {
                    if (!part.kept) {
                        await download(part).catch((error) => {
                            if (part.wanted && !part.inFolder)
                                part.error = error;
                            throw error;
                        });
                    }
                }
            } catch (error) {
                console.warn(`bramblecot: the rest of the game's data stopped downloading: ${error?.stack ?? error}`);
                tellMissing(texts.missingOffline);
                addEventListener("online", () => {
                    told = false;
                    downloadTheRest();
                }, {once: true});
                return;
            } finally {
                background = null;
            }
            console.log("bramblecot: all of the game's data has been downloaded");
            afterAll?.();
            afterAll = null;
        })();
    }

    // What has not come yet, said plainly: which kinds of thing, and how many megabytes.
    function tellMissing(body) {
        const missing = parts.filter((part) => !part.kept);
        if (told || !missing.length)
            return;
        told = true;
        const kinds = [];
        for (const [kind, test] of [["game", (part) => part.name === "game"],
                                    ["worlds", (part) => /^world_/.test(part.name)],
                                    ["music", (part) => /^Music\//.test(part.name)]]) {
            if (missing.some(test))
                kinds.push(texts.missingParts[kind]);
        }
        const megabytes = missing.reduce((sum, part) => sum + part.size - part.received, 0) / 1e6;
        const what = new Intl.ListFormat(document.documentElement.lang || "en", {type: "conjunction"}).format(kinds);
        showNotice(texts.missingTitle, body.replace("{what}", what).replace("{size}", megabytes.toLocaleString(
            document.documentElement.lang || "en", {maximumFractionDigits: 1})));
    }

    function showNotice(title, body) {
        document.getElementById("notice")?.remove();
        const notice = document.createElement("div");
        notice.id = "notice";
        notice.className = "sheet";
        notice.setAttribute("role", "status");
        const heading = document.createElement("h1");
        heading.textContent = title;
        const text = document.createElement("p");
        text.textContent = body;
        const close = document.createElement("button");
        close.type = "button";
        close.textContent = texts.understood;
        close.onclick = () => notice.remove();
        notice.append(heading, text, close);
        document.body.append(notice);
    }

    // Nothing else takes the line until the menu has been drawn a few times and takes a tap.
    function startOnceTheMenuShows() {
        let frames = 0;
        const look = () => {
            if (Module.bramblecotProbe?.("scene") !== "Menu" || ++frames < 3) {
                requestAnimationFrame(look);
                return;
            }
            started = true;
            downloadTheRest();
        };
        requestAnimationFrame(look);
    }

    return {
        takeIndex,
        takeMenu,
        mount,

        // Once the game runs; `then` runs when every part has been downloaded.
        downloadTheRest(then) {
            afterAll = then;
            startOnceTheMenuShows();
        },

        // Every part's site file, for keeping the game offline.
        files: () => parts.map((part) => part.file),

        // The engine's side (Library.js): how much of the part has come, 1 once it is in the data folder, -1 once
        // when it could not be had; the next call tries again. A name that is no part of its own is there.
        want(name) {
            const part = byName.get(name);
            // A world is entered with its template's part, which it reads while it is played: the template of the
            // world played before is done with.
            if (part && /^world_/.test(name)) {
                for (const other of parts.filter((other) => other !== part && /^world_/.test(other.name)))
                    letGo(other);
            }
            if (!part || part.inFolder)
                return 1;
            if (part.error) {
                part.error = null;
                part.wanted = false;
                return -1;
            }
            // What the menu asks for before it shows (its music) comes first once it does.
            if (!part.wanted && started) {
                part.wanted = true;
                const coming = part.download !== null;
                const downloaded = part.download ?? download(part);
                downloaded.catch((error) => {
                    console.warn(`bramblecot: ${part.name} could not be downloaded:`, error);
                    part.error = error;
                    // A track that cannot be had is only not played; a world that cannot be entered is told.
                    if (!/^Music\//.test(part.name)) {
                        told = false;
                        tellMissing(texts.missingForWorld);
                    }
                });
                // A part that came before the game asked for it is in the browser's cache: it comes again from there.
                if (part.kept && !coming)
                    part.received = 0;
            }
            part.wanted = true;
            return Math.min(part.received / Math.max(part.size, 1), 0.99);
        },

        // The engine's side (Music.js): the game has made a copy of its own of the file, which is read again only
        // after its part has been asked for again.
        copied(file) {
            const part = byName.get(file.replace(/^\/data\//, ""));
            if (part && /^Music\//.test(part.name))
                letGo(part);
        },
    };
})();
