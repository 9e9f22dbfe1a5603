// The records of the saves in the browser's storage (SaveStore.js), and reading them: a store is read record by record, so that one that
// fails is tried again alone, and a store that cannot be read whole is not taken for less than it is; one that will
// not open or read at all is tried again a while later. Runs before
// the program, in the page only.

var bramblecotSaveRecords = (function () {
    var Attempts = 3;

    function indexedDatabase() {
        // Some browsers throw on the mere look where storage is blocked.
        try {
            return typeof indexedDB !== "undefined" ? indexedDB : null;
        } catch (error) {
            return null;
        }
    }

    // Calls back done(error) or done(null, db, created), with `created` when `upgrade` ran.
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

    // Every record of a store, as a map of key to value; a record that fails is tried again, twice, and then the
    // error counts those that still failed (`unreadable`).
    function readAll(db, storeName, done) {
        try {
            var listing = db.transaction(storeName, "readonly").objectStore(storeName).getAllKeys();
            listing.onsuccess = function () {
                readRecords(db, storeName, listing.result, done);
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

    // The store of saves whole, each of its records, from a connection that openStore(done) gives as open() does:
    // tried again a while later where it fails. Calls back done(null, db, records, created), or done(how, error)
    // once the last attempt has failed: "off" where the store would not open, "unreadable" where it would not read.
    function readStore(openStore, storeName, done) {
        (function attempt(count) {
            function again(how, error) {
                if (count < Attempts)
                    setTimeout(attempt, 100 * count, count + 1);
                else
                    done(how, error);
            }
            openStore(function (openError, db, created) {
                if (openError) {
                    again("off", openError);
                    return;
                }
                readAll(db, storeName, function (readError, found) {
                    if (!readError) {
                        done(null, db, found, created);
                        return;
                    }
                    db.close();
                    again("unreadable", readError);
                });
            });
        })(1);
    }

    // Puts each [key, value] of `entries` and deletes each key of `deletes` in one transaction, begun and sent at once
    // rather than when this task ends, which it gives; where that throws, none of it is made.
    function write(db, storeName, entries, deletes) {
        var transaction = db.transaction(storeName, "readwrite");
        try {
            var objects = transaction.objectStore(storeName);
            entries.forEach(function (entry) {
                objects.put(entry[1], entry[0]);
            });
            deletes.forEach(function (key) {
                objects.delete(key);
            });
        } catch (error) {
            try {
                transaction.abort();
            } catch (ignored) {
            }
            throw error;
        }
        if (transaction.commit)
            transaction.commit();
        return transaction;
    }

    return {Attempts: Attempts, indexedDatabase: indexedDatabase, open: open, readAll: readAll, readStore: readStore,
            write: write};
})();
