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

    BramblecotSayFatalError: function (message) {
        if (Module.onGameError)
            Module.onGameError(UTF8ToString(message));
    },

    // Said before the game quits: the quit page then tells why it came.
    BramblecotSayGraphicsGone: function () {
        Module.bramblecotGraphicsGone = true;
    },

    BramblecotShowKeyboard: function (shown) {
        if (Module.bramblecotKeyboard)
            Module.bramblecotKeyboard.show(!!shown);
    },

    BramblecotPageWidth: function () {
        return window.innerWidth;
    },

    BramblecotPageHeight: function () {
        return window.innerHeight;
    },

    // CSS counts 96 pixels to the inch, which is right for a screen read at arm's length with a mouse; a phone or a
    // tablet held in the hand shows about 160 of them to the inch. Each is a device pixel ratio of drawn pixels.
    BramblecotScreenDpi: function () {
        var coarse = window.matchMedia && window.matchMedia("(pointer: coarse)").matches;
        return (coarse ? 160 : 96) * (window.devicePixelRatio || 1);
    },

    // The page learns the safe area only through CSS: an element that is padded by it, through custom properties that
    // a page may set in its place. Left, bottom, right, top, in drawn pixels.
    $bramblecotSafeArea: {style: null},
    BramblecotSafeAreaInset__deps: ["$bramblecotSafeArea"],
    BramblecotSafeAreaInset: function (edge) {
        var sides = ["left", "bottom", "right", "top"];
        if (!bramblecotSafeArea.style) {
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
            // Live: it follows the page as it is turned or resized.
            bramblecotSafeArea.style = getComputedStyle(probe);
        }
        var inset = parseFloat(bramblecotSafeArea.style.getPropertyValue("padding-" + sides[edge])) || 0;
        return inset * (window.devicePixelRatio || 1);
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
});
