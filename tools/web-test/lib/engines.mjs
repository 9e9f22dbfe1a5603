// What the test measures alike in every engine: the time from the page to the menu and frames a second in a world;
// and what it checks alike, the drawing buffer.
import {Failure, say} from "./driver.mjs";

// The drawing buffer is the canvas's measured size times the page's drawn pixels to a CSS pixel, rounded: as the page
// lays it out, and at sizes with a fraction of a CSS pixel, which engines round differently.
export async function drawingBufferFits(game) {
    const buffer = () => game.evaluate(() => {
        const canvas = document.getElementById("canvas");
        const {width, height} = canvas.getBoundingClientRect();
        const ratio = window.Module?.drawnPixelRatio?.() ?? devicePixelRatio;
        return {width: canvas.width, height: canvas.height, css: [width, height], ratio,
                wanted: [Math.round(width * ratio), Math.round(height * ratio)]};
    });
    const fits = (now) => now.width === now.wanted[0] && now.height === now.wanted[1] && now;
    const sizes = [];
    for (const width of ["", "843.98px", "700.33px"]) {
        await game.evaluate((css) => { document.getElementById("canvas").style.width = css; }, width);
        let last = null;
        const now = await game.until(`a drawing buffer of the canvas's size${width ? ` at ${width}` : ""}`,
                                     async () => fits(last = await buffer()), {within: 120}).catch((error) => {
            throw new Failure(`${error.message}: it is ${last.width} x ${last.height} for ${last.css.join(" x ")} ` +
                              `CSS px at a ratio of ${last.ratio}`);
        });
        sizes.push(`${now.width} x ${now.height} for ${now.css.map((v) => v.toFixed(2)).join(" x ")} CSS px`);
    }
    await game.evaluate(() => { document.getElementById("canvas").style.width = ""; });
    say(`the drawing buffer is the canvas's measured size at a ratio of ${(await buffer()).ratio}, rounded: ` +
        sizes.join(", "));
}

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
