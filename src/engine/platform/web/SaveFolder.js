// The save folder in the page's memory, /saves, as the store sees it (SaveStore.js): what a record of the browser's
// storage lays out there, what the store takes as changed since it last wrote, the records that it writes, and
// the calls of the file system that change it. Runs before the program, in the page only.

var bramblecotSaveFolder = (function () {
    var Root = "/saves";

    // What the store knows a path to hold, as it read or wrote it in the write numbered `write`.
    function stampOf(node, write) {
        return {node: node, time: node.timestamp, size: node.usedBytes, mode: node.mode, write: write};
    }

    // Each record of the store that is a path under the root, files with their contents, mode and time. Gives the
    // stamp of each path laid out.
    function layOut(records) {
        var stamps = new Map();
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
                stamps.set(path, stampOf(FS.lookupPath(path).node, 0));
            } catch (error) {
                console.error("bramblecot: the save " + path + " cannot be laid out: " + error);
            }
        });
        return stamps;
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

    // What changed since the store last wrote, by `stored`, which maps each path to its stamp, or to {gone} once
    // deleted: {now: every path under the root, puts: the paths to write, deletes: those to delete}.
    function changedSince(stored) {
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
        return {now: now, puts: puts, deletes: deletes};
    }

    // Once those changes are handed to the write numbered `write`.
    function takeAsWritten(stored, changed, write) {
        changed.puts.forEach(function (path) {
            stored.set(path, stampOf(changed.now.get(path), write));
        });
        changed.deletes.forEach(function (path) {
            stored.set(path, {gone: true, write: write});
        });
    }

    function under(path) {
        return typeof path === "string" && (path === Root || path.indexOf(Root + "/") === 0);
    }

    // Calls changed(call) after each call of the file system that changes something under the root, with the name of
    // the call, while watching() says so; a file counts once it is closed ("close"), and is put in place by "rename".
    function watch(watching, changed) {
        var close = FS.close;
        FS.close = function (stream) {
            var result = close.apply(this, arguments);
            if (stream && (stream.flags & 3) !== 0 && under(stream.path))
                changed("close");
            return result;
        };
        ["rename", "unlink", "rmdir", "mkdir", "truncate", "chmod", "utime"].forEach(function (name) {
            var original = FS[name];
            FS[name] = function (path, other) {
                var result = original.apply(this, arguments);
                if (watching() && (under(path) || under(other)))
                    changed(name);
                return result;
            };
        });
    }

    // A rename over a file leaves the file it replaced in the file system's table of names, where nothing finds it
    // again but its contents stay for as long as the page is open: each save of a file, written beside and put in
    // place, would keep the one before. So the file replaced is taken out of the table.
    function forgetReplaced() {
        var rename = FS.rename;
        FS.rename = function (oldPath, newPath) {
            var folder = null, name = null, replaced = null;
            try {
                folder = FS.lookupPath(newPath, {parent: true}).node;
                name = newPath.slice(newPath.lastIndexOf("/") + 1);
                replaced = FS.lookupNode(folder, name);
            } catch (error) {
                // nothing there to replace, or a rename that fails below
            }
            var result = rename.apply(this, arguments);
            if (replaced && FS.lookupNode(folder, name) !== replaced)
                FS.hashRemoveNode(replaced);
            return result;
        };
    }

    return {Root: Root, stampOf: stampOf, layOut: layOut, recordOf: recordOf, changedSince: changedSince,
            takeAsWritten: takeAsWritten, watch: watch, forgetReplaced: forgetReplaced};
})();
