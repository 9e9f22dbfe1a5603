// When the store writes (SaveStore.js): a change is written once the code that made it has returned, which is the
// page's event that saved, or the game's frame, if that left room for it; a frame that took longer hands its write on
// to the next one that leaves room, for at most so many frames, or so long. A hidden page writes at once, as it may
// be frozen or killed at any moment. Runs before the program, in the page only.

// Calls write(afterFrame) when the changes are due, afterFrame telling whether a frame of the game made them.
function bramblecotSaveTiming(write) {
    var RoomMs = 3; // of a frame's work, in ms
    var MostFramesHeld = 30;
    var MostHeldMs = 1000;

    var due = false; // a change that no write has taken yet
    // The game's frame under way, the work of the last one, in ms, and a write held back meanwhile.
    var frame = {inside: false, workMs: 0, holding: false, held: 0, timer: 0};

    function hidden() {
        return document.visibilityState === "hidden";
    }

    function schedule() {
        if (due)
            return;
        due = true;
        var afterFrame = frame.inside;
        queueMicrotask(function () {
            if (!due || (frame.holding && !hidden()))
                return;
            if (afterFrame && frame.workMs > RoomMs && !hidden())
                hold();
            else
                write(afterFrame);
        });
    }

    function hold() {
        frame.holding = true;
        frame.held = 0;
        frame.timer = setTimeout(release, MostHeldMs);
    }

    // Right after the frame that ends now, or by the timer.
    function release() {
        frame.holding = false;
        clearTimeout(frame.timer);
        queueMicrotask(function () {
            if (due && !frame.holding)
                write(true);
        });
    }

    return {
        schedule: schedule,
        get due() {
            return due;
        },
        // A write begins: nothing is due, or held, any longer.
        taken: function () {
            due = false;
            if (frame.holding) {
                frame.holding = false;
                clearTimeout(frame.timer);
            }
        },
        // Around each of the game's frames, by the page's loop, with the work that it took.
        frameBegan: function () {
            frame.inside = true;
        },
        frameEnded: function (workMs) {
            frame.inside = false;
            frame.workMs = workMs;
            if (frame.holding && (workMs <= RoomMs || ++frame.held >= MostFramesHeld))
                release();
        },
    };
}
