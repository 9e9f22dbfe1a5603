// The page's side of the saves: one game per copy of the site at a time, and what the page says when the browser
// cannot read or keep them. The store itself is the engine's (SaveStore.js). Uses page.js's texts and showMessage.
"use strict";

const pageSaves = (() => {
    // A copy of the site is its folder: two copies on one origin have a game each.
    const folder = location.pathname.replace(/[^/]*$/, "");
    const lockName = `bramblecot ${folder}`;
    // Long enough for a slow phone to save a world; a tab that says nothing by then is taken to be frozen.
    const TakeOverMs = 10_000;

    let release = null;   // gives the lock up, while this page holds it
    let moved = false;    // the game went on in another tab
    let away = false;     // kept for going back, with the lock given up
    const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel(lockName) : null;

    // A sheet over the page that leaves the game and its loading as they are.
    function showSheet(title, body, button, onClick) {
        const cover = document.createElement("div");
        cover.className = "cover saves";
        const sheet = document.createElement("div");
        sheet.className = "sheet";
        sheet.setAttribute("role", "alert");
        const heading = document.createElement("h1");
        heading.textContent = title;
        const text = document.createElement("p");
        text.textContent = body;
        const tap = document.createElement("button");
        tap.type = "button";
        tap.textContent = button;
        tap.onclick = () => {
            cover.remove();
            onClick();
        };
        sheet.append(heading, text, tap);
        cover.append(sheet);
        document.body.append(cover);
        tap.focus({preventScroll: true});
        return cover;
    }

    function hold() {
        return new Promise((resolve) => {
            release = resolve;
        });
    }

    // Resolves once this page may run the game: at once, or after the player has asked to play here and the other
    // tab has saved and stopped.
    function takeTheGame() {
        if (!navigator.locks?.request || release)
            return Promise.resolve();
        return new Promise((granted) => {
            const held = () => {
                granted();
                return hold();
            };
            navigator.locks.request(lockName, {ifAvailable: true}, (lock) => {
                if (lock)
                    return held();
                let sheet = null;
                let asked = false;
                const waiting = new AbortController();
                // Also when the other tab closes by itself.
                navigator.locks.request(lockName, {signal: waiting.signal}, (lock) => {
                    sheet?.remove();
                    asked = true;
                    return held();
                }).catch(() => {});
                sheet = showSheet(texts.elsewhereTitle, texts.elsewhereBody, texts.playHere, () => {
                    if (asked)
                        return;
                    channel?.postMessage("take over");
                    setTimeout(() => {
                        if (!asked) {
                            asked = true;
                            waiting.abort();
                            navigator.locks.request(lockName, {steal: true}, held).catch(() => {});
                        }
                    }, TakeOverMs);
                });
                return undefined;
            }).catch((error) => {
                console.warn("bramblecot: the game cannot tell whether it runs in another tab:", error);
                granted();
            });
        });
    }

    // Another tab takes the game: this one saves, stops, and lets go once its saves are stored.
    channel?.addEventListener("message", (event) => {
        if (event.data !== "take over" || !release || moved)
            return;
        moved = true;
        Module.bramblecotMoved = true;
        if (typeof Module._BramblecotLeave === "function" && Module.calledRun && !Module.bramblecotQuit &&
            Module._BramblecotLeave())
            return;
        // Not started yet, or over: there is nothing to save.
        if (Module.bramblecotStore)
            Module.bramblecotStore.state = "moved";
        showMessage(texts.movedTitle, texts.movedBody, "", texts.playHere);
        release();
    });

    // Where the browser has no room to keep the game for playing offline, its service worker says so: the page tells
    // the player once for this copy of the site, or once a page where the browser keeps no note of it.
    let toldOffline = false;
    function notKeptOffline(event) {
        if (!event.data?.notKept || toldOffline)
            return;
        toldOffline = true;
        const note = `bramblecot not kept offline ${folder}`;
        try {
            if (localStorage.getItem(note))
                return;
            localStorage.setItem(note, event.data.notKept);
        } catch {
            // Told on each visit, then.
        }
        console.warn("bramblecot: the browser has no room to keep the game for playing offline");
        showSheet(texts.offlineTitle, texts.offlineBody, texts.playOn, () => {});
    }
    if ("serviceWorker" in navigator) {
        navigator.serviceWorker.addEventListener("message", notKeptOffline);
        navigator.serviceWorker.startMessages();
    }

    // Kept for going back, the page is frozen and can answer no other tab: it gives the lock up once its last writes
    // have all begun (Page.js), so that a tab opened meanwhile starts at once, and reads them.
    function kept() {
        if (!release || moved)
            return;
        release();
        release = null;
        away = true;
    }

    // Back from being kept for going back, the page plays on only if no other tab has the game now or started it
    // meanwhile: one that did may have saved since, and this page's game would write older saves over them. Otherwise
    // it writes nothing more, and shows what a second tab shows; playing here starts the page again, from the saves as
    // they are now.
    function restored(goOn) {
        const store = Module.bramblecotStore;
        const wasAway = away;
        away = false;
        if ((!release && !wasAway) || moved || !store || store.state !== "kept")
            return true;
        takeBack(wasAway).then((held) => {
            if (!held) {
                playedElsewhere(store);
                return;
            }
            store.playedElsewhere((elsewhere) => (elsewhere ? playedElsewhere(store) : goOn()));
        });
        return false;
    }

    // Resolves with whether this page holds the lock again: only if it is free.
    function takeBack(wasAway) {
        if (!wasAway)
            return Promise.resolve(true);
        return new Promise((resolve) => {
            navigator.locks.request(lockName, {ifAvailable: true}, (lock) => {
                resolve(lock !== null);
                return lock ? hold() : undefined;
            }).catch(() => resolve(false));
        });
    }

    function playedElsewhere(store) {
        console.warn("bramblecot: another tab played while this page was kept for going back");
        moved = true;
        Module.bramblecotMoved = true;
        store.state = "moved";
        release?.();
        release = null;
        showSheet(texts.elsewhereTitle, texts.elsewhereBody, texts.playHere, () => location.reload());
    }

    return {
        takeTheGame,

        // The engine's store calls these (SaveStore.js).
        hooks: {
            // `count`: the records that would not read, or 0 where the list of them would not.
            onSavesUnreadable(detail, count) {
                const body = count > 0 ? `${countText(texts.unreadableCount, count)} ${texts.unreadableBody}`
                                       : texts.unreadableBody;
                showMessage(texts.unreadableTitle, body, detail, texts.tryAgain);
            },
            onSavesNotKept() {
                showSheet(texts.notKeptTitle, texts.notKeptBody, texts.playAnyway, () => {});
            },
            onPageKept: kept,
            onPageRestored: restored,
        },

        // What the page says once the game has ended, and whether all it wrote is stored; the lock goes then.
        quitMessage(saved) {
            release?.();
            if (moved)
                return [texts.movedTitle, saved ? texts.movedBody : texts.notSavedBody, "", texts.playHere];
            if (saved)
                return [texts.savedTitle, texts.savedBody, "", texts.playAgain];
            const keptNothing = Module.bramblecotStore?.state !== "kept";
            return [texts.notSavedTitle, keptNothing ? texts.keptNothingBody : texts.notSavedBody, "", texts.playAgain];
        },
    };
})();
