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
//
// The store's other pieces: reading a store record by record (SaveRecords.js), the saves of older builds
// (SaveLegacy.js), the folder in memory and what changed in it (SaveFolder.js), when a change is written
// (SaveTiming.js), the writes handed to the writer (SaveHandOver.js), and whether the browser keeps the saves for good
// (SaveKeeping.js). One tab of a copy of the site plays at a time: the page's saves.js holds the lock, and the store
// notes which tab plays (SaveTab.js).

if (typeof window !== "undefined" && !Module.ENVIRONMENT_IS_PTHREAD) {
    (function () {
        var Records = "files";
        // A record that is not a save: raised by each write that the page makes itself (SaveWriter.js).
        var GenerationKey = "generation";
        // One store for each copy of the site, named after the folder that the page is in.
        var siteFolder = location.pathname.replace(/[^/]*$/, "");
        var databaseName = "bramblecot saves " + siteFolder;

        var database = null;
        var opening = false;
        // Path to what this page knows the store holds there: {node, time, size} as last read or written, with the
        // number of the write that put it; `gone` once deleted, `stale` when a write of it failed.
        var stored = new Map();
        var writes = 0;     // numbered
        var recordsPut = 0; // and deleted, by all of them
        var inFlight = 0;   // transactions not yet complete
        var whenSettled = [];
        var timing = bramblecotSaveTiming(flush); // of the writes
        var schedule = timing.schedule;
        var changes = 0;     // to the saves, as the page was told of them
        var generation = 0;
        var writingHere = new Set(); // the numbers of the page's own writes under way
        var leaving = false;         // the page's last frame is under way

        var store = Module.bramblecotStore = {
            // "reading"; "kept": what the game writes goes to the store; "off": the browser keeps nothing;
            // "unreadable": the saves could not be read, and the game does not start; "moved": the game went on
            // in another tab, and this one writes nothing more.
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
                return writer.running ? "worker" : "page";
            },
            flush: flush,
            // Runs the page's last frame, which saves: what is stored already goes at once, and then each file as it
            // is saved, so that a page thrown away before the frame has ended keeps as much as it can.
            leave: function (lastFrame) {
                flush();
                leaving = true;
                try {
                    lastFrame();
                } finally {
                    flush();
                    leaving = false;
                    if (database && store.state === "kept")
                        tab.note(database, true);
                }
            },
            // Around each of the game's frames, by the page's loop, with the work that it took.
            frameBegan: timing.frameBegan,
            frameEnded: timing.frameEnded,
            // Calls back once nothing waits to be written, with whether all of it was.
            settle: function (callback) {
                whenSettled.push(callback);
                flush();
                settleIfDone();
            },
            // Calls back with whether another tab has started the game since this one did, as it may have while
            // this page was kept for going back; true also where the store cannot say.
            playedElsewhere: function (done) {
                tab.playedElsewhere(database, done);
            },
        };

        var records = bramblecotSaveRecords;
        var folder = bramblecotSaveFolder;
        var tab = bramblecotSaveTab(Records);
        var problems = bramblecotSaveProblems(store, flush);
        var writer = bramblecotSaveHandOver(databaseName, { // that makes the writes after frames (SaveWriter.js)
            written: written,
            notWritten: notWritten,
            failed: failed,
            schedule: schedule,
            settleIfDone: settleIfDone,
        });

        function openStore(done) {
            records.open(databaseName, 1, function (request) {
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

        // ---- Reading ---------------------------------------------------------------------------------------------

        function read() {
            records.readStore(openStore, Records, function (problem, db, found, created) {
                if (problem === "off") {
                    console.error("bramblecot: the browser will keep no saves: " + db);
                    keepNothing();
                } else if (problem) {
                    console.error("bramblecot: the saves cannot be read: " + db);
                    store.state = "unreadable";
                    if (Module.onSavesUnreadable)
                        Module.onSavesUnreadable(String(db), db.unreadable || 0);
                } else if (!created || found.size > 0) {
                    begin(db, found);
                } else {
                    bramblecotReadLegacySaves(function (legacy) {
                        begin(db, legacy);
                        // They are new to this store.
                        stored.forEach(function (entry) {
                            entry.stale = true;
                        });
                        flush();
                    });
                }
            });
        }

        function begin(db, found) {
            database = db;
            store.state = "kept";
            var kept = found.get(GenerationKey);
            generation = typeof kept === "number" && isFinite(kept) ? kept : 0;
            stored = folder.layOut(found);
            tab.note(db, false);
            bramblecotAskToKeepSaves();
            writer.start();
            removeRunDependency("saves");
        }

        function keepNothing() {
            store.state = "off";
            if (Module.onSavesNotKept)
                Module.onSavesNotKept();
            removeRunDependency("saves");
        }

        // ---- Writing ---------------------------------------------------------------------------------------------

        // Writes what changed since the last write. After one of the game's frames the writer takes it, if it can;
        // otherwise, and always from the page's own events, it is written here and now.
        function flush(afterFrame) {
            timing.taken();
            if (store.state !== "kept")
                return;
            if (!database) {
                reopen();
                return;
            }
            var there = afterFrame === true && writer.running && document.visibilityState !== "hidden";
            // A write holds whatever may yet fail to land before it, so that the store never keeps a later write
            // without an earlier one, as a new world without its player: the page's own writes still under way; and,
            // for one of the page's, what the writer was handed, which it drops once this one is made. The writer keeps
            // its own writes in order itself. The page's last frame writes file by file, each whole, as a save of the
            // frames does.
            var again = leaving ? new Set() : writingHere;
            if (again.size > 0 || (!there && writer.waiting > 0)) {
                stored.forEach(function (entry) {
                    if (again.has(entry.write) || (!there && writer.waitsFor(entry.write)))
                        entry.stale = true;
                });
            }
            var changed = folder.changedSince(stored);
            var now = changed.now, puts = changed.puts, deletes = changed.deletes;
            if (puts.length === 0 && deletes.length === 0) {
                settleIfDone();
                return;
            }

            var write = ++writes;
            if (!(there && writer.handOver(write, generation, now, puts, deletes)) && !writeHere(write, now, puts, deletes))
                return;
            recordsPut += puts.length + deletes.length;
            // Taken as written meanwhile, so that the next write does not repeat this one; undone if it fails.
            folder.takeAsWritten(stored, changed, write);
            inFlight++;
        }

        // In one transaction of this page's own, begun and sent at once, rather than when this task ends, so that a
        // page frozen or killed right after its hiding event still gets it. It raises the generation.
        function writeHere(write, now, puts, deletes) {
            var transaction;
            try {
                var entries = puts.map(function (path) {
                    return [path, folder.recordOf(now.get(path))];
                });
                entries.push([GenerationKey, ++generation]);
                transaction = records.write(database, Records, entries, deletes);
            } catch (error) {
                // A closed connection throws here.
                if (error && error.name === "InvalidStateError")
                    lost(database);
                failed(error);
                return false;
            }
            writingHere.add(write);
            transaction.oncomplete = function () {
                writingHere.delete(write);
                written(write, deletes);
            };
            transaction.onabort = function () {
                writingHere.delete(write);
                notWritten(write, puts.concat(deletes));
                failed(transaction.error);
            };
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

        function anyStale() {
            for (var entry of stored.values()) {
                if (entry.stale)
                    return true;
            }
            return false;
        }

        function succeeded() {
            if (inFlight === 0 && problems.stillLeft(anyStale))
                schedule();
            settleIfDone();
        }

        function failed(error) {
            problems.failed(error);
            settleIfDone();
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
                writer.start();
                flush();
            });
        }

        function settleIfDone() {
            if (inFlight > 0 || timing.due || opening || whenSettled.length === 0)
                return;
            var callbacks = whenSettled;
            whenSettled = [];
            var kept = store.state === "kept" && store.problem === null && database !== null;
            callbacks.forEach(function (callback) {
                callback(kept);
            });
        }

        // While the page goes, each file is written as soon as it is put in place, in the frame that saves it: by a
        // side file renamed, or copied over and then deleted.
        function changed(call) {
            changes++;
            if (leaving && (call === "rename" || call === "unlink"))
                flush();
            else
                schedule();
        }

        Module.preRun = [].concat(Module.preRun || [], function readSaves() {
            FS.mkdir(folder.Root);
            folder.forgetReplaced();
            addRunDependency("saves");
            folder.watch(function () {
                return store.state === "kept";
            }, changed);
            if (Module.bramblecotMoved)
                return;
            if (!records.indexedDatabase()) {
                console.error("bramblecot: this browser has no storage for saves");
                keepNothing();
                return;
            }
            read();
        });
    })();
}
