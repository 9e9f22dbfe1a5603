// A screen of Xvfb's for the browsers that draw WebGL only in a window: Firefox, which finds no GL when headless, and
// WebKit's MiniBrowser. It picks a free display itself.
import {spawn} from "node:child_process";

export async function startXvfb() {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                         {stdio: ["ignore", "ignore", "pipe", "pipe"]});
    const errors = [];
    server.stderr.on("data", (chunk) => errors.push(String(chunk)));
    const display = await new Promise((resolve, reject) => {
        let said = "";
        server.stdio[3].on("data", (chunk) => {
            said += chunk;
            if (said.includes("\n"))
                resolve(`:${said.trim()}`);
        });
        server.once("exit", () => reject(new Error(`Xvfb ended: ${errors.join("")}`)));
        server.once("error", reject);
    });
    return {
        display,
        async close() {
            if (server.exitCode === null && server.signalCode === null) {
                const ended = new Promise((resolve) => server.once("exit", resolve));
                server.kill("SIGTERM");
                await ended;
            }
        },
    };
}
