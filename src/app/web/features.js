// What the page and its service worker both ask of the browser.
"use strict";

// The game's exceptions come in two forms of WebAssembly's instructions: the first form (try), which every browser
// with the vectors has and which browsers mean to drop, and the second (try_table with exnref), which came in 2024
// and 2025 (Firefox 131, Chrome 137, Safari 18.4). This is the least module that catches in the second form.
function hasExceptionRefs() {
    const module = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0, 10, 15, 1, 13, 0, 2, 105, 31, 64, 1, 3,
                    0, 11, 0, 11, 10, 11];
    try {
        return WebAssembly.validate(new Uint8Array(module));
    } catch {
        return false;
    }
}
