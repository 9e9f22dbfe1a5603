// Whether the browser keeps the saves until the player deletes them: asked once the saves are read (SaveStore.js),
// and told to the game, which tells the player where it does not. A browser may clear what a site stored after some
// time unvisited unless it promised the site to keep it; Safari on an iPhone or iPad does so after a week, except for
// a game added to the home screen, whose data it keeps. Runs before the program, in the page only.

function bramblecotAskToKeepSaves() {
    var ForGood = 0, UnlessToldInSettings = 1, UnlessOnHomeScreen = 2;

    // The game hears it once it runs.
    function report(keeping) {
        Module.bramblecotKeeping = keeping;
        if (Module.calledRun)
            Module._BramblecotSavesKeeping(keeping);
    }
    Module.postRun = [].concat(Module.postRun || [], function () {
        if (Module.bramblecotKeeping !== undefined)
            Module._BramblecotSavesKeeping(Module.bramblecotKeeping);
    });

    function fromHomeScreen() {
        try {
            return navigator.standalone === true || matchMedia("(display-mode: standalone)").matches ||
                   matchMedia("(display-mode: fullscreen)").matches && !document.fullscreenElement;
        } catch (error) {
            return false;
        }
    }

    // iPadOS calls itself a Mac, but no Mac has a touch screen.
    function onAnAppleTablet() {
        return /iPhone|iPad|iPod/.test(navigator.userAgent) ||
               (/Macintosh/.test(navigator.userAgent) && navigator.maxTouchPoints > 1);
    }

    var storage = navigator.storage;
    if (fromHomeScreen()) {
        report(ForGood);
        return;
    }
    // Older Safaris cannot be asked, and clear all the same.
    if (!storage || !storage.persist) {
        report(onAnAppleTablet() ? UnlessOnHomeScreen : ForGood);
        return;
    }
    var persisted = storage.persisted ? storage.persisted() : Promise.resolve(false);
    persisted.then(function (already) {
        return already || storage.persist();
    }).then(function (kept) {
        report(kept ? ForGood : onAnAppleTablet() ? UnlessOnHomeScreen : UnlessToldInSettings);
    }, function (error) {
        console.warn("bramblecot: the browser would not say whether it keeps the saves: " + error);
        report(onAnAppleTablet() ? UnlessOnHomeScreen : UnlessToldInSettings);
    });
}
