// What the site's assembly wrote into it: the names of the files that the page loads, and the build's identity.
import {readFileSync} from "node:fs";
import path from "node:path";

// The page's script, as the page names it.
export function pageScript(site) {
    return readFileSync(path.join(site, "index.html"), "utf8").match(/src="(page\.\w+\.js)"/)[1];
}

// The files that the page loads itself, by the names that the game knows them by: {name in the site, size}.
export function siteFiles(site) {
    const page = readFileSync(path.join(site, pageScript(site)), "utf8");
    return JSON.parse(page.match(/^const siteFiles = (.*);$/m)[1]);
}

// The identity of the build, as the assembly writes it into the worker.
export function buildOf(worker) {
    return worker.toString().match(/const build = "(\w+)"/)[1];
}

// The names of the worker's caches of this copy of the site, at the scope given.
export function cachePrefix(scope) {
    return `bramblecot ${scope} `;
}
