// Offline after a whole visit, the data folder lets go of what the game has done with, and has it again from the
// browser's kept copy when it is next asked for: each music track once it plays from a copy of its own, and the
// template of the world played before once another world is entered. The world left comes back whole. A file that a
// save replaced is let go as well.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {enterListed, leaveWorld, menuShown, seedSettings} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";
import {makePlayerAndWorld, makeWorld} from "./saves-tabs.mjs";

// The world templates whose files hold their bytes in the data folder.
function templatesHeld(game) {
    return game.evaluate(() => Module.FS.readdir("/data").filter((name) => /^world_/.test(name) &&
                                                                         Module.FS.stat(`/data/${name}/c.0`).size > 0));
}

// Of the tracks that the page has played from the data folder, how often each, and whether its file still holds
// its bytes there.
function tracksPlayed(game) {
    return game.evaluate(() => {
        const played = {};
        for (const file of Module.bramblecotData.played)
            played[file] = {times: (played[file]?.times ?? 0) + 1, held: Module.FS.stat(file).size > 0};
        return played;
    });
}

// Runs in the page: the files that its file system still holds in its table of names but that no folder lists, which
// nothing can open again (as the files that saves put in place replaced): their paths, with how many of each, and
// their bytes.
export function filesUnlisted() {
    const paths = {};
    let bytes = 0;
    for (let node of Module.FS.nameTable) {
        for (; node; node = node.name_next) {
            // The root of a file system mounted on a folder is not among the files of the folder above it.
            const listing = node.mount?.root !== node && node.parent.contents;
            if (listing && typeof listing === "object" && listing[node.name] !== node) {
                const path = `${Module.FS.getPath(node.parent)}/${node.name}`;
                paths[path] = (paths[path] ?? 0) + 1;
                bytes += node.usedBytes ?? 0;
            }
        }
    }
    return {paths, bytes};
}

export async function partsLetGo(run) {
    const server = await run.serve(false);
    const context = await run.browser.createBrowserContext();
    const game = await Game.open(context, server.address_, phone);
    await menuShown(game);
    await seedSettings(game);
    await game.until("the game kept for playing offline", () => game.evaluate(
        async () => (await navigator.serviceWorker.getRegistration())?.active?.state === "activated"));
    server.down = true;
    await game.page.reload({waitUntil: "load"});
    await menuShown(game);
    await game.evaluate(() => {
        const data = Module.bramblecotData, copied = data.copied;
        data.played = [];
        data.copied = (file) => {
            data.played.push(file);
            copied(file);
        };
        // A track plays a copy of its file from a URL of its own, which goes when it stops; each media element joined
        // to the sound context stays with it.
        const tracks = data.tracks = {playing: new Set(), most: 0, players: 0};
        const {createObjectURL, revokeObjectURL} = URL;
        URL.createObjectURL = (blob) => {
            const url = createObjectURL(blob);
            if (blob.type === "audio/ogg")
                tracks.most = Math.max(tracks.most, tracks.playing.add(url).size);
            return url;
        };
        URL.revokeObjectURL = (url) => {
            tracks.playing.delete(url);
            revokeObjectURL(url);
        };
        const join = AudioContext.prototype.createMediaElementSource;
        AudioContext.prototype.createMediaElementSource = function (element) {
            tracks.players++;
            return join.call(this, element);
        };
    });

    await makePlayerAndWorld(game, "Wren", "Alderholt", false);
    await worldDrawn(game);
    const first = await templatesHeld(game);
    if (first.length !== 1)
        throw new Failure(`in one world, the data folder holds the templates ${first.join(", ")}`);
    const menuTrack = "/data/Music/Menu.ogg";
    await game.until("the tracks played let go", async () => {
        const played = await tracksPlayed(game);
        return played[menuTrack] && Object.values(played).every(({held}) => !held);
    });
    say(`offline, in a world of ${first[0]}: the tracks played are let go from the data folder`);

    // Another world, until one is made from another template.
    let other = first;
    for (let tries = 1; other.join() === first.join(); tries++) {
        if (tries > 6)
            throw new Failure(`${tries - 1} new worlds were all made from ${first[0]}`);
        await leaveWorld(game);
        await makeWorld(game, "Wren", `Alderholt ${tries + 1}`, false);
        await worldDrawn(game);
        other = await templatesHeld(game);
    }
    if (other.length !== 1)
        throw new Failure(`in a world of another template, the data folder holds ${other.join(", ")}`);
    say(`in a world of ${other[0]}, the data folder no longer holds ${first[0]}`);
    await game.keep("offline in a world of another template");

    await leaveWorld(game);
    await game.until("the menu's track played again, from the kept copy", async () =>
        (await tracksPlayed(game))[menuTrack]?.times >= 2);
    await enterListed(game, "Wren", "Alderholt");
    await worldDrawn(game);
    await game.keep("back in the first world offline, its template from the kept copy");
    const again = await templatesHeld(game);
    if (again.join() !== first.join())
        throw new Failure(`back in the first world, the data folder holds ${again.join(", ")}, not ${first[0]}`);
    say("offline, the first world was entered again with its template from the kept copy, and the menu's " +
        "track played again");
    // Two worlds made, left and entered again have saved every kind of file over its last copy.
    const unlisted = Object.entries((await game.evaluate(filesUnlisted)).paths);
    if (unlisted.length > 0) {
        throw new Failure(`the page holds ${unlisted.length} files that saves replaced, as ` +
                          unlisted.slice(0, 4).map(([path, count]) => `${path} (${count})`).join(", "));
    }
    say("no file that a save replaced stays in the page");
    const {played, tracks} = await game.evaluate(() => ({played: Module.bramblecotData.played.length,
                                                          tracks: Module.bramblecotData.tracks}));
    if (tracks.players > tracks.most)
        throw new Failure(`${played} tracks, at most ${tracks.most} at once, played on ${tracks.players} media elements`);
    say(`${played} tracks, at most ${tracks.most} at once, played on as many media elements`);
    await context.close();
}
