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
// (SaveTiming.js), and whether the browser keeps the saves for good (SaveKeeping.js). One tab of a copy of the site
// plays at a time: the page's saves.js holds the lock, and the store notes which tab plays.

if (typeof window !== "undefined" && !Module.ENVIRONMENT_IS_PTHREAD) {
    (function () {
        var Records = "files";
        var RetryMs = 3000; // while writes fail
        // A record that is not a save: raised by each write that the page makes itself (SaveWriter.js).
        var GenerationKey = "generation";
        // Another such record: {tab, left} of the tab that plays the game now, or played it last, which each puts as it
        // starts; `left` once its last frame's writes have all been begun, before the page went or was frozen.
        var TabKey = "tab";
        var tab = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);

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
        var retryTimer = 0;
        var whenSettled = [];
        var timing = bramblecotSaveTiming(flush); // of the writes
        var schedule = timing.schedule;
        var changes = 0;     // to the saves, as the page was told of them
        var generation = 0;
        var writer = null;          // that makes the writes after frames, once it has the store open (SaveWriter.js)
        var writerStarting = null;  // until then
        var handedOver = new Map(); // write's number to its puts and deletes, for those the writer has not answered
        var writingHere = new Set(); // the numbers of the page's own writes under way
        var failureHeard = 0;        // the number of the last write that the writer said had failed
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
                return writer ? "worker" : "page";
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
                    noteTheTab(true);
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
            playedElsewhere: playedElsewhere,
        };

        var records = bramblecotSaveRecords;
        var folder = bramblecotSaveFolder;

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

        function read(attempt) {
            openStore(function (openError, db, created) {
                if (openError) {
                    if (attempt < records.Attempts) {
                        setTimeout(read, 100 * attempt, attempt + 1);
                        return;
                    }
                    console.error("bramblecot: the browser will keep no saves: " + openError);
                    keepNothing();
                    return;
                }
                records.readAll(db, Records, function (readError, found) {
                    if (readError) {
                        db.close();
                        if (attempt < records.Attempts) {
                            setTimeout(read, 100 * attempt, attempt + 1);
                            return;
                        }
                        console.error("bramblecot: the saves cannot be read: " + readError);
                        store.state = "unreadable";
                        if (Module.onSavesUnreadable)
                            Module.onSavesUnreadable(String(readError), readError.unreadable || 0);
                        return;
                    }
                    if (!created || found.size > 0) {
                        begin(db, found);
                        return;
                    }
                    bramblecotReadLegacySaves(function (legacy) {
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

        function begin(db, found) {
            database = db;
            store.state = "kept";
            var kept = found.get(GenerationKey);
            generation = typeof kept === "number" && isFinite(kept) ? kept : 0;
            stored = folder.layOut(found);
            noteTheTab(false);
            bramblecotAskToKeepSaves();
            startWriter();
            removeRunDependency("saves");
        }

        // ---- The tab that plays ----------------------------------------------------------------------------------

        function noteTheTab(left) {
            if (!database || store.state !== "kept")
                return;
            try {
                var transaction = database.transaction(Records, "readwrite");
                transaction.objectStore(Records).put({tab: tab, left: left}, TabKey);
                if (transaction.commit)
                    transaction.commit();
                transaction.onabort = function () {
                    console.warn("bramblecot: the saves do not tell which tab plays: " + transaction.error);
                };
            } catch (error) {
                console.warn("bramblecot: the saves do not tell which tab plays: " + error);
            }
        }

        function playedElsewhere(done) {
            if (!database) {
                done(true);
                return;
            }
            try {
                var request = database.transaction(Records, "readonly").objectStore(Records).get(TabKey);
                request.onsuccess = function () {
                    var elsewhere = !request.result || request.result.tab !== tab;
                    if (!elsewhere)
                        noteTheTab(false);
                    done(elsewhere);
                };
                request.onerror = function (event) {
                    event.preventDefault();
                    done(true);
                };
            } catch (error) {
                done(true);
            }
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
            var there = afterFrame === true && writer !== null && document.visibilityState !== "hidden";
            // A write holds whatever may yet fail to land before it, so that the store never keeps a later write
            // without an earlier one, as a new world without its player: the page's own writes still under way; and,
            // for one of the page's, what the writer was handed, which it drops once this one is made. The writer keeps
            // its own writes in order itself. The page's last frame writes file by file, each whole, as a save of the
            // frames does.
            var again = leaving ? new Set() : writingHere;
            if (again.size > 0 || (!there && handedOver.size > 0)) {
                stored.forEach(function (entry) {
                    if (again.has(entry.write) || (!there && handedOver.has(entry.write)))
                        entry.stale = true;
                });
            }
            var now = folder.walk();
            var puts = [];
            var deletes = [];
            now.forEach(function (node, path) {
                if (!folder.unchanged(stored.get(path), node))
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
                stored.set(path, folder.stampOf(now.get(path), write));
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
                    objects.put(folder.recordOf(now.get(path)), path);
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

        // With copies of the contents, which are handed over whole rather than copied again as they go.
        function handOver(write, now, puts, deletes) {
            var moved = [];
            var records = puts.map(function (path) {
                var record = folder.recordOf(now.get(path), true);
                if (record.contents)
                    moved.push(record.contents.buffer);
                return [path, record];
            });
            try {
                writer.handOver({write: write, generation: generation, heard: failureHeard, deletes: deletes,
                                 puts: records}, moved);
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
            if (result === "failed")
                failureHeard = Math.max(failureHeard, write);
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
            read(1);
        });
    })();
}
