// A world in a phone's hand, by touch alone: the density that the page reads, the view that it chooses, two fingers
// that zoom it and open the map, a thumb and a finger that close or spread by a quarter, a phone turned and turned
// back, slow taps on Craft and on the world while the page is busy, a held Craft, and a notched screen whose corners
// no control takes. On the first visit's player and world, in a page of its own.
import {Failure, drawnRatio, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {enterListed, openAndCloseBackpack} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";

// The camera's own table (CameraController::InitialSize): half the view's height in tiles for the screen's own
// density, the widest view below 300 dpi. The view then narrows to the next whole number of the screen's own pixels
// for each of a tile's thirty, which are fewer drawn ones where the page draws fewer pixels than the screen has.
const viewByDensity = [[300, null], [400, 18], [500, 15], [Infinity, 13]];
const pixelsPerTile = (screen) => 30 * drawnRatio(screen) / screen.deviceScaleFactor;

// Of a phone (a touch screen, 160 dpi to each CSS pixel), the height given in drawn pixels.
function expectedCellSize(screen, height) {
    const size = viewByDensity.find(([below]) => screen.deviceScaleFactor * 160 < below)[1];
    const step = pixelsPerTile(screen);
    return size === null ? step : step * Math.ceil(height / (2 * step * size) - 0.001);
}

// A notched phone in landscape: its camera's cut-out on the left and its home bar at the bottom, in CSS pixels.
const notch = {left: 44, bottom: 21};

export async function touch(run) {
    const {context, playerName, worldName} = run.needs("first");
    const game = await Game.open(context, run.plain.address_, phone);
    try {
        await enterListed(game, playerName, worldName);
        await worldDrawn(game);
        await densityAndView(game);
        await pinchZoomsAndOpensTheMap(game);
        await turningKeepsTheZoom(game);
        await quarterPinches(game);
        await slowTapsCraftOnce(game);
        await slowTapsPlaceOnce(game);
        await notchedScreen(game);
    } finally {
        await game.close();
    }
    await unmarkedPageGivesNothing(run);
}

// A page as a player's, without the test's mark: the probe that gives items is not there.
async function unmarkedPageGivesNothing(run) {
    const {context, playerName, worldName} = run.needs("first");
    const unmark = () => { delete window.bramblecotTestDriven; };
    const game = await Game.open(context, run.plain.address_, phone, [unmark]);
    try {
        await enterListed(game, playerName, worldName);
        const wood = await game.until("the player in play", async () =>
            (await game.probe("player")) && await game.probe("pack Wood"));
        const given = await game.probe("give Wood 10");
        if (given !== null || (await game.probe("pack Wood"))?.count !== wood.count)
            throw new Failure(`a page without the test's mark was given wood: ${JSON.stringify(given)}`);
        say("a page without the test's mark, as a player's, has no probe that gives items");
    } finally {
        await game.close();
    }
}

async function densityAndView(game) {
    const screen = await game.until("the screen's figures", () => game.probe("screen"));
    const dpi = drawnRatio(phone) * 160;
    if (screen.dpi !== dpi)
        throw new Failure(`the game reads the phone's density as ${screen.dpi} dpi rather than ${dpi}`);
    const expected = expectedCellSize(phone, screen.size[1]);
    const {cellSize} = await game.probe("player");
    if (Math.abs(cellSize - expected) > 0.5)
        throw new Failure(`a block is drawn ${cellSize} pixels across at ${dpi} dpi rather than ${expected}`);
    say(`the game reads ${dpi} dpi and draws a block ${cellSize} pixels (${cellSize / drawnRatio(phone)} CSS) ` +
        "across");
    await tapsChooseNoZoom(game);
}

// Taps that open and close the backpack zoom nothing, so the density still chooses the view when the phone is turned
// upright: a block at the table's size for the upright screen's height, and at the first size again on its side.
async function tapsChooseNoZoom(game) {
    await openAndCloseBackpack(game);
    await turnUprightAndBack(game, (screen) => expectedCellSize(screen, screen.height * drawnRatio(screen)));
    say("after taps on the backpack, the density chose the view upright and on its side again");
}

// Two fingers in the upper middle of the screen, clear of the sticks in its lower corners, from `from` to `to` CSS
// pixels apart over `steps` moves, a frame of the page's each.
async function pinch(game, from, to, steps = 16) {
    const x = game.screen.width / 2, y = game.screen.height * 0.35;
    const fingers = (apart) => [[x - apart / 2, y, 7], [x + apart / 2, y, 8]];
    await game.touch("touchEnd", []);
    await game.touch("touchStart", fingers(from));
    await game.frames();
    for (let step = 1; step <= steps; step++) {
        await game.touch("touchMove", fingers(from + (to - from) * step / steps));
        await game.frames();
    }
    await game.touch("touchEnd", []);
    await game.frames();
}

// Rounded: the probe measures it between two points of the world, to a fraction of a pixel.
const cellSize = async (game) => {
    const size = (await game.probe("player"))?.cellSize;
    return size === undefined ? size : Math.round(size);
};

// Pinches apart until a block is drawn larger than `than` pixels, and gives its size then.
function zoomCloser(game, than, description, to) {
    return game.until(description, async () => {
        const now = await cellSize(game);
        return now > than && now;
    }, {act: () => pinch(game, 80, to), frames: 120});
}

// Apart, the fingers bring the world closer; together, they widen the view to its widest and, past that, fade the map
// in, which stays open once they lift.
async function pinchZoomsAndOpensTheMap(game) {
    const before = await cellSize(game);
    const closer = await zoomCloser(game, before, "the world drawn closer by a pinch", 360);
    say(`a pinch apart drew a block ${before} and then ${closer} pixels across`);
    let widest = Infinity;
    await game.until("the map opened by pinching past the widest view", async () => {
        widest = Math.min(widest, await cellSize(game));
        return (await game.probe("map"))?.open;
    }, {act: () => pinch(game, 600, 60), frames: 90});
    if (widest >= before)
        throw new Failure(`pinching together drew a block no smaller than ${widest} pixels before the map opened`);
    await game.until("the map staying open and in full view", async () => {
        const map = await game.probe("map");
        return map?.open && map.shown === 1;
    }, {within: 240});
    say(`pinching together drew a block ${widest} pixels across, and then opened the map`);
    const close = await game.until("the map's close button", async () => {
        const controls = await game.controls();
        return controls.findLast((control) => control.name === "CloseButton");
    });
    await game.until("the map closed", async () => !(await game.probe("map"))?.open,
                     {act: () => game.tap(close.x, close.y), frames: 60});
}

// A zoom that the player chose keeps its blocks' size through a turn to upright and back.
async function turningKeepsTheZoom(game) {
    const widest = await cellSize(game);
    const chosen = await zoomCloser(game, widest, "the world drawn closer again", 360);
    await turnUprightAndBack(game, () => chosen);
    say(`the chosen zoom, ${chosen} pixels a block, held through a turn to upright and back`);
}

// Turns the phone upright and back, waiting each time for a block drawn at the size that the screen should give.
async function turnUprightAndBack(game, cellSizeOn) {
    const upright = {...phone, width: phone.height, height: phone.width};
    for (const [screen, label] of [[upright, "upright"], [phone, "on its side again"]]) {
        await game.emulate(screen);
        const expected = cellSizeOn(screen);
        let seen = null;
        await game.until(`the world ${label} with its blocks ${expected} pixels across`, async () => {
            seen = {screen: (await game.probe("screen"))?.size, cellSize: await cellSize(game)};
            return seen.screen?.[0] === screen.width * drawnRatio(screen) && seen.cellSize === expected;
        }, {within: 600}).catch((error) => {
            throw new Failure(`${error.message}; it drew ${JSON.stringify(seen)}`);
        });
    }
}

// The insets as the browser's own: the page reads them through CSS, from env(safe-area-inset-*).
async function notchedScreen(game) {
    await game.client.send("Emulation.setSafeAreaInsetsOverride", {insets: {top: 0, right: 0, ...notch}});
    const ratio = drawnRatio(phone);
    await game.until("the game seeing the notch", async () => {
        const figures = await game.probe("screen");
        return figures?.safe[0] === notch.left * ratio && figures.safe[1] === notch.bottom * ratio;
    }, {within: 600});
    // A frame more, for the interface to take its new places.
    await game.frames();
    await game.frames();
    const inside = (control) => {
        const left = control.x - control.width / 2, bottom = control.y + control.height / 2;
        return left < notch.left - 0.5 || bottom > game.screen.height - notch.bottom + 0.5;
    };
    const controls = await game.controls();
    const hidden = controls.filter(inside);
    if (!controls.some((control) => control.name === "BackpackButton"))
        throw new Failure("the world's interface is not on the screen to be judged");
    if (hidden.length)
        throw new Failure(`under the notch or the home bar: ${hidden.map((control) =>
            `${control.name} at ${control.x.toFixed(0)}, ${control.y.toFixed(0)}`).join("; ")}`);
    say(`with a notch of ${notch.left} CSS pixels on the left and a home bar of ${notch.bottom}, ` +
        `none of ${controls.length} controls lies in them`);
}

// ---- A quarter's pinch ------------------------------------------------------------------------------------------

// A thumb and a finger 160 CSS pixels apart that spread to 200, or close from 200 to 160: a change of a quarter in
// their distance, a step of the zoom at every view.
const spread = (game) => pinch(game, 160, 200, 6);
const close = (game) => pinch(game, 200, 160, 6);

// At the widest view a block is drawn thirty of the screen's pixels across, whichever way up.
async function toWidest(game) {
    let seen = null;
    await game.until("the widest view, by quarter pinches together", async () => {
        seen = await cellSize(game);
        return seen === pixelsPerTile(game.screen);
    }, {act: () => close(game), frames: 30, within: 900}).catch((error) => {
        throw new Failure(`${error.message}; a block was drawn ${seen} pixels across`);
    });
}

async function spreadChanges(game, where) {
    const before = await cellSize(game);
    await game.until(`a quarter's spread drawing the world closer ${where}`, async () => (await cellSize(game)) > before,
                     {act: () => spread(game), frames: 60});
    say(`a quarter's spread ${where} drew a block ${before} and then ${await cellSize(game)} pixels across`);
}

async function quarterPinches(game) {
    await toWidest(game);
    await spreadChanges(game, "at the widest view");
    await toWidest(game);
    say("at the widest view again");
    let seen = null;
    await game.until("the map opened by a quarter's pinch together at the widest view", async () => {
        seen = {map: await game.probe("map"), cellSize: await cellSize(game)};
        return seen.map?.open;
    }, {act: () => close(game), frames: 60, within: 900}).catch((error) => {
        throw new Failure(`${error.message}; it showed ${JSON.stringify(seen)}`);
    });
    say("a quarter's pinch together at the widest view opened the map");
    const closeButton = await game.until("the map's close button", async () =>
        (await game.controls()).findLast((control) => control.name === "CloseButton"));
    await game.until("the map closed", async () => !(await game.probe("map"))?.open,
                     {act: () => game.tap(closeButton.x, closeButton.y), frames: 60});
    await spreadChanges(game, "after the map");
    const upright = {...phone, width: phone.height, height: phone.width};
    await game.emulate(upright);
    await game.until("the world upright", async () =>
        (await game.probe("screen"))?.size[0] === upright.width * drawnRatio(upright), {within: 600});
    await toWidest(game);
    await spreadChanges(game, "upright, from the widest view");
    await game.emulate(phone);
    await game.until("the world on its side again", async () =>
        (await game.probe("screen"))?.size[0] === phone.width * drawnRatio(phone), {within: 600});
}

// ---- Slow taps on a busy page -----------------------------------------------------------------------------------

// How long the page stays busy past a slow tap's lift: as long as a slow phone's long frame, so that the lift is taken
// well after its time. The lift is sent at its time, as a phone's screen would, and waits while the page works.
const busyPastTheLift = 250; // ms

// A finger down and up `ms` apart by the touches' own time stamps, on a page that is busy from the touch until well
// after the lift, as a slow phone drawing a long frame is; the page may take both in one frame.
// Gives when the page took the press and the lift, in ms after the touch's own time.
async function slowTap(game, x, y, ms) {
    const down = Date.now() + 20, up = down + ms;
    await game.evaluate((down, up, busy) => {
        const seen = window.bramblecotTapSeen = {};
        addEventListener("touchstart", () => { seen.press = Date.now() - down; }, {capture: true, once: true});
        addEventListener("touchend", () => { seen.lift = Date.now() - down; }, {capture: true, once: true});
        setTimeout(() => {
            while (Date.now() < up + busy)
                ;
        }, 0);
    }, down, up, busyPastTheLift);
    await until(down);
    const pressed = game.touch("touchStart", [[x, y, 0]], down / 1000);
    await until(up);
    await game.touch("touchEnd", [], up / 1000);
    await pressed;
    await game.frames();
    return game.evaluate(() => window.bramblecotTapSeen);
}

// Waits in the test's own time, which the busy page does not hold up.
async function until(time) {
    while (Date.now() < time)
        await new Promise((resolve) => setTimeout(resolve, 2));
}

const taken = (seen) => `the page took its press ${seen.press} ms and its lift ${seen.lift} ms after the touch`;

// Held in the page's real time, its frames going on, then lifted at its time.
async function hold(game, x, y, ms) {
    const down = Date.now(), up = down + ms;
    await game.touch("touchStart", [[x, y, 0]], down / 1000);
    await until(up);
    await game.touch("touchEnd", [], up / 1000);
    await game.frames();
}

const count = async (game, item) => (await game.probe(`pack ${item}`))?.count ?? NaN;

// Taps of 100, 300 and 450 ms on Craft each make one workbench of ten wood; a hold of a second and a half goes on
// making them from half a second on, one a quarter of a second, and the lift makes one more. Each repeat comes in the
// first frame past its time, so a slow page makes one fewer, and the repeat due at 1.5 s itself comes where the page
// takes the lift a frame after it: four to six in all.
async function slowTapsCraftOnce(game) {
    await game.until("wood in the backpack", () => game.probe("give Wood 200"));
    await game.press("BackpackButton", () => game.control("CraftToggle"), "opening the backpack");
    await game.press("CraftToggle", () => game.control("CraftButton"), "opening the crafting tab");
    const recipe = await game.until("the workbench's recipe", async () =>
        (await game.controls()).find((control) => control.parent === "CraftItem_Workbench"));
    await game.tap(recipe.x, recipe.y);
    const craft = await game.until("the craft button", () => game.control("CraftButton"));
    for (const ms of [100, 300, 450])
        await slowTapCraftsOnce(game, craft, ms);
    say("taps of 100, 300 and 450 ms on Craft, each lifted while the page was busy, made one workbench each");
    const made = await count(game, "Workbench");
    await hold(game, craft.x, craft.y, 1500);
    for (let frame = 0; frame < 15; frame++)
        await game.frames();
    const held = await count(game, "Workbench") - made;
    if (held < 4 || held > 6)
        throw new Failure(`a hold of 1.5 s on Craft made ${held} workbenches rather than 4 to 6`);
    say(`a hold of 1.5 s on Craft made ${held} workbenches: repeats from half a second on, and the lift's one`);
    await uprightTapCraftsOnce(game);
    const closeButton = (await game.controls()).filter((control) => control.name === "CloseButton").at(-1);
    say(`closing the backpack by its button at ${closeButton?.x?.toFixed(0)}, ${closeButton?.y?.toFixed(0)}`);
    await game.until("the backpack closed", async () => !(await game.control("CraftToggle")),
                     {act: () => game.tap(closeButton.x, closeButton.y), within: 600});
}

// A tap that makes one workbench of ten wood, however late the busy page took its lift.
async function slowTapCraftsOnce(game, craft, ms, where = "") {
    const [wood, made] = [await count(game, "Wood"), await count(game, "Workbench")];
    await game.keep(`before a tap of ${ms} ms on Craft${where}`);
    const seen = await slowTap(game, craft.x, craft.y, ms);
    // Long enough for a repeat that should not come.
    for (let frame = 0; frame < 30; frame++)
        await game.frames();
    await game.keep(`after a tap of ${ms} ms on Craft${where}`);
    const [usedWood, makes] = [wood - await count(game, "Wood"), await count(game, "Workbench") - made];
    if (makes !== 1 || usedWood !== 10)
        throw new Failure(`a tap of ${ms} ms on Craft${where} made ${makes} workbenches of ${usedWood} wood; ` +
                          taken(seen));
    say(`a tap of ${ms} ms on Craft${where} made one workbench; ${taken(seen)}`);
}

// The same, held upright: a tap of 450 ms makes one workbench.
async function uprightTapCraftsOnce(game) {
    const upright = {...phone, width: phone.height, height: phone.width};
    await game.emulate(upright);
    await game.until("the crafting tab upright", async () =>
        (await game.probe("screen"))?.size[0] === upright.width * drawnRatio(upright) &&
        await game.control("CraftButton"), {within: 600});
    await game.frames();
    const craft = await game.control("CraftButton");
    await slowTapCraftsOnce(game, craft, 450, " upright");
    await game.emulate(phone);
    await game.until("the crafting tab on its side again", async () =>
        (await game.probe("screen"))?.size[0] === phone.width * drawnRatio(phone) &&
        await game.control("CraftButton"), {within: 600});
    say("upright, a tap of 450 ms on Craft made one workbench");
}

// Beside the player, an empty cell on solid ground, and its middle on the screen in CSS pixels; on a block placed
// before, when the ground beside is taken.
const air = 0;
async function emptyCellBeside(game) {
    const player = await game.until("the player in play", () => game.probe("player"));
    const ratio = await game.drawnRatio();
    // Wide, as the earlier cases dig pits where the player stands.
    for (const dx of [2, -2, 3, -3, 4, -4, 5, -5])
        for (const dy of [0, 1, 2, -1, -2, 3, 4]) {
            const [x, y] = [player.cell[0] + dx, player.cell[1] + dy];
            const [here, below] = [await game.probe(`tile ${x} ${y}`), await game.probe(`tile ${x} ${y - 1}`)];
            if (here?.tile !== air || !below || below.tile === air)
                continue;
            const screen = [(player.screen[0] + (x - player.position[0]) * player.cellSize) / ratio,
                            (player.screen[1] - (y - player.position[1]) * player.cellSize) / ratio];
            return {cell: [x, y], screen};
        }
    return null;
}

// Taps of 100, 300 and 450 ms with a block in hand each place one block. Each comes once the block is ready: one
// newly taken, or just placed, waits its use time, and a tap before that places nothing. A villager who walks into
// the cell takes the tap to talk instead and opens a window: only then is the tap tried again, beside another cell.
async function slowTapsPlaceOnce(game) {
    const {id: dirt} = await game.until("dirt in hand", () => game.probe("give Dirt 20 hand"), {within: 600});
    for (const ms of [100, 300, 450]) {
        for (let tries = 1;; tries++) {
            await game.until("no window open", async () => !(await game.control("CloseButton")), {
                act: async () => {
                    const close = await game.control("CloseButton");
                    if (close)
                        await game.tap(close.x, close.y);
                },
                within: 600,
            });
            const player = await game.until("the block in hand ready", async () => {
                const player = await game.probe("player");
                return player?.useIn === 0 && player;
            });
            const target = await game.until("an empty cell beside the player", () => emptyCellBeside(game),
                                            {within: 600});
            const [x, y] = target.cell;
            const held = await count(game, "Dirt");
            await game.keep(`before a tap of ${ms} ms on the world`);
            const seen = await slowTap(game, target.screen[0], target.screen[1], ms);
            for (let frame = 0; frame < 30; frame++)
                await game.frames();
            await game.keep(`after a tap of ${ms} ms on the world`);
            const placed = (await game.probe(`tile ${x} ${y}`))?.tile === dirt;
            const used = held - await count(game, "Dirt");
            if (used !== (placed ? 1 : 0))
                throw new Failure(`a tap of ${ms} ms at ${target.cell} placed ${used} blocks; ${taken(seen)}`);
            if (placed) {
                say(`a tap of ${ms} ms at ${target.cell} placed one block; ${taken(seen)}`);
                break;
            }
            const talked = await game.control("CloseButton");
            if (!talked || tries === 3)
                throw new Failure(`a tap of ${ms} ms at ${target.cell}, ${target.screen.map(Math.round)} on the ` +
                                  `screen, placed no block${talked ? ` in ${tries} tries, each opening a window` : ""}` +
                                  `; the player stood at ${player.cell}; ${taken(seen)}`);
            say(`a tap of ${ms} ms at ${target.cell} opened a window rather than placing a block: a villager in the ` +
                "cell, who was talked to; the window is closed and the tap tried beside another cell");
        }
    }
    say("taps of 100, 300 and 450 ms on the world, each lifted while the page was busy, placed one block each");
}
