// The worker that writes the saves after the game's frames (SaveStore.js), so that no frame waits on the storage:
// beginning a transaction takes the page's own thread a millisecond, and often several, while the game draws. Runs
// before the program, in the page only.
//
// What it was handed and has not yet begun may come after a write that the page made itself since, and would put older
// contents over newer. So each write that the page makes itself raises the store's generation, a record beside the
// saves, and the worker drops a write that was handed over under an older one, in the very transaction that would
// make it.
//
// Its own writes go one at a time, in the order handed over: one handed over before the page heard that an earlier one
// failed lacks what that one held, and is dropped, since the page writes both again in one.

// The worker's own script, from its source.
function bramblecotSaveWriter() {
    var Records = "files";
    var GenerationKey = "generation";
    var db = null;
    var waiting = []; // writes handed over, not yet begun
    var busy = false;
    var lastFailed = 0; // the number of the last write that failed

    // The contents handed over are this worker's own, and the storage holds a copy of its own once they are put: they
    // are let go as soon as the write has ended, rather than whenever the worker next collects its garbage, which, as
    // it makes little of its own, may be long after.
    function letGo(message) {
        message.puts.forEach(function (put) {
            var contents = put[1].contents;
            if (contents && contents.buffer.transfer)
                contents.buffer.transfer(0);
        });
    }

    function answer(write, result, error) {
        postMessage({write: write, result: result, error: error ? {name: error.name, message: error.message} : null});
    }

    function open(name) {
        var request;
        try {
            request = indexedDB.open(name, 1);
        } catch (error) {
            postMessage({opened: false, error: String(error)});
            return;
        }
        // The page made the store; one that is not there now was deleted meanwhile, and is not made here.
        request.onupgradeneeded = function () {
            request.transaction.abort();
        };
        request.onsuccess = function () {
            db = request.result;
            db.onclose = function () {
                db = null;
                postMessage({lost: true});
            };
            db.onversionchange = function () {
                db.close();
                db = null;
                postMessage({lost: true});
            };
            postMessage({opened: true});
        };
        request.onerror = function (event) {
            event.preventDefault();
            postMessage({opened: false, error: String(request.error)});
        };
    }

    function next() {
        if (busy || waiting.length === 0)
            return;
        var message = waiting.shift();
        if (message.heard < lastFailed) {
            letGo(message);
            answer(message.write, "superseded", null);
            next();
            return;
        }
        busy = true;
        write(message, function (result) {
            busy = false;
            if (result === "failed")
                lastFailed = message.write;
            next();
        });
    }

    function write(message, done) {
        function finish(result, error) {
            letGo(message);
            answer(message.write, result, error);
            done(result);
        }
        if (!db) {
            finish("failed", {name: "InvalidStateError", message: "the connection is closed"});
            return;
        }
        var superseded = false;
        var failure = null;
        var transaction;
        try {
            transaction = db.transaction(Records, "readwrite");
            var objects = transaction.objectStore(Records);
            var current = objects.get(GenerationKey);
            current.onsuccess = function () {
                if ((current.result || 0) > message.generation) {
                    superseded = true;
                    transaction.abort();
                    return;
                }
                try {
                    message.puts.forEach(function (put) {
                        objects.put(put[1], put[0]);
                    });
                    message.deletes.forEach(function (path) {
                        objects.delete(path);
                    });
                    if (transaction.commit)
                        transaction.commit();
                } catch (error) {
                    failure = error;
                    transaction.abort();
                }
            };
        } catch (error) {
            finish("failed", error);
            return;
        }
        transaction.oncomplete = function () {
            finish("done", null);
        };
        transaction.onabort = function () {
            finish(superseded ? "superseded" : "failed", failure || transaction.error);
        };
    }

    onmessage = function (event) {
        if (event.data.open) {
            open(event.data.open);
        } else {
            waiting.push(event.data);
            next();
        }
    };
}

// The worker's script, at an address of the page's own that every writer started since starts from: one made for each
// would keep its copy of the script for as long as the page is open, as nothing takes such an address back but the
// page itself.
var saveWriterAddress = null;

function saveWriterScript() {
    if (!saveWriterAddress) {
        var source = "(" + bramblecotSaveWriter.toString() + ")();";
        saveWriterAddress = URL.createObjectURL(new Blob([source], {type: "text/javascript"}));
    }
    return saveWriterAddress;
}

// Starts one on the store of that name, which the page has open, and tells `heard` of it: opened(writer) once it has
// the store open too; answered(writer, write, result, error) for each write handed over, as "done", "superseded" or
// "failed" with the error's name and message; gone(writer) once it cannot write. Null where the page runs no such
// worker.
function startSaveWriter(databaseName, heard) {
    if (typeof Worker === "undefined" || typeof Blob === "undefined")
        return null;
    var worker;
    try {
        worker = new Worker(saveWriterScript(), {name: "bramblecot saves"});
    } catch (error) {
        console.warn("bramblecot: the saves are written by the page itself: " + error);
        return null;
    }
    var writer = {
        // {write, generation, heard: the last failed write the page knows of, puts: [[path, record]],
        // deletes: [path]}, handing over the buffers in `moved`.
        handOver: function (message, moved) {
            worker.postMessage(message, moved);
        },
        stop: function () {
            worker.terminate();
        },
    };
    worker.onmessage = function (event) {
        var message = event.data;
        if (message.opened === true) {
            heard.opened(writer);
        } else if (message.opened === false) {
            console.warn("bramblecot: the saves are written by the page itself: " + message.error);
            heard.gone(writer);
        } else if (message.lost) {
            heard.gone(writer);
        } else {
            heard.answered(writer, message.write, message.result, message.error);
        }
    };
    worker.onerror = function (event) {
        event.preventDefault();
        console.warn("bramblecot: the saves' writer failed: " + (event.message || "an error"));
        heard.gone(writer);
    };
    worker.postMessage({open: databaseName});
    return writer;
}
