// Whether the store's writes go through (SaveStore.js), as the game hears it: `store.problem` is null while they do,
// and "full" or "refused" from the first that fails until one goes through with nothing of a failed one left to
// write; meanwhile the store writes again every few seconds. Runs before the program, in the page only.

// write() writes again what is left.
function bramblecotSaveProblems(store, write) {
    var RetryMs = 3000;
    var retryTimer = 0;

    function report(code) {
        if (Module._BramblecotSavesStored)
            Module._BramblecotSavesStored(code);
    }

    return {
        // Once a write went through with no other under way: gives whether what a failed one held is still to be
        // written, from `leftOver()`; if not, all is stored again.
        stillLeft: function (leftOver) {
            if (store.problem === null)
                return false;
            if (leftOver())
                return true;
            store.problem = null;
            clearTimeout(retryTimer);
            retryTimer = 0;
            report(0);
            return false;
        },
        failed: function (error) {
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
                    write();
                }, RetryMs);
            }
        },
    };
}
