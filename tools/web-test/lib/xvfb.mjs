// What the browsers that run in a window share: a screen of Xvfb's for Firefox, which finds no GL when headless, and
// for WebKit's MiniBrowser; a free port; and the end of a process that the test started.
import {spawn} from "node:child_process";
import net from "node:net";

// Ends the process with the signal, and waits until it has ended; nothing when it has ended already.
export async function stopProcess(child, signal = "SIGTERM") {
    if (child.exitCode !== null || child.signalCode !== null)
        return;
    const ended = new Promise((resolve) => child.once("exit", resolve));
    child.kill(signal);
    await ended;
}

export function freePort() {
    return new Promise((resolve, reject) => {
        const probe = net.createServer().once("error", reject);
        probe.listen(0, "127.0.0.1", () => {
            const {port} = probe.address();
            probe.close(() => resolve(port));
        });
    });
}

// A screen of the size in pixels, on a free display, which Xvfb picks itself.
export async function startXvfb({width = 1280, height = 800} = {}) {
    const server = spawn("Xvfb", ["-displayfd", "3", "-screen", "0", `${width}x${height}x24`, "-nolisten", "tcp"],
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
    return {display, close: () => stopProcess(server)};
}
