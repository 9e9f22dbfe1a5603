// The page's side of the calls that the web back end makes into the browser (Platform.cpp, System.cpp).

addToLibrary({
    // The page hears whether everything the game wrote is in the browser's storage (SaveStore.js).
    BramblecotStoreSavesAndSayQuit: function () {
        Module.bramblecotQuit = true;
        function sayQuit(saved) {
            if (Module.onGameQuit)
                Module.onGameQuit(saved);
        }
        if (Module.bramblecotStore)
            Module.bramblecotStore.settle(sayQuit);
        else
            sayQuit(false);
    },

    // The page's cover goes once the game shows something of its own.
    BramblecotFirstFrameShown: function () {
        if (Module.onFirstFrameShown)
            Module.onFirstFrameShown();
    },

    // Around each of the game's frames, with the work that it took: the saves' store has what a frame changed
    // written by its worker, after a frame that leaves room for handing it over. The page counts the frames begun,
    // to tell whether the game still runs after something went wrong.
    BramblecotFrameBegan: function () {
        Module.bramblecotFramesBegun = (Module.bramblecotFramesBegun | 0) + 1;
        if (Module.bramblecotStore)
            Module.bramblecotStore.frameBegan();
    },

    BramblecotFrameEnded: function (workMs) {
        if (Module.bramblecotStore)
            Module.bramblecotStore.frameEnded(workMs);
    },

    BramblecotSayFatalError: function (message) {
        if (Module.onGameError)
            Module.onGameError(UTF8ToString(message));
    },

    // Said before the game quits: the quit page then tells why it came.
    BramblecotSayGraphicsGone: function () {
        Module.bramblecotGraphicsGone = true;
    },

    // How much of a part of the data has come (engine/files/DataParts.h): 1 once it is in the data folder, -1 when
    // it cannot be had now. A page that downloads its data whole has every part.
    BramblecotWantData: function (part) {
        return Module.bramblecotData ? Module.bramblecotData.want(UTF8ToString(part)) : 1;
    },

    BramblecotShowKeyboard: function (shown) {
        if (Module.bramblecotKeyboard)
            Module.bramblecotKeyboard.show(!!shown);
    },

    // The window system's sizes of the canvas, while held, are only noted; the canvas keeps the page's own until the
    // last of them is taken on release. The page's style sizes the canvas, so the window system's probe of it (a
    // pixel, then a read of its box) finds the same box either way.
    BramblecotHoldCanvasSize: function (held) {
        var canvas = Module.canvas;
        if (!canvas || !!held === !!canvas.bramblecotAsked)
            return;
        if (held) {
            var asked = {width: canvas.width, height: canvas.height};
            canvas.bramblecotAsked = asked;
            ["width", "height"].forEach(function (side) {
                Object.defineProperty(canvas, side, {
                    configurable: true,
                    get: function () { return asked[side]; },
                    set: function (value) { asked[side] = value >>> 0; },
                });
            });
            return;
        }
        var last = canvas.bramblecotAsked;
        delete canvas.bramblecotAsked;
        delete canvas.width;
        delete canvas.height;
        if (canvas.width !== last.width)
            canvas.width = last.width;
        if (canvas.height !== last.height)
            canvas.height = last.height;
    },

    BramblecotPageWidth: function () {
        return window.innerWidth;
    },

    BramblecotPageHeight: function () {
        return window.innerHeight;
    },

    // Drawn pixels to a CSS pixel: the screen's own ratio, or fewer where the page draws fewer (page.js), as the
    // canvas's buffer is sized. The runtime's own call answers the same, so that the window system sizes the buffer
    // alike.
    $bramblecotDrawnPixelRatio: function () {
        return Module.drawnPixelRatio ? Module.drawnPixelRatio() : window.devicePixelRatio || 1;
    },
    emscripten_get_device_pixel_ratio__deps: ["$bramblecotDrawnPixelRatio"],
    emscripten_get_device_pixel_ratio: function () {
        return bramblecotDrawnPixelRatio();
    },

    // What the game reads of the page's layout each frame. Reading it makes the browser lay the page out, which takes
    // a good part of a frame, so it is read again only once the page has said that it changed.
    $bramblecotLayout: {watched: false, dirty: true, ratio: 0, coarse: null, width: 0, height: 0, insets: [0, 0, 0, 0],
                        style: null, changes: 0, seen: null},
    $bramblecotMeasure__deps: ["$bramblecotLayout", "$bramblecotDrawnPixelRatio"],
    $bramblecotMeasure: function () {
        var layout = bramblecotLayout;
        function changed() {
            layout.dirty = true;
            layout.changes++;
        }
        if (!layout.watched) {
            layout.watched = true;
            window.addEventListener("resize", changed);
            window.addEventListener("orientationchange", changed);
            if (window.visualViewport)
                window.visualViewport.addEventListener("resize", changed);
            // A canvas can change size by a fraction of a pixel, which no event of the window tells.
            if (typeof ResizeObserver !== "undefined" && Module.canvas)
                new ResizeObserver(changed).observe(Module.canvas);
            layout.coarse = window.matchMedia ? window.matchMedia("(pointer: coarse)") : null;
            if (layout.coarse && layout.coarse.addEventListener)
                layout.coarse.addEventListener("change", changed);
            // The safe area is known only through CSS: an element padded by it, through custom properties that a
            // page may set in its place.
            var sides = ["left", "bottom", "right", "top"];
            var style = document.createElement("style");
            style.textContent = ":root {" + sides.map(function (side) {
                return "--bramblecot-safe-" + side + ": env(safe-area-inset-" + side + ", 0px);";
            }).join(" ") + "}";
            document.head.appendChild(style);
            var probe = document.createElement("div");
            probe.setAttribute("aria-hidden", "true");
            probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
                sides.map(function (side) {
                    return "padding-" + side + ":var(--bramblecot-safe-" + side + ");";
                }).join("");
            document.body.appendChild(probe);
            layout.style = getComputedStyle(probe); // live: it follows the page as it is turned or resized
            layout.sides = sides;
            // Its size is its padding: a new safe area changes it, with or without a new size of the window.
            if (typeof ResizeObserver !== "undefined")
                new ResizeObserver(changed).observe(probe, {box: "border-box"});
        }
        // The browser's zoom changes the ratio, and with it the canvas's size in CSS pixels.
        var ratio = bramblecotDrawnPixelRatio();
        if (ratio !== layout.ratio) {
            layout.ratio = ratio;
            layout.dirty = true;
            layout.changes++;
        }
        if (layout.dirty) {
            layout.dirty = false;
            var rect = Module.canvas ? Module.canvas.getBoundingClientRect() : {width: 0, height: 0};
            layout.width = rect.width;
            layout.height = rect.height;
            layout.insets = layout.sides.map(function (side) {
                return parseFloat(layout.style.getPropertyValue("padding-" + side)) || 0;
            });
        }
        return layout;
    },

    // Whether anything that the game reads of the layout, or the canvas's buffer, may have changed since the last
    // call: the first call says so, and so does each after the page has told of a change.
    BramblecotLayoutMayHaveChanged__deps: ["$bramblecotMeasure"],
    // Asked each frame, it makes nothing new for the page to collect.
    BramblecotLayoutMayHaveChanged: function () {
        var layout = bramblecotMeasure();
        var canvas = Module.canvas;
        var width = canvas ? canvas.width : 0, height = canvas ? canvas.height : 0;
        var seen = layout.seen;
        var changed = !seen || seen.changes !== layout.changes || seen.width !== width || seen.height !== height;
        if (!seen)
            seen = layout.seen = {changes: 0, width: 0, height: 0};
        seen.changes = layout.changes;
        seen.width = width;
        seen.height = height;
        return changed ? 1 : 0;
    },

    // The canvas's size in CSS pixels, fractions kept; 0 where it has none.
    BramblecotCanvasCssSize__deps: ["$bramblecotMeasure"],
    BramblecotCanvasCssSize: function (width, height) {
        var layout = bramblecotMeasure();
        HEAPF64[width >> 3] = layout.width;
        HEAPF64[height >> 3] = layout.height;
        return layout.width > 0 && layout.height > 0 ? 1 : 0;
    },

    // CSS counts 96 pixels to the inch, which is right for a screen read at arm's length with a mouse; a phone or a
    // tablet held in the hand shows about 160 of them to the inch. Each is as many drawn pixels as the canvas has to
    // a CSS pixel.
    BramblecotScreenDpi__deps: ["$bramblecotMeasure"],
    BramblecotScreenDpi: function () {
        var layout = bramblecotMeasure();
        return (layout.coarse && layout.coarse.matches ? 160 : 96) * layout.ratio;
    },

    // The screen's own pixels to each drawn one: more than 1 where the page draws fewer than the screen has.
    BramblecotShownScale__deps: ["$bramblecotDrawnPixelRatio"],
    BramblecotShownScale: function () {
        return (window.devicePixelRatio || 1) / bramblecotDrawnPixelRatio();
    },

    // Left, bottom, right, top, in drawn pixels.
    BramblecotSafeAreaInset__deps: ["$bramblecotMeasure"],
    BramblecotSafeAreaInset: function (edge) {
        var layout = bramblecotMeasure();
        return layout.insets[edge] * layout.ratio;
    },

    BramblecotBrowserLanguage__deps: ["$stringToNewUTF8"],
    BramblecotBrowserLanguage: function () {
        return stringToNewUTF8((navigator.language || "en").toLowerCase());
    },

    BramblecotBrowserDevice__deps: ["$stringToNewUTF8"],
    BramblecotBrowserDevice: function () {
        var device = (navigator.userAgent || "").match(/\(([^;)]*)/);
        return stringToNewUTF8("Web " + (device ? device[1] : "browser"));
    },

    BramblecotBrowserMemory: function () {
        return Math.round((navigator.deviceMemory || 2) * 1024);
    },

    BramblecotBrowserProcessors: function () {
        return navigator.hardwareConcurrency || 1;
    },

    // Asked for with "noopener", a window is never handed back, so there would be no telling whether it opened.
    BramblecotOpenInBrowser: function (url) {
        var opened = window.open(UTF8ToString(url), "_blank");
        if (opened)
            opened.opener = null;
        return opened ? 1 : 0;
    },

    // Each touch's going down and lifting on the canvas by the event's own time stamp, on the clock of
    // performance.now(), for each finger in the order they came, until the game takes them. A page busy drawing hands
    // a touch to the game only once it is free, long after the finger moved.
    $bramblecotTouches: {watched: false, byFinger: {}},
    BramblecotWatchTouches__deps: ["$bramblecotTouches"],
    BramblecotWatchTouches: function () {
        var touches = bramblecotTouches;
        if (touches.watched || !Module.canvas)
            return;
        touches.watched = true;
        function note(event) {
            var lifted = event.type !== "touchstart";
            for (var i = 0; i < event.changedTouches.length; i++) {
                var finger = event.changedTouches[i].identifier;
                var told = touches.byFinger[finger] || (touches.byFinger[finger] = []);
                told.push({lifted: lifted, time: event.timeStamp});
                // Of a finger that the game never heard of, only the last few can matter.
                if (told.length > 8)
                    told.shift();
            }
        }
        ["touchstart", "touchend", "touchcancel"].forEach(function (type) {
            Module.canvas.addEventListener(type, note, {capture: true, passive: true});
        });
    },

    // How long ago, in seconds, the finger's next press or lift in order went, or NaN when none is known. One that
    // the game never took is passed over by the next of the other kind.
    BramblecotTouchAge__deps: ["$bramblecotTouches"],
    BramblecotTouchAge: function (finger, lifted) {
        var told = bramblecotTouches.byFinger[finger];
        if (!told)
            return NaN;
        for (var i = 0; i < told.length; i++) {
            if (told[i].lifted === !!lifted) {
                var event = told.splice(0, i + 1)[i];
                if (!told.length)
                    delete bramblecotTouches.byFinger[finger];
                return Math.max(0, performance.now() - event.time) / 1000;
            }
        }
        return NaN;
    },
});
