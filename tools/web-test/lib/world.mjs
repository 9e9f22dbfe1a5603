// A world's own picture, for any case that needs to know that a world is drawn: the menu being drawn says nothing
// of the world's tiles, light and backgrounds.

// The middle of the screen, clear of the controls along its edges: the number of its colours, the share of its
// pixels that differ from the most common one, and the mean colour of each cell of a 16 x 8 grid over it.
export async function worldLook(game) {
    const shot = await game.page.screenshot({encoding: "base64", captureBeyondViewport: false});
    return game.evaluate(async (data) => {
        const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
        const image = await createImageBitmap(new Blob([bytes], {type: "image/png"}));
        const [x, y, width, height] = [image.width / 4, image.height / 5, image.width / 2, image.height * 3 / 5]
            .map(Math.round);
        const canvas = new OffscreenCanvas(width, height);
        // Read on the processor: a canvas of the GPU's would leave its buffers in the browser's GPU process, which the
        // memory bench counts as the game's.
        const context = canvas.getContext("2d", {willReadFrequently: true});
        context.drawImage(image, -x, -y);
        const pixels = context.getImageData(0, 0, width, height).data;
        const columns = 16, rows = 8;
        const grid = Array.from({length: columns * rows}, () => [0, 0, 0, 0]);
        const counts = new Map();
        for (let i = 0; i < pixels.length; i += 4) {
            const colour = (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
            counts.set(colour, (counts.get(colour) ?? 0) + 1);
            const pixel = i / 4;
            const cell = grid[Math.floor(Math.floor(pixel / width) * rows / height) * columns +
                              Math.floor((pixel % width) * columns / width)];
            for (let channel = 0; channel < 3; channel++)
                cell[channel] += pixels[i + channel];
            cell[3]++;
        }
        return {colours: counts.size, varied: 1 - Math.max(...counts.values()) / (pixels.length / 4),
                grid: grid.map(([r, g, b, n]) => [r / n, g / n, b / n])};
    }, shot);
}

// Ground, sky and the player in many colours; not one colour, nor one with a few specks on it.
export function showsAWorld(look) {
    return look.colours >= 64 && look.varied >= 0.25;
}

// The same place: most cells of the grid near in colour, with room for what moves by itself.
export function alike(before, after) {
    const distance = (a, b) => a.reduce((sum, value, channel) => sum + Math.abs(value - b[channel]), 0);
    return before.grid.filter((cell, i) => distance(cell, after.grid[i]) < 48).length / before.grid.length >= 0.75;
}

// Waits until the world is drawn, past its loading screen, and gives what it looks like.
export async function worldDrawn(game, description = "the world drawn") {
    return game.until(description, async () => {
        if ((await game.probe("player"))?.loading !== false)
            return null;
        const look = await worldLook(game);
        return showsAWorld(look) && look;
    });
}

export function describe(look) {
    return `${look.colours} colours, ${(look.varied * 100).toFixed(0)} % off the commonest`;
}

