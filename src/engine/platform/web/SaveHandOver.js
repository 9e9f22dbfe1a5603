// The writes that the store hands to its writer (SaveStore.js, SaveWriter.js), from the page's side: the writer that
// runs, those it was handed and has not answered, and the last that it said had failed. What the writer cannot write
// goes back to the store to be written again, by the page itself where no writer runs. Runs before the program, in
// the page only.

// `store` hears of each write handed over: written(write, deletes) once it went through; notWritten(write, paths)
// where it did not; failed(error), after notWritten, for one that failed; and, with nothing left to answer for,
// schedule() once writes came back to be made again, and settleIfDone().
function bramblecotSaveHandOver(databaseName, store) {
    var writer = null;          // that makes the writes after frames, once it has the store open
    var writerStarting = null;  // until then
    var handedOver = new Map(); // write's number to its puts and deletes, for those the writer has not answered
    var failureHeard = 0;       // the number of the last write that the writer said had failed
    var bytesHanded = 0;        // of the contents handed to the writer that runs, since it started
    var writesHanded = 0;       // and how many writes

    // A worker that does little but write collects its garbage seldom, if ever: each write leaves the storage's
    // requests and events behind in it, and with them its own copy of the contents, so that the page's memory would
    // grow with every few seconds of play. Once it has been handed this many bytes or writes and has answered all of
    // them, it stops, and a new one starts in its place; the page makes the writes itself meanwhile.
    var RenewAfterBytes = 8 * 1024 * 1024, RenewAfterWrites = 128;

    // Where the page can run no such worker, every write is made by the page.
    function start() {
        if (writer || writerStarting)
            return;
        writerStarting = startSaveWriter(databaseName, {
            opened: function (started) {
                if (started === writerStarting) {
                    writer = started;
                    writerStarting = null;
                }
            },
            answered: function (started, write, result, error) {
                if (started === writer)
                    answered(write, result, error);
            },
            gone: function (started) {
                if (started === writer || started === writerStarting)
                    stop();
            },
        });
    }

    // What it was handed and has not answered is written again.
    function stop() {
        var stopping = writer || writerStarting;
        writer = writerStarting = null;
        bytesHanded = writesHanded = 0;
        if (stopping)
            stopping.stop();
        handedOver.forEach(function (handed, write) {
            store.notWritten(write, handed.puts.concat(handed.deletes));
        });
        if (handedOver.size > 0)
            store.schedule();
        handedOver.clear();
        store.settleIfDone();
    }

    // With copies of the contents, which are handed over whole rather than copied again as they go. False where the
    // writer could not take it, and has stopped: the write is the page's to make.
    function handOver(write, generation, now, puts, deletes) {
        var moved = [];
        var records = puts.map(function (path) {
            var record = bramblecotSaveFolder.recordOf(now.get(path), true);
            if (record.contents) {
                moved.push(record.contents.buffer);
                bytesHanded += record.contents.byteLength;
            }
            return [path, record];
        });
        try {
            writer.handOver({write: write, generation: generation, heard: failureHeard, deletes: deletes,
                             puts: records}, moved);
        } catch (error) {
            console.warn("bramblecot: the saves' writer cannot be handed a write: " + error);
            stop();
            return false;
        }
        handedOver.set(write, {puts: puts, deletes: deletes});
        writesHanded++;
        return true;
    }

    function answered(write, result, error) {
        var handed = handedOver.get(write);
        if (!handed)
            return;
        handedOver.delete(write);
        if (result === "done") {
            store.written(write, handed.deletes);
            if (handedOver.size === 0 && (bytesHanded >= RenewAfterBytes || writesHanded >= RenewAfterWrites)) {
                stop();
                start();
            }
            return;
        }
        store.notWritten(write, handed.puts.concat(handed.deletes));
        if (result === "failed")
            failureHeard = Math.max(failureHeard, write);
        if (result === "superseded") {
            store.schedule();
            store.settleIfDone();
            return;
        }
        if (error && error.name === "InvalidStateError")
            stop();
        store.failed(error);
    }

    return {
        start: start,
        stop: stop,
        handOver: handOver,
        // Whether a writer runs, with the store open.
        get running() {
            return writer !== null;
        },
        // The writes handed over and not yet answered.
        get waiting() {
            return handedOver.size;
        },
        waitsFor: function (write) {
            return handedOver.has(write);
        },
    };
}
