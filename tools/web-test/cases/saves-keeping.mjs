// Whether the browser keeps the saves for good: where it will not promise to, the game says once how to keep them and
// its settings say that they may be cleared; where it does, neither shows.
import {Failure, say} from "../lib/driver.mjs";
import {menuShown} from "../lib/steps.mjs";
import {newContext} from "./saves-refused.mjs";
import {openWith} from "./saves-store.mjs";

// Before the page's own scripts: the browser's answer to the page's asking it to keep the site's data, and the
// language that it speaks.
function browserThat(promises, language) {
    navigator.storage.persisted = async () => promises;
    navigator.storage.persist = async () => promises;
    Object.defineProperty(Navigator.prototype, "language", {get: () => language});
    Object.defineProperty(Navigator.prototype, "languages", {get: () => [language]});
}

// What the game says as it first starts, in the language's words: the start of the notice's text and of the line.
const languages = {
    "en-GB": {notice: "This browser may delete your saves", line: "This browser may delete your saves"},
    "fr-FR": {notice: "Ce navigateur peut effacer vos sauvegardes", line: "Ce navigateur peut effacer vos sauvegardes"},
};

async function keepingNotice(game) {
    const last = await game.probe("notice");
    return last && Object.values(languages).some(({notice}) => last.text.startsWith(notice)) ? last : null;
}

// Some frames of the menu, in which a notice would have shown.
async function menuFor(game, frames) {
    const from = await game.frame();
    await game.until(`${frames} frames of the menu`, async () => (await game.frame()) >= from + frames);
}

async function openSettings(game) {
    await game.press("OptionsButton", () => game.control("CreditsButton"), "opening the settings");
}

async function refused(browser, url, language, words) {
    const context = await newContext(browser);
    let game = await openWith(context, url, browserThat, false, language);
    await menuShown(game);
    const notice = await game.until("the notice that the saves may be cleared", async () => {
        const last = await keepingNotice(game);
        return last?.shown && last;
    });
    if (!notice.text.startsWith(words.notice))
        throw new Failure(`in ${language}, the notice says "${notice.text}"`);
    await game.keep(`in ${language}, telling that the saves may be cleared`);
    await menuFor(game, 900); // the notice has gone
    await openSettings(game);
    const line = await game.until("the settings' line on keeping the saves", () => game.probe("keeping"));
    if (!line.text.startsWith(words.line))
        throw new Failure(`in ${language}, the settings say "${line.text}"`);
    await game.keep(`in ${language}, the settings saying that the saves may be cleared`);
    say(`in ${language}, the game said "${notice.heading}: ${notice.text}", and the settings "${line.text}"`);

    await game.reload();
    await menuShown(game);
    await menuFor(game, 300);
    if (await keepingNotice(game))
        throw new Failure(`in ${language}, the notice that the saves may be cleared showed again`);
    await context.close();
}

async function granted(browser, url) {
    const context = await newContext(browser);
    const game = await openWith(context, url, browserThat, true, "en-GB");
    await menuShown(game);
    await menuFor(game, 300);
    if (await keepingNotice(game))
        throw new Failure("where the browser keeps the saves for good, the game said they may be cleared");
    await openSettings(game);
    await menuFor(game, 30);
    if (await game.probe("keeping"))
        throw new Failure("where the browser keeps the saves for good, the settings say they may be cleared");
    await game.keep("the settings where the saves are kept for good");
    await context.close();
    say("where the browser keeps the saves for good, neither the notice nor the settings' line showed");
}

export async function savesKeeping(run) {
    for (const [language, words] of Object.entries(languages))
        await refused(run.browser, run.plain.address_, language, words);
    await granted(run.browser, run.plain.address_);
}
