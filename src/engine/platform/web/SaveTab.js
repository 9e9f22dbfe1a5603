// Which tab plays the game (SaveStore.js): a record beside the saves, {tab, left}, of the tab that plays now or played
// last, which each puts as it starts, and again with `left` once its last frame's writes have all been begun, before
// the page went or was frozen. A page kept for going back reads it when it is restored, to tell whether another tab
// started the game meanwhile. Runs before the program, in the page only.

function bramblecotSaveTab(records) {
    var Key = "tab";
    var tab = Date.now().toString(36) + "-" + Math.random().toString(36).slice(2);

    function note(database, left) {
        try {
            var transaction = database.transaction(records, "readwrite");
            transaction.objectStore(records).put({tab: tab, left: left}, Key);
            if (transaction.commit)
                transaction.commit();
            transaction.onabort = function () {
                console.warn("bramblecot: the saves do not tell which tab plays: " + transaction.error);
            };
        } catch (error) {
            console.warn("bramblecot: the saves do not tell which tab plays: " + error);
        }
    }

    // Calls back with whether another tab has started the game since this one did; true also where the store cannot
    // say. Where none has, this tab notes that it plays again.
    function playedElsewhere(database, done) {
        if (!database) {
            done(true);
            return;
        }
        try {
            var request = database.transaction(records, "readonly").objectStore(records).get(Key);
            request.onsuccess = function () {
                var elsewhere = !request.result || request.result.tab !== tab;
                if (!elsewhere)
                    note(database, false);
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

    return {note: note, playedElsewhere: playedElsewhere};
}
