// Firefox for the browser test: Debian's ESR over WebDriver BiDi, in a screen of Xvfb's, as it finds no GL when
// headless. Its pages are the test's pages (Game); the few calls that the test makes in Chromium's own protocol are
// answered here in BiDi (bidiClient).
import puppeteer from "puppeteer-core";
import {startXvfb} from "./xvfb.mjs";

export async function launchFirefox() {
    const screen = await startXvfb();
    try {
        const browser = await puppeteer.launch({
            browser: "firefox",
            protocol: "webDriverBiDi",
            executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
            headless: false,
            protocolTimeout: 5 * 60_000,
            env: {...process.env, DISPLAY: screen.display},
            extraPrefsFirefox: {
                // With no sound card, an audio context would never start: a stand-in output plays into nothing, as
                // Chromium's does when headless.
                "media.cubeb.force_mock_context": true,
                // Full screen here is the whole of Xvfb's screen, out of the phone's that the test sets, and would
                // leave the game at a size that the test does not know; the page plays on in the window when refused.
                "full-screen-api.enabled": false,
            },
        });
        return {
            browser,
            async close() {
                await browser.close().catch((error) => console.error(`web test: closing Firefox: ${error.message}`));
                await screen.close();
            },
        };
    } catch (error) {
        await screen.close();
        throw error;
    }
}

// Chromium's calls that the test makes, in BiDi.
export function bidiClient(page) {
    const fingers = new Map(); // of each finger down, by its number, where it is
    return {
        async send(method, params) {
            if (method === "Runtime.evaluate")
                return evaluate(page, params.expression);
            if (method === "Input.dispatchTouchEvent")
                return touch(page, fingers, params);
            if (method === "Input.insertText")
                return page.keyboard.type(params.text);
            throw new Error(`${method} is not there in Firefox`);
        },
    };
}

// Puppeteer's own evaluation counts as the player's touch; this one, as that of Chromium's protocol here, does not,
// so that only the test's touches can wake the page's sound.
async function evaluate(page, expression) {
    const script = `(async () => JSON.stringify({value: await (${expression})}))()`;
    // The realm of puppeteer's page, whose own evaluation offers no choice of that.
    const answer = await page.mainFrame().mainRealm().realm.evaluate(script, true, {
        userActivation: false, resultOwnership: "none",
    });
    if (answer.type === "exception")
        return {exceptionDetails: {text: answer.exceptionDetails.text}};
    return {result: {value: JSON.parse(answer.result.value).value}};
}

// A touch event of Chromium's protocol, which lists the fingers down after it, as one pointer of WebDriver's each.
async function touch(page, fingers, {type, touchPoints}) {
    const down = type === "touchCancel" ? [] : touchPoints;
    const after = new Map(down.map(({x, y, id}) => [id, [Math.round(x), Math.round(y)]]));
    const sources = [];
    const source = (id, actions) => sources.push({type: "pointer", id: `finger ${id}`,
                                                  parameters: {pointerType: "touch"}, actions});
    for (const [id] of fingers) {
        if (!after.has(id))
            source(id, [{type: "pointerUp", button: 0}]);
    }
    for (const [id, [x, y]] of after) {
        const was = fingers.get(id);
        if (!was)
            source(id, [{type: "pointerMove", x, y}, {type: "pointerDown", button: 0}]);
        else if (was[0] !== x || was[1] !== y)
            source(id, [{type: "pointerMove", x, y}]);
    }
    fingers.clear();
    for (const [id, point] of after)
        fingers.set(id, point);
    if (!sources.length)
        return;
    // Each source has as many ticks as the longest.
    const ticks = Math.max(...sources.map(({actions}) => actions.length));
    for (const {actions} of sources) {
        while (actions.length < ticks)
            actions.unshift({type: "pause", duration: 0});
    }
    await page.mainFrame().browsingContext.performActions(sources);
}
