// The saves of builds before this one, which kept every folder's saves of an origin in one store: read once into the
// store of a copy of the site when that is new (SaveStore.js). Runs before the program, in the page only.

// Calls back done(records), a map of path to record, empty where there was no such store or it could not be read.
function bramblecotReadLegacySaves(done) {
    var Name = "/saves";
    var Records = "FILE_DATA";
    bramblecotSaveRecords.open(Name, 0, function (request) {
        // There was none: nothing is to be made of it.
        request.transaction.abort();
    }, function (error, db) {
        if (!db || !db.objectStoreNames.contains(Records)) {
            if (db)
                db.close();
            done(new Map());
            return;
        }
        bramblecotSaveRecords.readAll(db, Records, function (readError, records) {
            db.close();
            if (readError)
                console.error("bramblecot: the saves of an older build cannot be read: " + readError);
            done(records || new Map());
        });
    });
}
