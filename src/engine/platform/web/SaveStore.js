// The save folder, /saves, kept in the browser's storage: one IndexedDB record a file or folder, under its path, with
// its contents, mode and time. Runs before the program, in the page only (a thread's worker reaches the files
// through the page).
//
// What is stored is never taken for less than it is: the folder is read whole before the game starts, a record that
// cannot be read is tried again, and if it still cannot be, the game does not start and nothing is written. A write
// puts what changed since the last one and deletes only what this page itself read or wrote and has since removed,
// all in one transaction, so that a page killed at any moment leaves a whole state and never loses what another page
// wrote. The game writes a side file and renames it, as on the desktop, so a file is never half new. What a frame
// changed is written by a worker (SaveWriter.js); what the page's own events change, hiding and quitting among them,
// is written at once by the page.

if (typeof window !== "undefined" && !Module.ENVIRONMENT_IS_PTHREAD) {
    (function () {
        var Root = "/saves";
        var Records = "files";
        var Attempts = 3;
        var RetryMs = 3000; // while writes fail
        // A record that is not a save: raised by each write that the page makes itself (see the writer below).
        var GenerationKey = "generation";
        // A frame that took longer than this, in ms, hands its write on to the next one that leaves room for it, for
        // at most so many frames, or so long.
        var RoomMs = 3;
        var MostFramesHeld = 30;
        var MostHeldMs = 1000;

        // One store for each copy of the site, named after the folder that the page is in.
        var folder = location.pathname.replace(/[^/]*$/, "");
        var databaseName = "bramblecot saves " + folder;
        // Where builds before this one kept the saves of every folder of the origin: read once into a new store.
        var LegacyName = "/saves";
        var LegacyRecords = "FILE_DATA";

        var database = null;
        var opening = false;
        // Path to what this page knows the store holds there: {node, time, size} as last read or written, with the
        // number of the write that put it; `gone` once deleted, `stale` when a write of it failed.
        var stored = new Map();
        var writes = 0;     // numbered
        var recordsPut = 0; // and deleted, by all of them
        var inFlight = 0;   // transactions not yet complete
        var due = false;    // a change that no write has taken yet
        var retryTimer = 0;
        var whenSettled = [];
        // The game's frame under way, the work of the last one, in ms, and a write held back meanwhile.
        var frame = {inside: false, workMs: 0, holding: false, held: 0, timer: 0};
        var changes = 0;     // to the saves, as the page was told of them
        var generation = 0;
        var writer = null;          // that makes the writes after frames, once it has the store open (SaveWriter.js)
        var writerStarting = null;  // until then
        var handedOver = new Map(); // write's number to its puts and deletes, for those the writer has not answered

        var store = Module.bramblecotStore = {
            // "reading"; "kept": what the game writes goes to the store; "off": the browser keeps nothing;
            // "unreadable": the saves could not be read, and the game does not start.
            state: "reading",
            // While writes fail: "full" or "refused".
            problem: null,
            // Transactions of writing begun so far.
            get writes() {
                return writes;
            },
            // Records put or deleted by them.
            get records() {
                return recordsPut;
            },
            get changes() {
                return changes;
            },
            // "worker" while the writes after frames are made off the page's thread, "page" while they are not.
            get writer() {
                return writer ? "worker" : "page";
            },
            flush: flush,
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
            // Calls back once nothing waits to be written, with whether all of it was.
            settle: function (callback) {
                whenSettled.push(callback);
                flush();
                settleIfDone();
            },
        };

        function indexedDatabase() {
            // Some browsers throw on the mere look where storage is blocked.
            try {
                return typeof indexedDB !== "undefined" ? indexedDB : null;
            } catch (error) {
                return null;
            }
        }

        function open(name, version, upgrade, done) {
            var request;
            try {
                request = version ? indexedDatabase().open(name, version) : indexedDatabase().open(name);
            } catch (error) {
                done(error);
                return;
            }
            var created = false;
            request.onupgradeneeded = function (event) {
                created = true;
                upgrade(request, event);
            };
            request.onsuccess = function () {
                done(null, request.result, created);
            };
            request.onerror = function (event) {
                event.preventDefault();
                done(request.error || new Error("refused"));
            };
        }

        function openStore(done) {
            open(databaseName, 1, function (request) {
                request.result.createObjectStore(Records);
            }, function (error, db, created) {
                if (db) {
                    db.onclose = function () {
                        lost(db);
                    };
                    db.onversionchange = function () {
                        db.close();
                        lost(db);
                    };
                }
                done(error, db, created);
            });
        }

        // Every record of a store, each read on its own, so that one that fails is tried again alone.
        function readAll(db, storeName, done) {
            var keys;
            try {
                var listing = db.transaction(storeName, "readonly").objectStore(storeName).getAllKeys();
                listing.onsuccess = function () {
                    keys = listing.result;
                    readRecords(db, storeName, keys, done);
                };
                listing.onerror = function (event) {
                    event.preventDefault();
                    done(listing.error || new Error("the list of saves cannot be read"));
                };
            } catch (error) {
                done(error);
            }
        }

        function readRecords(db, storeName, keys, done) {
            var records = new Map();
            var left = keys;
            var attempt = 0;
            function round() {
                attempt++;
                var failed = [];
                var lastError = null;
                var transaction;
                try {
                    transaction = db.transaction(storeName, "readonly");
                } catch (error) {
                    done(error);
                    return;
                }
                var objects = transaction.objectStore(storeName);
                left.forEach(function (key) {
                    try {
                        var request = objects.get(key);
                        request.onsuccess = function () {
                            if (request.result !== undefined)
                                records.set(key, request.result);
                        };
                        request.onerror = function (event) {
                            event.preventDefault();
                            lastError = request.error;
                            failed.push(key);
                        };
                    } catch (error) {
                        lastError = error;
                        failed.push(key);
                    }
                });
                function finished() {
                    if (failed.length === 0) {
                        done(null, records);
                    } else if (attempt < Attempts) {
                        left = failed;
                        round();
                    } else {
                        var count = failed.length === 1 ? "1 save cannot be read, "
                                                        : failed.length + " saves cannot be read, the first ";
                        var error = new Error(count + failed[0] + ": " + lastError);
                        error.unreadable = failed.length;
                        done(error);
                    }
                }
                transaction.oncomplete = finished;
                transaction.onabort = function () {
                    left.forEach(function (key) {
                        if (!records.has(key) && failed.indexOf(key) < 0)
                            failed.push(key);
                    });
                    lastError = lastError || transaction.error;
                    finished();
                };
            }
            round();
        }

        // The saves of builds before this one, copied into this store when it is new.
        function readLegacy(done) {
            open(LegacyName, 0, function (request) {
                // There was none: nothing is to be made of it.
                request.transaction.abort();
            }, function (error, db) {
                if (!db || !db.objectStoreNames.contains(LegacyRecords)) {
                    if (db)
                        db.close();
                    done(new Map());
                    return;
                }
                readAll(db, LegacyRecords, function (readError, records) {
                    db.close();
                    if (readError)
                        console.error("bramblecot: the saves of an older build cannot be read: " + readError);
                    done(records || new Map());
                });
            });
        }

        // ---- Reading ---------------------------------------------------------------------------------------------

        function read(attempt) {
            openStore(function (openError, db, created) {
                if (openError) {
                    if (attempt < Attempts) {
                        setTimeout(read, 100 * attempt, attempt + 1);
                        return;
                    }
                    console.error("bramblecot: the browser will keep no saves: " + openError);
                    keepNothing();
                    return;
                }
                readAll(db, Records, function (readError, records) {
                    if (readError) {
                        db.close();
                        if (attempt < Attempts) {
                            setTimeout(read, 100 * attempt, attempt + 1);
                            return;
                        }
                        console.error("bramblecot: the saves cannot be read: " + readError);
                        store.state = "unreadable";
                        if (Module.onSavesUnreadable)
                            Module.onSavesUnreadable(String(readError), readError.unreadable || 0);
                        return;
                    }
                    if (!created || records.size > 0) {
                        begin(db, records);
                        return;
                    }
                    readLegacy(function (legacy) {
                        begin(db, legacy);
                        // They are new to this store.
                        stored.forEach(function (entry) {
                            entry.stale = true;
                        });
                        flush();
                    });
                });
            });
        }

        function begin(db, records) {
            database = db;
            store.state = "kept";
            var kept = records.get(GenerationKey);
            generation = typeof kept === "number" && isFinite(kept) ? kept : 0;
            var paths = Array.from(records.keys()).filter(function (path) {
                return typeof path === "string" && path.indexOf(Root + "/") === 0;
            }).sort();
            paths.forEach(function (path) {
                var record = records.get(path);
                try {
                    if (FS.isDir(record.mode)) {
                        FS.mkdirTree(path, record.mode);
                    } else {
                        FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
                        FS.writeFile(path, record.contents, {canOwn: true});
                        FS.chmod(path, record.mode);
                        var time = +record.timestamp;
                        FS.utime(path, time, time);
                    }
                    var node = FS.lookupPath(path).node;
                    stored.set(path, stampOf(node, 0));
                } catch (error) {
                    console.error("bramblecot: the save " + path + " cannot be laid out: " + error);
                }
            });
            if (navigator.storage && navigator.storage.persist)
                navigator.storage.persist().catch(function () {});
            startWriter();
            removeRunDependency("saves");
        }

        function keepNothing() {
            store.state = "off";
            if (Module.onSavesNotKept)
                Module.onSavesNotKept();
            removeRunDependency("saves");
        }

        // ---- Writing ---------------------------------------------------------------------------------------------

        function stampOf(node, write) {
            return {node: node, time: node.timestamp, size: node.usedBytes, mode: node.mode, write: write};
        }

        // A folder's time changes with each file written into it, and a read lays folders out without it: a folder
        // that is stored already is put again only when its mode has changed.
        function unchanged(entry, node) {
            if (!entry || entry.gone || entry.stale || entry.node !== node || entry.mode !== node.mode)
                return false;
            return FS.isDir(node.mode) || (entry.time === node.timestamp && entry.size === node.usedBytes);
        }

        // The store takes its own copy of the contents as it is given them, so a file whose array holds nothing but
        // its contents is given as it is, and only one with room to spare, or that shares its memory, is cut out;
        // unless a copy of its own is asked for.
        function recordOf(node, copied) {
            var record = {timestamp: new Date(node.timestamp), mode: node.mode};
            if (!FS.isDir(node.mode)) {
                var contents = MEMFS.getFileDataAsTypedArray(node);
                var whole = contents.byteOffset === 0 && contents.byteLength === contents.buffer.byteLength;
                record.contents = whole && !copied ? contents : contents.slice();
            }
            return record;
        }

        // Every file and folder under the root, by path.
        function walk() {
            var found = new Map();
            (function visit(folderNode, path) {
                for (var name in folderNode.contents) {
                    var child = folderNode.contents[name];
                    var childPath = path + "/" + name;
                    if (FS.isDir(child.mode)) {
                        found.set(childPath, child);
                        visit(child, childPath);
                    } else if (FS.isFile(child.mode)) {
                        found.set(childPath, child);
                    }
                }
            })(FS.lookupPath(Root).node, Root);
            return found;
        }

        // Writes what changed since the last write. After one of the game's frames the writer takes it, if it can;
        // otherwise, and always from the page's own events, it is written here and now.
        function flush(afterFrame) {
            due = false;
            if (frame.holding) {
                frame.holding = false;
                clearTimeout(frame.timer);
            }
            if (store.state !== "kept")
                return;
            if (!database) {
                reopen();
                return;
            }
            var there = afterFrame === true && writer !== null && document.visibilityState !== "hidden";
            // What the writer was handed may land after this write: it drops it, and so it is all written here again.
            if (!there && handedOver.size > 0) {
                stored.forEach(function (entry) {
                    if (handedOver.has(entry.write))
                        entry.stale = true;
                });
            }
            var now = walk();
            var puts = [];
            var deletes = [];
            now.forEach(function (node, path) {
                if (!unchanged(stored.get(path), node))
                    puts.push(path);
            });
            stored.forEach(function (entry, path) {
                if (!now.has(path) && (!entry.gone || entry.stale))
                    deletes.push(path);
            });
            if (puts.length === 0 && deletes.length === 0) {
                settleIfDone();
                return;
            }

            var write = ++writes;
            if (there) {
                if (!handOver(write, now, puts, deletes))
                    return;
            } else if (!writeHere(write, now, puts, deletes)) {
                return;
            }
            recordsPut += puts.length + deletes.length;
            // Taken as written meanwhile, so that the next write does not repeat this one; undone if it fails.
            puts.forEach(function (path) {
                stored.set(path, stampOf(now.get(path), write));
            });
            deletes.forEach(function (path) {
                stored.set(path, {gone: true, write: write});
            });
            inFlight++;
        }

        // In one transaction of this page's own, begun and sent at once, rather than when this task ends, so that a
        // page frozen or killed right after its hiding event still gets it. It raises the generation.
        function writeHere(write, now, puts, deletes) {
            var transaction;
            try {
                transaction = database.transaction(Records, "readwrite");
                var objects = transaction.objectStore(Records);
                objects.put(++generation, GenerationKey);
                puts.forEach(function (path) {
                    objects.put(recordOf(now.get(path)), path);
                });
                deletes.forEach(function (path) {
                    objects.delete(path);
                });
            } catch (error) {
                if (transaction) {
                    try {
                        transaction.abort();
                    } catch (ignored) {
                    }
                }
                // A closed connection throws here.
                if (error && error.name === "InvalidStateError")
                    lost(database);
                failed(error);
                return false;
            }
            if (transaction.commit)
                transaction.commit();
            transaction.oncomplete = function () {
                written(write, deletes);
            };
            transaction.onabort = function () {
                notWritten(write, puts.concat(deletes));
                failed(transaction.error);
            };
            return true;
        }

        // With copies of the contents, which are handed over whole rather than copied again as they go.
        function handOver(write, now, puts, deletes) {
            var moved = [];
            var records = puts.map(function (path) {
                var record = recordOf(now.get(path), true);
                if (record.contents)
                    moved.push(record.contents.buffer);
                return [path, record];
            });
            try {
                writer.handOver({write: write, generation: generation, deletes: deletes, puts: records}, moved);
            } catch (error) {
                console.warn("bramblecot: the saves' writer cannot be handed a write: " + error);
                stopWriter();
                return writeHere(write, now, puts, deletes);
            }
            handedOver.set(write, {puts: puts, deletes: deletes});
            return true;
        }

        function written(write, deletes) {
            inFlight--;
            deletes.forEach(function (path) {
                var entry = stored.get(path);
                if (entry && entry.write === write)
                    stored.delete(path);
            });
            succeeded();
        }

        // Each path that no later write has taken since is written again.
        function notWritten(write, paths) {
            inFlight--;
            paths.forEach(function (path) {
                var entry = stored.get(path);
                if (entry && entry.write === write)
                    entry.stale = true;
            });
        }

        // ---- The writer ------------------------------------------------------------------------------------------

        // What it was handed and has not answered is written here again. Where the page can run no such worker,
        // every write is made here.
        function startWriter() {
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
                        writerAnswered(write, result, error);
                },
                gone: function (started) {
                    if (started === writer || started === writerStarting)
                        stopWriter();
                },
            });
        }

        function stopWriter() {
            var stopping = writer || writerStarting;
            writer = writerStarting = null;
            if (stopping)
                stopping.stop();
            handedOver.forEach(function (handed, write) {
                notWritten(write, handed.puts.concat(handed.deletes));
            });
            if (handedOver.size > 0)
                schedule();
            handedOver.clear();
            settleIfDone();
        }

        function writerAnswered(write, result, error) {
            var handed = handedOver.get(write);
            if (!handed)
                return;
            handedOver.delete(write);
            if (result === "done") {
                written(write, handed.deletes);
                return;
            }
            notWritten(write, handed.puts.concat(handed.deletes));
            if (result === "superseded") {
                schedule();
                settleIfDone();
                return;
            }
            if (error && error.name === "InvalidStateError")
                stopWriter();
            failed(error);
        }

        function anyStale() {
            for (var entry of stored.values()) {
                if (entry.stale)
                    return true;
            }
            return false;
        }

        // Once a write has gone through with nothing left over from one that failed, everything is stored again.
        function succeeded() {
            if (inFlight === 0 && store.problem !== null) {
                if (anyStale()) {
                    schedule();
                } else {
                    store.problem = null;
                    clearTimeout(retryTimer);
                    retryTimer = 0;
                    report(0);
                }
            }
            settleIfDone();
        }

        function failed(error) {
            var problem = error && error.name === "QuotaExceededError" ? "full" : "refused";
            console.error("bramblecot: the saves could not be stored: " + (error ? error.name + ": " +
                          error.message : "refused"));
            if (store.problem !== problem) {
                store.problem = problem;
                report(problem === "full" ? 1 : 2);
            }
            if (!retryTimer) {
                retryTimer = setTimeout(function () {
                    retryTimer = 0;
                    flush();
                }, RetryMs);
            }
            settleIfDone();
        }

        function report(code) {
            if (Module._BramblecotSavesStored)
                Module._BramblecotSavesStored(code);
        }

        // The browser closed the connection (the site's data cleared, an error): the next write opens it again and
        // writes everything whole, since the store may have lost any of it.
        function lost(db) {
            if (database !== db)
                return;
            console.warn("bramblecot: the connection to the saves was closed");
            database = null;
            schedule();
        }

        function reopen() {
            if (opening)
                return;
            opening = true;
            openStore(function (error, db) {
                opening = false;
                if (error) {
                    failed(error);
                    return;
                }
                database = db;
                stored.forEach(function (entry) {
                    entry.stale = true;
                });
                startWriter();
                flush();
            });
        }

        function settleIfDone() {
            if (inFlight > 0 || due || opening || whenSettled.length === 0)
                return;
            var callbacks = whenSettled;
            whenSettled = [];
            var kept = store.state === "kept" && store.problem === null && database !== null;
            callbacks.forEach(function (callback) {
                callback(kept);
            });
        }

        // A change is written once the code that made it has returned: the page's event that saved, or the frame, if
        // that left room for it. A hidden page writes at once, as it may be frozen or killed at any moment.
        function schedule() {
            if (due)
                return;
            due = true;
            var afterFrame = frame.inside;
            queueMicrotask(function () {
                var hidden = document.visibilityState === "hidden";
                if (!due || (frame.holding && !hidden))
                    return;
                if (afterFrame && frame.workMs > RoomMs && !hidden)
                    hold();
                else
                    flush(afterFrame);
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
                    flush(true);
            });
        }

        function writesTo(path) {
            return typeof path === "string" && (path === Root || path.indexOf(Root + "/") === 0);
        }

        function changed() {
            changes++;
            schedule();
        }

        function watch() {
            var close = FS.close;
            FS.close = function (stream) {
                var result = close.apply(this, arguments);
                if (stream && (stream.flags & 3) !== 0 && writesTo(stream.path))
                    changed();
                return result;
            };
            ["rename", "unlink", "rmdir", "mkdir", "truncate", "chmod", "utime"].forEach(function (name) {
                var original = FS[name];
                FS[name] = function (path, other) {
                    var result = original.apply(this, arguments);
                    if (store.state === "kept" && (writesTo(path) || writesTo(other)))
                        changed();
                    return result;
                };
            });
        }

        Module.preRun = [].concat(Module.preRun || [], function readSaves() {
            FS.mkdir(Root);
            addRunDependency("saves");
            watch();
            if (Module.bramblecotMoved)
                return;
            if (!indexedDatabase()) {
                console.error("bramblecot: this browser has no storage for saves");
                keepNothing();
                return;
            }
            read(1);
        });
    })();
}
