// A world in a phone's hand, by touch alone: the density that the page reads, the view that it chooses, two fingers
// that zoom it and open the map, a phone turned and turned back, and a notched screen whose corners no control
// takes. On the first visit's player and world, in a page of its own.
import {Failure, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {enterListed, openAndCloseBackpack} from "../lib/steps.mjs";
import {worldDrawn} from "../lib/world.mjs";

// The camera's own table (CameraController::InitialSize): half the view's height in tiles for a density, the widest
// view below 300 dpi. The view then narrows to the next whole number of drawn pixels for each of a tile's thirty.
const viewByDensity = [[300, null], [400, 18], [500, 15], [Infinity, 13]];
const pixelsPerTile = 30;

function expectedCellSize(dpi, height) {
    const size = viewByDensity.find(([below]) => dpi < below)[1];
    return size === null ? pixelsPerTile : pixelsPerTile * Math.ceil(height / (2 * pixelsPerTile * size) - 0.001);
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
        await notchedScreen(game);
    } finally {
        await game.close();
    }
}

async function densityAndView(game) {
    const screen = await game.until("the screen's figures", () => game.probe("screen"));
    const dpi = phone.deviceScaleFactor * 160;
    if (screen.dpi !== dpi)
        throw new Failure(`the game reads the phone's density as ${screen.dpi} dpi rather than ${dpi}`);
    const expected = expectedCellSize(dpi, screen.size[1]);
    const {cellSize} = await game.probe("player");
    if (Math.abs(cellSize - expected) > 0.5)
        throw new Failure(`a block is drawn ${cellSize} pixels across at ${dpi} dpi rather than ${expected}`);
    say(`the game reads ${dpi} dpi and draws a block ${cellSize} pixels (${cellSize / phone.deviceScaleFactor} CSS) ` +
        "across");
    await tapsChooseNoZoom(game, dpi);
}

// Taps that open and close the backpack zoom nothing, so the density still chooses the view when the phone is turned
// upright: a block at the table's size for the upright screen's height, and at the first size again on its side.
async function tapsChooseNoZoom(game, dpi) {
    await openAndCloseBackpack(game);
    await turnUprightAndBack(game, (screen) => expectedCellSize(dpi, screen.height * screen.deviceScaleFactor));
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
            return seen.screen?.[0] === screen.width * screen.deviceScaleFactor && seen.cellSize === expected;
        }, {within: 600}).catch((error) => {
            throw new Failure(`${error.message}; it drew ${JSON.stringify(seen)}`);
        });
    }
}

// The insets as the browser's own: the page reads them through CSS, from env(safe-area-inset-*).
async function notchedScreen(game) {
    await game.client.send("Emulation.setSafeAreaInsetsOverride", {insets: {top: 0, right: 0, ...notch}});
    const ratio = phone.deviceScaleFactor;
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
