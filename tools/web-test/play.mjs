// Plays the browser version in headless Chromium as a phone would: by touch alone, on an emulated phone screen, from
// a plain static server and from one that makes the page cross-origin isolated, with the back gesture, a hidden
// page, no network and a new build; and its first visit in Firefox and WebKit as well (cases/engines.mjs). It reads
// the game through its probes (Module.bramblecotProbe), its log, its pixels and its sound, and waits for each of them
// rather than for a time, so that a slow machine only makes the run longer.
//
//   node play.mjs SITE                        the test: every case below, in order
//   node play.mjs SITE --only NAME[,NAME...]  the first visit, whose world the others use, and those cases
//   node play.mjs SITE --screenshots DIR      the menu, a world by day and by night, the inventory and the map, on a
//                                             phone and at 1280 x 720, for looking at
//   node play.mjs SITE --keep-shots DIR       the test, keeping a picture of what the page shows at the moments that
//                                             matter of the saves' and the drawing context's cases
//
// The driver (the browser, the servers, the wait) is in lib/driver.mjs, a page of the game in lib/game.mjs, what a
// player does in lib/steps.mjs, and each group of cases in a file of cases/. A case is a function of the run (below),
// and a new group of cases is a file there and a line in `cases`.
import {mkdirSync} from "node:fs";
import path from "node:path";
import {Failure, launch, say, serve} from "./lib/driver.mjs";
import {Game} from "./lib/game.mjs";
import {firstVisit, firstVisitIsolated} from "./cases/first-visit.mjs";
import {cutNetwork} from "./cases/cut-network.mjs";
import {hideAndKill, hideAndKillWithThreads} from "./cases/hide-and-kill.mjs";
import {kills, killsWithThreads} from "./cases/kills.mjs";
import {lostContext} from "./cases/lost-context.mjs";
import {offlineAndNewBuild} from "./cases/offline-and-new-build.mjs";
import {savesRefused} from "./cases/saves-refused.mjs";
import {savesStore} from "./cases/saves-store.mjs";
import {savesTabs} from "./cases/saves-tabs.mjs";
import {savesWriter} from "./cases/saves-writer.mjs";
import {screenshots} from "./cases/screenshots.mjs";
import {firefox, webkit} from "./cases/engines.mjs";
import {twoFolders} from "./cases/folders.mjs";
import {startUpFailures} from "./cases/start-up.mjs";
import {touch} from "./cases/touch.mjs";
import {waysOut, waysOutIsolated} from "./cases/ways-out.mjs";
import {savesKeeping} from "./cases/saves-keeping.mjs";
import {littleRoom} from "./cases/little-room.mjs";
import {pictureForms} from "./cases/picture-forms.mjs";
import {partsLetGo} from "./cases/letting-go.mjs";
import {printFigures} from "./lib/engines.mjs";

const cases = [
    firstVisit,
    savesStore,
    savesRefused,
    savesWriter,
    savesTabs,
    kills,
    hideAndKill,
    lostContext,
    offlineAndNewBuild,
    cutNetwork,
    firstVisitIsolated,
    killsWithThreads,
    hideAndKillWithThreads,
    waysOut,
    waysOutIsolated,
    savesKeeping,
    littleRoom,
    startUpFailures,
    twoFolders,
    touch,
    pictureForms,
    partsLetGo,
    firefox,
    webkit,
];

const args = process.argv.slice(2);
const option = (name) => {
    const at = args.indexOf(name);
    return at >= 0 ? args[at + 1] ?? "" : null;
};
const site = path.resolve(args[0] && !args[0].startsWith("--") ? args[0] : "build/web");
const shotsAt = option("--screenshots") === null ? null : path.resolve(option("--screenshots") || "build/web-shots");
if (option("--keep-shots") !== null) {
    Game.keptShots = path.resolve(option("--keep-shots") || "build/web-kept");
    mkdirSync(Game.keptShots, {recursive: true});
}
const only = option("--only")?.split(",").filter(Boolean) ?? null;
const unknown = only?.filter((name) => !cases.some((run) => run.name === name)) ?? [];
if (unknown.length) {
    console.error(`web test: no case ${unknown.join(", ")}; the cases are ${cases.map((run) => run.name).join(", ")}`);
    process.exit(2);
}

const servers = [];
let opened = null;
let failed = false;
// Each wait has its own bounds in the game's frames (lib/driver.mjs); this is for a run that hangs outside them.
const deadline = setTimeout(() => {
    console.error("web test: the run took longer than an hour");
    process.exit(1);
}, 60 * 60_000);
try {
    const serveSite = async (isolated) => {
        const server = await serve(site, isolated);
        servers.push(server);
        return server;
    };
    const plain = await serveSite(false);
    const isolated = await serveSite(true);
    opened = await launch();
    const browser = opened.browser;
    say(`${await browser.version()} on ${plain.address_} and, isolated, ${isolated.address_}`);
    // What the cases share: the browser, the site and its two servers, a server of their own, and what an earlier
    // case kept for the later ones (run.first, from firstVisit).
    const run = {
        browser, site, plain, isolated,
        serve: serveSite,
        needs(name) {
            if (!this[name])
                throw new Failure(`this case needs ${name}, which an earlier case keeps`);
            return this[name];
        },
    };
    if (shotsAt) {
        await screenshots(browser, plain.address_, shotsAt);
    } else {
        for (const each of cases) {
            if (!only || only.includes(each.name) || each === firstVisit)
                await each(run);
        }
        printFigures(run);
        say("passed");
    }
} catch (error) {
    failed = true;
    console.error(`web test: ${error instanceof Failure ? error.message : error.stack}`);
    if (Game.last) {
        console.error(`The page's last lines:\n  ${Game.last.log.slice(-30).join("\n  ")}`);
        const shot = path.resolve("build/web-test-failure.png");
        mkdirSync(path.dirname(shot), {recursive: true});
        // A frozen page draws nothing more to take.
        if (!Game.last.frozen && await Game.last.page.screenshot({path: shot}).then(() => true, () => false))
            console.error(`What it showed is in ${shot}`);
    }
} finally {
    clearTimeout(deadline);
    await opened?.close();
    for (const server of servers)
        server.close();
}
process.exit(failed ? 1 : 0);
