// The menu, a new world's first frame, a world by day, at dusk and by night, the inventory and
// the map, on a phone on its side and upright and at 1280 x 720, for looking at.
import {mkdirSync} from "node:fs";
import path from "node:path";
import {desktop, phone, say} from "../lib/driver.mjs";
import {Game} from "../lib/game.mjs";
import {enterListed, leaveWorld, menuShown, seedSettingsAndReload, tapBanner, type} from "../lib/steps.mjs";

const upright = {...phone, width: phone.height, height: phone.width};
const times = {day: 6000, dusk: 12000, night: 18000};

export async function screenshots(browser, url, shotsAt) {
    mkdirSync(shotsAt, {recursive: true});
    const context = await browser.createBrowserContext();
    const game = await Game.open(context, url, phone);
    await menuShown(game);
    await seedSettingsAndReload(game);
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await game.press("CreateCharacterButton", () => game.control("InputField"), "making a player");
    await type(game, "Tamsin Thorn");
    await game.press("EnterButton", () => game.control("CreateWorldButton"), "naming the player");
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, "Hollowmere");
    await game.press("EnterButton", async () => (await game.scene()) === "Game", "naming the world");
    await leaveWorld(game);

    const small = [];
    for (const [label, screen] of [["phone", phone], ["phone-upright", upright], ["1280x720", desktop]]) {
        await game.emulate(screen);
        await game.page.reload({waitUntil: "load"});
        await menuShown(game);
        await shoot(game, shotsAt, `${label}-menu`, small);
        if (screen.mobile)
            await newWorld(game, shotsAt, label, small);
        for (const time of ["day", "dusk", "night"]) {
            await setTime(game, times[time]);
            await enterListed(game, "Tamsin Thorn", "Hollowmere");
            await game.until("the world drawn", async () => (await game.probe("player"))?.loading === false &&
                        (await game.pixels()).colours > 300);
            await shoot(game, shotsAt, `${label}-${time}`, small);
            if (time === "day") {
                await game.press("BackpackButton", () => game.control("BackpackToggle"), "opening the backpack");
                await shoot(game, shotsAt, `${label}-inventory`, small);
                const close = (await game.controls()).filter((control) => control.name === "CloseButton").at(-1);
                await game.until("closing the backpack", async () => !(await game.control("BackpackToggle")),
                            {act: () => game.tap(close.x, close.y)});
                await game.press("OptionsButton", () => game.control("MapButton"), "pausing");
                await game.press("MapButton", async () => !(await game.control("MapButton")), "opening the map");
                await shoot(game, shotsAt, `${label}-map`, small);
                await game.page.reload({waitUntil: "load"});
                await menuShown(game);
            } else {
                await leaveWorld(game);
            }
        }
    }
    for (const line of small)
        say(line);
    await context.close();
}

// A new world for the listed player, taken in its first frame past the loading screen.
async function newWorld(game, shotsAt, label, notes) {
    await game.press("PlayButton", () => game.control("CreateCharacterButton"), "opening the players");
    await tapBanner(game, "Tamsin Thorn", () => game.control("CreateWorldButton"));
    await game.press("CreateWorldButton", () => game.control("InputField"), "making a world");
    await type(game, `Fresh ${label}`);
    await game.tapControl("EnterButton");
    await game.until("the new world's first frame", async () => (await game.probe("player"))?.loading === false,
                     {act: async () => (await game.control("EnterButton")) && game.tapControl("EnterButton")});
    await shoot(game, shotsAt, `${label}-new-world`, notes, false);
    await leaveWorld(game);
}

// Sets the clock of every saved world to that tick of its day. The clock follows the world's name in its file.
async function setTime(game, tickOfDay) {
    await game.evaluate((tickOfDay) => new Promise((resolve, reject) => {
        const root = "/saves/save/bramblecot/WorldData";
        for (const folder of Module.FS.readdir(root).filter((name) => name.startsWith("$"))) {
            const file = `${root}/${folder}/WorldData`;
            const bytes = Module.FS.readFile(file);
            const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
            const at = 1 + 4 + 1 + 4 + 4 + view.getInt32(10) + 1 + 8;
            const clock = view.getBigInt64(at);
            view.setBigInt64(at, clock - clock % 24000n + BigInt(tickOfDay));
            Module.FS.writeFile(file, bytes);
        }
        Module.bramblecotStore.settle((stored) => (stored ? resolve() : reject(new Error("settings not stored"))));
    }), tickOfDay);
}

// A screenshot, with a line for each kind of control smaller than a finger (44 CSS pixels) or past the screen's
// edge: its name, how many of it there are, and the smallest.
async function shoot(game, shotsAt, name, notes, settle = true) {
    if (settle)
        await game.frames();
    await game.page.screenshot({path: path.join(shotsAt, `${name}.png`)});
    const small = new Map(), outside = new Set();
    for (const control of await game.controls()) {
        const left = control.x - control.width / 2, top = control.y - control.height / 2;
        if (Math.min(control.width, control.height) < 44) {
            const [count, least] = small.get(control.name) ?? [0, Infinity];
            small.set(control.name, [count + 1, Math.min(least, control.width, control.height)]);
        }
        if (left < -1 || top < -1 || left + control.width > game.screen.width + 1 ||
            top + control.height > game.screen.height + 1)
            outside.add(control.name);
    }
    for (const [control, [count, least]] of small)
        notes.push(`${name}: ${count} x ${control}, ${least.toFixed(0)} CSS pixels across`);
    for (const control of outside)
        notes.push(`${name}: ${control} reaches past the screen`);
    say(`took ${name}.png`);
}
