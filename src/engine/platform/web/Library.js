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
