// What the test measures alike in every engine: the time from the page to the menu and frames a second in a world.
import {say} from "./driver.mjs";

// The frames that the game draws in a second of the machine's time, standing in its world: a figure, not a check.
export async function framesASecond(game, seconds = 5) {
    await game.until("the world loaded", async () => (await game.probe("player"))?.loading === false);
    const first = Number(await game.probe("frame")), from = Date.now();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    return (Number(await game.probe("frame")) - first) / ((Date.now() - from) / 1000);
}

// Keeps an engine's figure for one kind of page in run.figures, to be printed side by side at the end.
export function figuresOf(run, engine, page) {
    return (figure) => {
        run.figures ??= [];
        let row = run.figures.find((each) => each.engine === engine && each.page === page);
        if (!row)
            run.figures.push(row = {engine, page});
        Object.assign(row, figure);
    };
}

export function printFigures(run) {
    if (!run.figures?.length)
        return;
    say("engine    page       to the menu  frames a second in a world");
    for (const {engine, page, menu, fps} of run.figures) {
        say(`${engine.padEnd(9)} ${page.padEnd(9)} ${menu === undefined ? "     -" : `${menu.toFixed(1).padStart(6)} s`}` +
            `  ${fps === undefined ? "-" : fps.toFixed(1)}`);
    }
}
