// Long clips (the music) played by the browser's own decoder, which decodes on its media thread rather than in the
// game's frames, into the game's sound context so that they are heard, held and woken with the rest of its sound
// (OpenAlOutput.cpp). A track plays a copy of its file, which goes when it stops; the file itself need not stay.
//
// A media element that has once been joined to a sound context stays with it for as long as the page is open, and so
// does the node that joins them: a track plays on a player (the element, that node and its volume) that an earlier
// track has left, and a new player is made only when every one is playing.

addToLibrary({
    $bramblecotTracks: {next: 1, playing: {}, idle: [], watching: false},

    // Browsers refuse to start a media element before the player has touched the page; each touch, click or key
    // starts those that were refused, as it wakes the sound context that they play into.
    $bramblecotStartTracks__deps: ["$bramblecotTracks"],
    $bramblecotStartTracks: function () {
        for (var id in bramblecotTracks.playing) {
            var track = bramblecotTracks.playing[id];
            if (!track.paused && track.element.paused && !track.element.ended)
                track.element.play().catch(function () {});
        }
    },

    // 0 where the browser cannot decode the file, or the game has no sound context: the game decodes it itself then.
    BramblecotTrackPlay__deps: ["$AL", "$MEMFS", "$bramblecotTracks", "$bramblecotStartTracks"],
    BramblecotTrackPlay: function (file, loop, gain) {
        var context = AL.currentCtx && AL.currentCtx.audioCtx;
        if (!context || typeof Audio === "undefined" || !new Audio().canPlayType('audio/ogg; codecs="vorbis"'))
            return 0;
        // The blob copies the file's bytes from the data folder itself: read first, they would be copied twice.
        var path = UTF8ToString(file);
        var stream = FS.open(path, "r");
        var bytes;
        try {
            bytes = MEMFS.getFileDataAsTypedArray(stream.node);
        } finally {
            FS.close(stream);
        }
        var url = URL.createObjectURL(new Blob([bytes], {type: "audio/ogg"}));
        // The page may let the data folder's copy go, and has the track come again when it is next asked for.
        if (Module.bramblecotData && Module.bramblecotData.copied)
            Module.bramblecotData.copied(path);
        var player = bramblecotTracks.idle.pop();
        if (!player || player.context !== context) {
            var made = new Audio();
            player = {context: context, element: made, volume: context.createGain()};
            context.createMediaElementSource(made).connect(player.volume);
        }
        var element = player.element;
        element.loop = !!loop;
        element.src = url;
        player.volume.gain.value = gain;
        player.volume.connect(context.destination);
        var id = bramblecotTracks.next++;
        bramblecotTracks.playing[id] = {player: player, element: element, url: url, volume: player.volume,
                                        paused: false};
        if (!bramblecotTracks.watching) {
            bramblecotTracks.watching = true;
            ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
                document.addEventListener(type, bramblecotStartTracks, true);
            });
        }
        element.play().catch(function () {});
        return id;
    },

    BramblecotTrackGain__deps: ["$bramblecotTracks"],
    BramblecotTrackGain: function (id, gain) {
        var track = bramblecotTracks.playing[id];
        if (track)
            track.volume.gain.value = gain;
    },

    BramblecotTrackPause__deps: ["$bramblecotTracks"],
    BramblecotTrackPause: function (id, paused) {
        var track = bramblecotTracks.playing[id];
        if (!track)
            return;
        track.paused = !!paused;
        if (paused)
            track.element.pause();
        else
            track.element.play().catch(function () {});
    },

    BramblecotTrackEnded__deps: ["$bramblecotTracks"],
    BramblecotTrackEnded: function (id) {
        var track = bramblecotTracks.playing[id];
        return !track || track.element.ended ? 1 : 0;
    },

    BramblecotTrackStop__deps: ["$bramblecotTracks"],
    BramblecotTrackStop: function (id) {
        var track = bramblecotTracks.playing[id];
        if (!track)
            return;
        delete bramblecotTracks.playing[id];
        track.element.pause();
        track.volume.disconnect(track.player.context.destination);
        track.element.removeAttribute("src");
        track.element.load();
        URL.revokeObjectURL(track.url);
        bramblecotTracks.idle.push(track.player);
    },

    // A sound's source in the game's sound context plays through a volume of its own, and a panner where it has a
    // place, joined to the context's output; deleting the source leaves them joined, and with them each sound it
    // played, so that they would be kept for as long as the page is open. The game lets go of them first.
    BramblecotSourceLetGo__deps: ["$AL"],
    BramblecotSourceLetGo: function (id) {
        var source = AL.currentCtx && AL.currentCtx.sources[id];
        if (!source)
            return;
        source.gain.disconnect();
        if (source.panner)
            source.panner.disconnect();
    },
});
