// Reading the saves from the browser's storage (SaveStore.js): a store is read record by record, so that one that
// fails is tried again alone, and a store that cannot be read whole is not taken for less than it is. Runs before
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

    return {Attempts: Attempts, indexedDatabase: indexedDatabase, open: open, readAll: readAll};
})();
