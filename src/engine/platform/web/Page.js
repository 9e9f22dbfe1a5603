// The engine's side of the page: the on-screen keyboard, the back gesture and the page being hidden (the save folder
// is SaveStore.js's). Runs before the program, in the page and in each thread's worker.

if (typeof window !== "undefined" && !Module.ENVIRONMENT_IS_PTHREAD) {
    // The runtime's own start (its files, its streams, the program's static objects) and the program's main each
    // hold a slow phone's page for long: main runs in a task of its own after the runtime's, once the page has had
    // its turn. The page's listeners below are there before it; until main has run, what they call finds no game.
    Module.noInitialRun = true;

    Module.postRun = [].concat(Module.postRun || [], function listenToThePage() {
        // A hidden field that holds the phone's keyboard while a text field of the game wants typing. What is typed
        // reaches the game as the difference to what the field held, which covers words that the keyboard
        // composes and corrects; keys it cannot show that way are passed on by name.
        var field = document.createElement("input");
        field.type = "text";
        field.setAttribute("autocomplete", "off");
        field.setAttribute("autocorrect", "off");
        field.setAttribute("autocapitalize", "off");
        field.setAttribute("spellcheck", "false");
        field.setAttribute("aria-hidden", "true");
        field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
            "font-size:16px;pointer-events:none;";
        document.body.appendChild(field);
        var wanted = false;
        var held = "";
        var passedOn = ["Enter", "Escape", "Delete", "Home", "End", "ArrowLeft", "ArrowRight"];

        function focusField() {
            if (wanted && document.activeElement !== field)
                field.focus({preventScroll: true});
        }
        Module.bramblecotKeyboard = {
            show: function (shown) {
                wanted = shown;
                field.value = held = "";
                if (shown)
                    focusField();
                else
                    field.blur();
            },
        };
        // Some browsers raise the keyboard only inside a touch's own handler.
        document.addEventListener("touchend", focusField, true);
        document.addEventListener("mouseup", focusField, true);

        field.addEventListener("input", function () {
            var now = field.value;
            var same = 0;
            while (same < held.length && same < now.length && held[same] === now[same])
                same++;
            // The game counts characters, not halves of one: an emoji is one.
            if (same > 0 && /[\uD800-\uDBFF]/.test(held[same - 1]))
                same--;
            for (var gone = Array.from(held.slice(same)).length; gone > 0; gone--) {
                Module.ccall("BramblecotKey", null, ["string", "number"], ["Backspace", 1]);
                Module.ccall("BramblecotKey", null, ["string", "number"], ["Backspace", 0]);
            }
            if (now.length > same)
                Module.ccall("BramblecotText", null, ["string"], [now.slice(same)]);
            held = now;
        });
        var down = {};
        function onKey(event) {
            // The game's own keyboard handling would see these too, and type them twice.
            event.stopPropagation();
            var name = event.key;
            var press = event.type === "keydown";
            // A backspace in a field with something in it comes as an input; in an empty one, only as a key.
            var passOn = passedOn.indexOf(name) >= 0 || (name === "Backspace" && (held === "" || down[name]));
            if (!passOn)
                return;
            event.preventDefault();
            if (event.type === "keypress" || (!press && !down[name]))
                return;
            down[name] = press;
            Module.ccall("BramblecotKey", null, ["string", "number"], [name, press ? 1 : 0]);
        }
        field.addEventListener("keydown", onKey);
        field.addEventListener("keyup", onKey);
        field.addEventListener("keypress", onKey);

        // The back gesture goes back through the page's history: one step of it is kept in hand and taken as the
        // device's back key, so that going back never leaves the game. Kept after the first touch, since browsers
        // pass over steps that a page adds before one.
        var armed = false;
        function armBack() {
            if (armed)
                return;
            armed = true;
            history.pushState({bramblecot: "game"}, "");
        }
        document.addEventListener("pointerup", armBack, true);
        document.addEventListener("keyup", armBack, true);
        // Once the game has quit, the page has nothing to go back to, and the gesture goes on out of it.
        window.addEventListener("popstate", function () {
            if (Module.bramblecotQuit) {
                history.back();
                return;
            }
            armed = false;
            armBack();
            Module._BramblecotBack();
        });

        // A hidden page pauses and saves, as a phone's app does when it loses the screen, and falls silent: the
        // browser would go on playing what the game last queued, and then stutter on the rare frames it allows.
        // The save starts in the game's frame that the hiding runs, and its write to the storage before the event
        // returns: a phone may freeze the page right after.
        function hide() {
            Module._BramblecotPageHidden(1);
            if (Module.bramblecotStore)
                Module.bramblecotStore.flush();
        }
        function onVisibility() {
            if (document.visibilityState === "hidden") {
                hide();
                holdSound();
            } else {
                Module._BramblecotPageHidden(0);
                wakeSound();
            }
        }
        // A page that goes (closed, reloaded, sent to another address) or is frozen, perhaps kept for going back and
        // thrown away later without running again, finishes its save and begins its write within the event, however
        // long the save takes: no frame, timer or answer of the storage may come after it.
        function leave() {
            if (Module.bramblecotQuit)
                return;
            if (Module.bramblecotStore)
                Module.bramblecotStore.leave(Module._BramblecotPageLeaving);
            else
                Module._BramblecotPageLeaving();
            holdSound();
        }
        document.addEventListener("visibilitychange", onVisibility);
        // A page sent to another address may be ended by the browser at any moment of its last events, once the next
        // address has opened: the save that going makes is made before that, while the page still runs whole. One
        // that stays after all (a link to a file to download) plays on.
        window.addEventListener("beforeunload", function () {
            leave();
            setTimeout(function () {
                if (document.visibilityState === "visible")
                    onVisibility();
            }, 0);
        });
        window.addEventListener("pagehide", function (event) {
            leave();
            // Kept for going back, it lets the game go while it is away, now that its last writes have all begun.
            if (event.persisted && Module.onPageKept)
                Module.onPageKept();
        });
        document.addEventListener("freeze", leave);
        // Back from being kept for going back: the game goes on here only if no other tab has played meanwhile.
        window.addEventListener("pageshow", function (event) {
            if (event.persisted && Module.onPageRestored && !Module.onPageRestored(onVisibility))
                return;
            onVisibility();
        });

        // Browsers hold sound back until the player has touched the page, and count a touch only once it ends; a
        // phone's may stop it again while the page is away. Each touch, click or key wakes it if it sleeps.
        function eachSoundContext(what) {
            if (typeof AL === "undefined" || !AL.contexts)
                return;
            for (var id in AL.contexts) {
                var context = AL.contexts[id] && AL.contexts[id].audioCtx;
                if (context && context.state !== "closed")
                    what(context);
            }
        }
        // The game makes its sound only at the first of them, within it (OpenAlOutput.cpp), so that the browser lets
        // it out at once; made at the start, it would hold the page for long in a moment when nothing can be heard.
        function wakeSound(event) {
            if (event && Module._BramblecotSoundMayStart)
                Module._BramblecotSoundMayStart();
            eachSoundContext(function (context) {
                if (context.state !== "running")
                    context.resume().catch(function () {});
            });
        }
        function holdSound() {
            eachSoundContext(function (context) {
                if (context.state === "running")
                    context.suspend().catch(function () {});
            });
        }
        ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
            document.addEventListener(type, wakeSound, true);
        });

        var canvas = Module.canvas;
        if (canvas)
            canvas.addEventListener("contextmenu", function (event) {
                event.preventDefault();
            });
    }, function startTheProgram() {
        setTimeout(function () {
            Module.callMain((Module.arguments || []).slice());
        }, 0);
    });

    Module.bramblecotProbe = function (name) {
        return Module.ccall("BramblecotProbe", "string", ["string"], [name]);
    };
}
