// What a player does in the game, as steps that the cases are made of: the menu, walking, digging, the backpack,
// typing, the lists of saves, the page's sound and the back gesture. Each waits on the game.
import {Failure, say} from "./driver.mjs";

export async function menuShown(game) {
    await game.until("the menu", async () => (await game.scene()) === "Menu" && (await game.control("PlayButton")));
    // The menu is drawn: a picture of many colours, with the Play button standing out from what is around it.
    const play = await game.control("PlayButton");
    await game.until("the menu's pixels", async () => {
        const whole = await game.pixels();
        const button = await game.pixels([play.x - play.width / 2, play.y - play.height / 2, play.width, play.height]);
        return whole.colours > 300 && whole.varied > 0.2 && button.colours > 20 && button.varied > 0.2;
    });
}

export async function walk(game) {
    const stick = await game.until("the left joystick", () => game.control("MovementJoystick"));
    // The stick takes a finger anywhere in its corner. A finger that lands while the world is still fading in goes
    // nowhere, so it is lifted and put down again until the player walks; then it holds for two seconds of the
    // game's frames.
    const x = stick.x - stick.width / 4, y = stick.y + stick.height / 6;
    let before = null, movedAt = null;
    const push = async () => {
        await game.touch("touchEnd", []);
        before = await game.until("the player in play", () => game.probe("player"));
        await game.touch("touchStart", [[x, y, 1]]);
        await game.frames();
        for (let step = 1; step <= 4; step++) {
            await game.touch("touchMove", [[x + step * 12, y, 1]]);
            await game.frames();
        }
    };
    await game.until("walking for two seconds", async () => {
        const [now, frame] = [await game.probe("player"), await game.frame()];
        if (movedAt === null && now && Math.abs(now.position[0] - before.position[0]) > 1)
            movedAt = frame;
        return movedAt !== null && frame - movedAt >= 120;
    }, {act: async () => movedAt !== null || await push(), frames: 300});
    await game.touch("touchEnd", []);
    const after = await game.probe("player");
    say(`walked from ${before.position.map((v) => v.toFixed(1))} to ${after.position.map((v) => v.toFixed(1))}`);
}

// Until the player and the camera stand still, with the world loaded: three looks alike in a row, each in a later
// frame of the game's than the one before, since on a slow machine several looks fall in one frame. Gives the last
// look.
export async function standingStill(game) {
    let player = null, frame = NaN, alike = 0;
    const looks = [];
    await game.until("the player standing still", async () => {
        const now = await game.frame();
        if (!Number.isFinite(now) || now === frame)
            return false;
        const [last, look] = [player, await game.probe("player")];
        [frame, player] = [now, look];
        const state = look && [look.loading && "loading", !look.grounded && "off the ground",
                               look.inLiquid && "in a liquid", look.onRope && "on a rope"].filter(Boolean);
        looks.push(`${now}: ${look ? `${look.position.map((v) => v.toFixed(3))} on the screen at ` +
                                     `${look.cellScreen.map((v) => v.toFixed(1))}${state.map((s) => `, ${s}`).join("")}`
                                   : "no player"}`);
        looks.splice(0, looks.length - 6);
        const same = last && look && !look.loading &&
                     [0, 1].every((i) => Math.abs(look.position[i] - last.position[i]) < 0.01 &&
                                         Math.abs(look.cellScreen[i] - last.cellScreen[i]) < 0.5);
        alike = same ? alike + 1 : 0;
        return alike >= 3;
    }).catch((error) => {
        // What the last looks saw tells a player pushed about from a camera that never settles.
        if (error instanceof Failure)
            error.message += `\nThe last looks at the player, by the game's frame:\n  ${looks.join("\n  ")}`;
        throw error;
    });
    return player;
}

// The block that the game would dig by a finger on its middle, from where the player stands: once the game takes
// fingers on the world at all, the probe "dig", or {none: true} where nothing in reach is such a block.
async function blockToDig(game) {
    return game.until("the game taking a finger on the world", async () => {
        const target = await game.probe("dig");
        return target?.ready === false ? null : target ?? {none: true};
    });
}

// As blockToDig, where a block is needed: a villager passing by, or a hand that takes its tool a moment after the
// world shows, leaves none for a while, so only none for some hundreds of the game's frames counts.
async function blockToDigNeeded(game) {
    try {
        return await game.until("a block that a finger digs beside the player", async () => {
            const target = await blockToDig(game);
            return target.none ? null : target;
        }, {within: 300});
    } catch (error) {
        if (!(error instanceof Failure))
            throw error;
        return {none: true};
    }
}

// Holds a finger on a block beside or below the player that the game says a finger there digs (the probe "dig"),
// once the player stands still, until the block is gone. Gives the cell; with `needed` false, nothing where the game
// has no such block in reach.
export async function dig(game, {needed = true} = {}) {
    let player = await standingStill(game);
    let target = await (needed ? blockToDigNeeded(game) : blockToDig(game));
    if (target.none) {
        if (!needed)
            return null;
        throw new Failure(`the game has no block that a finger digs beside the player at ${player.cell}`);
    }
    // A finger that lands while the world fades in is lifted and put down again: when, a second of the game's after
    // it landed, the game is not working that block. Where the player has moved since the block was chosen (pushed,
    // fallen, or back at its spawn) or the camera has, the block is chosen again from there. Each block takes
    // target.seconds of the game's time once worked; the wait allows three times that, and ten seconds more.
    const ratio = await game.drawnRatio();
    let finger = null, touchedAt = null, chosen = 1, seen = player.cellScreen;
    const describe = () => `digging the block ${target.tile} at ${target.cell} (${target.seconds.toFixed(2)} s of ` +
                           `work, chosen from the player at ${target.from}${chosen > 1 ? `, block ${chosen}` : ""})`;
    const description = describe();
    await game.until(description, async () => {
        if ((await game.probe(`tile ${target.cell[0]} ${target.cell[1]}`))?.tile === 0)
            return true;
        const frame = await game.frame();
        player = await game.probe("player");
        if (!Number.isFinite(frame) || !player || player.loading)
            return false;
        // A villager who walked onto the block under the finger is talked to instead, and its window pauses the
        // game: the window is closed, and the block chosen again.
        if ((await game.probe("clock"))?.paused) {
            const close = (await game.controls()).filter((control) => control.name === "CloseButton").at(-1);
            if (close) {
                await game.touch("touchEnd", []);
                await game.tap(close.x, close.y);
                say("a window opened under the finger: it was closed, and the block is chosen again");
                [touchedAt, seen] = [null, [Infinity, Infinity]];
                return false;
            }
        }
        const moved = player.cell.some((v, i) => v !== target.from[i]) ||
                      player.cellScreen.some((v, i) => Math.abs(v - seen[i]) >= 0.5);
        if (moved) {
            const again = await game.probe("dig");
            if (again?.cell) {
                const same = again.cell.every((v, i) => v === target.cell[i]) &&
                             again.screen.every((v, i) => Math.abs(v - target.screen[i]) < 1);
                if (!same) {
                    say(`the player moved from ${target.from} to ${player.cell}: the finger goes to ${again.cell}` +
                        ` rather than ${target.cell}`);
                    touchedAt = null;
                    chosen++;
                }
                [target, seen] = [again, player.cellScreen];
            }
        }
        const worked = player.worked;
        const working = worked?.seconds > 0 && worked.cell.every((v, i) => v === target.cell[i]);
        if (touchedAt === null || (!working && frame - touchedAt >= 60)) {
            finger = target.screen.map((v) => v / ratio);
            await game.touch("touchEnd", []);
            await game.frames();
            await game.touch("touchStart", [[...finger, 2]]);
            touchedAt = frame;
        }
        return false;
    }, {within: Math.ceil(target.seconds * 60 * 3) + 600}).catch((error) => {
        if (!(error instanceof Failure))
            throw error;
        const css = (point) => point?.map((v) => (v / ratio).toFixed(1));
        const worked = player?.worked;
        throw new Failure(`${error.message}; ${chosen > 1 ? `last ${describe()}, ` : ""}the finger at ` +
                          `${finger.map((v) => v.toFixed(1))} CSS pixels, the player's cell on the screen at ` +
                          `${css(player?.cellScreen)}, its work ${worked ? `on ${worked.cell} for ` +
                          `${worked.seconds.toFixed(2)} s` : "unknown"}`);
    });
    await game.touch("touchEnd", []);
    say(`dug the block ${target.tile} at ${target.cell}`);
    return target.cell;
}

export async function openAndCloseBackpack(game) {
    await game.press("BackpackButton", () => game.control("BackpackToggle"), "opening the backpack");
    const close = (await game.controls()).filter((control) => control.name === "CloseButton").at(-1);
    if (!close)
        throw new Failure("the backpack has no close button");
    await game.until("closing the backpack", async () => !(await game.control("BackpackToggle")),
                {act: () => game.tap(close.x, close.y)});
}

// Leaves the world for the menu by its pause button, which saves it. Gives how long that took from the tap.
export async function leaveWorld(game) {
    await game.press("OptionsButton", () => game.control("ExitButton"), "pausing");
    const tapped = Date.now();
    await game.press("ExitButton", async () => (await game.scene()) === "Menu", "leaving the world");
    return Date.now() - tapped;
}

// From the menu into a listed world with a listed player. Both must be listed as soon as the menu shows: a save
// that does not read is left out of the list.
export async function enterListed(game, player, world) {
    await menuShown(game);
    const saves = await game.until("the list of saves", () => game.probe("saves"));
    if (!saves.players.includes(player) || !saves.worlds.includes(world))
        throw new Failure(`the menu lists ${JSON.stringify(saves)}, without ${player} or ${world}`);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await tapBanner(game, player, () => game.control("CreateWorldButton"));
    await tapBanner(game, world, async () => (await game.probe("player"))?.name === player);
    const entered = await game.probe("player");
    if (entered.world !== world)
        throw new Failure(`choosing ${world} from ${JSON.stringify(saves.worlds)} entered ${entered.world}`);
    return saves;
}

// A banner of the save lists, whose rows stand from the top down in the order of the probe's list. The banners come
// from a pool, so the order in which the game finds their buttons is not the list's, and a banner just taken from it
// may stand where it stood last until the list is laid out: a row is tapped only once none has moved over a frame.
export async function tapBanner(game, name, done) {
    const rows = async () => {
        const kind = (await game.control("CreateWorldButton")) ? "worlds" : "players";
        const named = kind === "worlds" ? "WorldButton" : "PlayerButton";
        const buttons = (await game.controls()).filter((control) => control.name === named).sort((a, b) => a.y - b.y);
        return {list: (await game.probe("saves"))[kind], buttons};
    };
    const same = (a, b) => a.buttons.length === b.buttons.length &&
                           a.buttons.every((button, i) => button.x === b.buttons[i].x && button.y === b.buttons[i].y);
    await game.until(`choosing ${name}`, done, {
        act: async () => {
            const before = await rows();
            await game.frames();
            const now = await rows();
            const index = now.list.indexOf(name);
            if (index >= 0 && now.buttons[index] && same(before, now))
                await game.tap(now.buttons[index].x, now.buttons[index].y);
        },
    });
}

// The first visit: a player and a world made by touch and typing, walked in, dug in, the backpack opened and closed,
// Anything quieter, sixty decibels under the loudest sample, is taken for silence.
const audible = 1 / 1000;

// Until the meter of the kind of sound hears it, with the page's sound running.
export async function hearSound(game, kind, description) {
    let heard = false, loud = false, last = null;
    await game.until(description, async () => {
        last = await game.listen();
        heard ||= last.peaks[kind] > audible;
        loud ||= last.peaks.all > audible;
        return heard && loud && last.states.length && last.states.every((state) => state === "running");
    }).catch((error) => {
        throw new Failure(`${error.message}: the sound is ${last.states.join(", ")}, ${heard ? "with" : "without"} ` +
                          `${kind}, and ${loud ? "" : "nothing "}heard at its output`);
    });
}

// Browsers keep a page silent until its first touch, and the page makes its sound only then; the first tap makes and
// wakes it, and the menu's music comes out. The music is streamed: the page never holds more than a few seconds of it.
export async function openPlayersHearingSound(game) {
    const {states} = await game.listen();
    if (states.includes("running"))
        throw new Failure("the page's sound runs before any touch, so the test cannot tell what wakes it");
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await hearSound(game, "music", "music on the menu after the first touch");
    const {longestBuffer} = await game.listen();
    if (longestBuffer > 6)
        throw new Failure(`the page decoded ${longestBuffer.toFixed(1)} s of sound at once, rather than streaming it`);
    say(`music on the menu after the first tap, in buffers of at most ${longestBuffer.toFixed(2)} s`);
}

// A tap on the name field brings up the keyboard, whose field the page puts in focus; what is typed there replaces
// the suggested name.
export async function type(game, text) {
    await game.until("the keyboard's field in focus", async () => game.evaluate(
        () => document.activeElement?.tagName === "INPUT"), {act: () => game.tapControl("InputField")});
    await game.client.send("Input.insertText", {text});
    await game.frames();
}

// Seeds the settings, reloads and waits for the menu, until the page has started with them: a settings write of the
// game's own that lands between the seed and the reload (a notice told at the menu, say) writes its old values back.
export async function seedSettingsAndReload(game) {
    await seedUntilHeld(game, "reloads", async () => {
        await seedSettings(game);
        await game.reload();
        await menuShown(game);
    });
}

// No rating window and no first-time tutorial, so that Play leads to the lists of players and worlds.
export async function seedSettings(game) {
    // A write of the game's own soon after the menu shows (a notice told, say) puts its old values back; the seed is
    // written again until it has held over a second of the game's frames.
    await seedUntilHeld(game, "tries", async () => {
        await game.evaluate(() => new Promise((resolve, reject) => {
            const file = "/saves/settings.ini";
            const old = Module.FS.analyzePath(file).exists ? Module.FS.readFile(file, {encoding: "utf8"}) : "";
            Module.FS.writeFile(file, `${old}${old && !old.endsWith("\n") ? "\n" : ""}RateUsVoted=1\nFirstTime=0\n`);
            Module.bramblecotStore.settle((stored) => (stored ? resolve() : reject(new Error("settings not stored"))));
        }));
        const seeded = await game.frame();
        await game.until("a second of frames after the seed", async () => (await game.frame()) >= seeded + 60);
    });
}

// Runs `seed` again, three times at most, until the settings file holds what it wrote.
async function seedUntilHeld(game, tries, seed) {
    for (let tried = 1;; tried++) {
        await seed();
        const kept = await game.evaluate(() => Module.FS.readFile("/saves/settings.ini", {encoding: "utf8"}));
        if (/^FirstTime=0$/m.test(kept))
            return;
        if (tried === 3)
            throw new Failure(`the seeded settings did not hold over ${tried} ${tries}: ${JSON.stringify(kept)}`);
        say("the game wrote its settings over the seeded ones; seeding them again");
    }
}

// The back button or gesture, as the browser's own: a step back through the page's history.
export async function goBack(game) {
    const {currentIndex, entries} = await game.client.send("Page.getNavigationHistory");
    if (currentIndex === 0)
        throw new Failure("the page has no history to go back through");
    await game.client.send("Page.navigateToHistoryEntry", {entryId: entries[currentIndex - 1].id});
}

