// The browser build's start, as a phone's browser would see it: headless Chromium at a
// phone's size, its CPU slowed down (1x, 4x, 6x: a fast, a mid-range and a cheap phone)
// and its network unshaped or shaped to "fast 3G", for a first visit and a later one.
// Per case it prints the bytes that crossed the network, when the last byte the page
// needed arrived (the download's own time), the time to the home screen, the
// longest frame before the home screen and after it, the frames over 33 ms after it,
// the longest task of the page's main thread before the home screen (the game's start
// steps, the loader, the page's own scripts: the page is frozen for each), and the CPU
// the page's renderer used over start-up, 1.5 s on the home screen and 10 s of play (a
// new game, a piece dragged every second or so), as a player's first minute would use it.
//
// usage: node bench/web/page_bench.js [BIN_FOLDER] [--rates 1,4,6] [--networks none,fast3g] [--after SECONDS] [--busy]
// --after: how long the frames after the home screen are watched, 11.5 s (the home
// screen and the play) by default.
// A later visit follows a first one that went on until the page says its sounds are kept
// (Module.soundsKept), so that it finds what the first made; a page without that word
// is visited again at once.
// --busy: a busy machine, as a phone often is: one CPU burner per core this process may
// run on (taskset), started before the first case and stopped after the last.
// RIMEFOLD_BENCH_SERVER: another checkout's web/serve.js, to measure that checkout as it served.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const net = require('net');
const path = require('path');
const {networkPresets, openDriver, sleep} = require('../../web/test/browsers.js');
const serverFile = process.env.RIMEFOLD_BENCH_SERVER || path.join(__dirname, '..', '..', 'web', 'serve.js');
const {serve} = require(path.resolve(serverFile));

const args = process.argv.slice(2);
const option = (name, fallback) => {
    const at = args.indexOf(name);
    return at >= 0 ? args.splice(at, 2)[1] : fallback;
};
const rates = option('--rates', '1,4,6').split(',').map(Number);
const networks = option('--networks', 'none,fast3g').split(',');
const afterSeconds = Number(option('--after', '11.5'));
const homeSeconds = 1.5;
const playSeconds = 10;
const busyAt = args.indexOf('--busy');
const busy = busyAt >= 0 && Boolean(args.splice(busyAt, 1));
const folder = path.resolve(args[0] || path.join(__dirname, '..', '..', 'build', 'web', 'bin'));

// DevTools' "Fast 3G": its throughput (bytes a second) and round trip (ms).
const shapes = {
    none: null,
    fast3g: networkPresets['Fast 3G']
};

// The line between the browser and the server, shaped by a proxy of our own rather than
// by DevTools (whose shaping leaves out the offline worker's own downloads): one link for
// all connections, each byte held for half a round trip and paced to the throughput.
function shapedLine(target, shape) {
    // delivered: when the last byte reached the browser.
    const state = {shape, freeAt: 0, delivered: 0};
    const proxy = net.createServer(client => {
        const upstream = net.connect(target, '127.0.0.1');
        const pipe = (from, to, paced) => {
            let lastAt = 0;
            from.on('data', chunk => {
                if (!state.shape) {
                    to.write(chunk);
                    if (paced) state.delivered = Date.now();
                    return;
                }
                const now = Date.now();
                let at = now + state.shape.latency / 2;
                if (paced) {
                    state.freeAt = Math.max(state.freeAt, now) + (1000 * chunk.length) / state.shape.download;
                    at = Math.max(at, state.freeAt);
                }
                lastAt = at;
                from.pause();
                setTimeout(() => {
                    to.write(chunk);
                    if (paced) state.delivered = Date.now();
                    from.resume();
                }, at - now);
            });
            from.on('end', () => setTimeout(() => to.end(), Math.max(0, lastAt - Date.now()) + 1));
            from.on('error', () => to.destroy());
        };
        pipe(client, upstream, false);
        pipe(upstream, client, true);
    });
    return new Promise(resolve => proxy.listen(0, '127.0.0.1', () => resolve({proxy, state})));
}
const home = 'Screens/HomeScreen/ClassicButton';
const board = 'BoardFrame/Board/Grid';

// The nodes whose paths end with one of `names`, in the page's CSS pixels, by name.
function nodesNamed(page, names) {
    return page.evaluate(names => {
        const scene = JSON.parse(UTF8ToString(Module._rimefold_describe_scene()));
        const ratio = window.innerWidth / scene.width;
        const found = {};
        for (const n of scene.nodes || []) {
            const name = names.find(name => n.path.endsWith(name));
            if (name && !found[name]) found[name] = {x: (n.x + n.w / 2) * ratio, y: (n.y + n.h / 2) * ratio};
        }
        return found;
    }, names);
}

// A finger's path by touch, a frame or so between points.
async function touch(cdp, points) {
    for (let i = 0; i < points.length; ++i) {
        await cdp.send('Input.dispatchTouchEvent', {type: i === 0 ? 'touchStart' : 'touchMove', touchPoints: [points[i]]});
        await sleep(i === 0 ? 80 : 20);
    }
    await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: []});
}

// Seconds of CPU the renderer processes have used since `since` (their totals then).
async function rendererCpu(browserCdp, since = {}) {
    const {processInfo} = await browserCdp.send('SystemInfo.getProcessInfo');
    const now = {};
    let used = 0;
    for (const p of processInfo) {
        if (p.type !== 'renderer') continue;
        now[p.id] = p.cpuTime;
        used += p.cpuTime - (since[p.id] || 0);
    }
    return {now, used};
}

// A new game from the home screen, and a piece from each slot in turn dragged to the board's
// middle (a drop where it fits) until `until` (Date.now()).
async function play(page, cdp, until) {
    const {[home]: classic} = await nodesNamed(page, [home]);
    if (classic) await touch(cdp, [classic]);
    for (let slot = 0; Date.now() < until; slot = (slot + 1) % 3) {
        await sleep(600);
        const piece = `TrayArea/Tray/Slot${slot}/Piece${slot}`;
        const found = await nodesNamed(page, [piece, board]);
        if (!found[piece] || !found[board]) continue;
        const from = found[piece], to = found[board];
        const points = [];
        for (let i = 0; i <= 12; ++i) points.push({x: from.x + (to.x - from.x) * i / 12, y: from.y + (to.y - from.y) * i / 12});
        if (Date.now() + 500 < until) await touch(cdp, points);
    }
}

// The cores this process may run on (its affinity, which the browser it starts inherits).
function allowedCores() {
    const status = fs.readFileSync('/proc/self/status', 'utf8');
    const list = (status.match(/^Cpus_allowed_list:\s*(.+)$/m) || [])[1] || '0';
    return list.split(',').reduce((n, range) => {
        const [from, to = from] = range.split('-').map(Number);
        return n + to - from + 1;
    }, 0);
}

// Busy loops on every allowed core, each ending by itself after `seconds` at the latest.
function startBurners(seconds) {
    const loop = `const end = Date.now() + ${seconds * 1000}; let x = 0; while (Date.now() < end) x += Math.sqrt(x + 1);`;
    const burners = [];
    for (let i = 0; i < allowedCores(); ++i) burners.push(spawn(process.execPath, ['-e', loop], {stdio: 'ignore'}));
    const stop = () => burners.forEach(b => b.kill());
    process.once('exit', stop);
    // An interrupted run stops them too (no 'exit' comes on a signal).
    for (const signal of ['SIGINT', 'SIGTERM']) {
        process.once(signal, () => {
            stop();
            process.exit(1);
        });
    }
    return stop;
}

// Each of the game's own frames, [start, milliseconds]: the page's Module object is given
// the hooks emscripten's main loop calls around every frame as soon as the page makes it.
function recordFrames() {
    window.gameFrames = [];
    window.longTasks = [];
    new PerformanceObserver(list => {
        for (const e of list.getEntries()) window.longTasks.push([e.startTime, e.duration]);
    }).observe({type: 'longtask', buffered: true});
    let module;
    Object.defineProperty(window, 'Module', {
        configurable: true,
        get: () => module,
        set: value => {
            module = value;
            let start = 0;
            module.preMainLoop = () => { start = performance.now(); };
            module.postMainLoop = () => { window.gameFrames.push([start, performance.now() - start]); };
        },
    });
}

// What the server sends, headers included, counted on its sockets.
function countBytes(server) {
    server.bytesSent = 0;
    server.on('connection', socket => {
        const write = socket.write;
        socket.write = function(chunk, ...rest) {
            if (chunk) server.bytesSent += typeof chunk === 'string' ? Buffer.byteLength(chunk) : chunk.length;
            return write.call(this, chunk, ...rest);
        };
    });
}

async function visit(driver, server, line, url, rate) {
    const page = await driver.browser.newPage();
    for (const old of await driver.browser.pages())
        if (old !== page) await old.close();
    await page.setViewport({width: 390, height: 844, deviceScaleFactor: 1, isMobile: true, hasTouch: true});
    await page.emulateCPUThrottling(rate > 1 ? rate : null);
    await page.evaluateOnNewDocument(recordFrames);
    page.on('pageerror', e => console.error('page error: ' + e.message));
    page.on('console', m => process.env.BENCH_DEBUG && console.error(m.text()));
    const cdp = await page.createCDPSession();
    const browserCdp = await driver.browser.target().createCDPSession();
    const cpuBefore = (await rendererCpu(browserCdp)).now;
    const sentBefore = server.bytesSent;
    const navigated = Date.now();
    line.state.delivered = navigated;
    await page.goto(url, {waitUntil: 'domcontentloaded', timeout: 180000});
    // The home screen's button, looked for ten times a second.
    const homeAt = await page.waitForFunction(name => {
        if (!window.Module || !Module.startedAt) return false;
        const scene = JSON.parse(UTF8ToString(Module._rimefold_describe_scene()));
        return (scene.nodes || []).some(n => n.path.endsWith(name)) && performance.now();
    }, {polling: 100, timeout: 180000}, home);
    const homeTime = await homeAt.jsonValue();
    // What the page needed to show the home screen: the offline worker's own fetches come later.
    const download = line.state.delivered - navigated;
    const homeAtNow = Date.now();
    // The sound device's output from now on: when the home screen's music is first heard.
    await page.evaluate(() => {
        window.musicHeardAt = null;
        const watch = () => {
            const node = window.Module && Module.SDL2 && Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
            if (!node || !node.onaudioprocess) return setTimeout(watch, 10);
            const mix = node.onaudioprocess;
            node.onaudioprocess = e => {
                mix(e);
                if (window.musicHeardAt === null && e.outputBuffer.getChannelData(0).some(s => Math.abs(s) > 0.005))
                    window.musicHeardAt = performance.now();
            };
        };
        watch();
    });
    await sleep(homeSeconds * 1000);
    await play(page, cdp, homeAtNow + (homeSeconds + playSeconds) * 1000);
    const cpu = (await rendererCpu(browserCdp, cpuBefore)).used;
    await sleep(Math.max(0, homeAtNow + afterSeconds * 1000 - Date.now()));
    // The offline worker's own downloads belong to this visit too.
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(r => Boolean(r.active)), {timeout: 180000})
        .catch(() => {});
    await sleep(500);
    const frames = await page.evaluate(() => window.gameFrames);
    const musicAt = await page.evaluate(() => window.musicHeardAt);
    // What a later visit is to find: the sounds this one made, once kept.
    let keptAfter = null;
    if (await page.evaluate(() => 'soundsKept' in Module)) {
        await page.waitForFunction(() => Module.soundsKept, {polling: 500, timeout: 300000});
        keptAfter = (Date.now() - navigated) / 1000;
    }
    const tasks = await page.evaluate(() => window.longTasks);
    const longest = list => Math.max(0, ...list.map(([, ms]) => ms));
    const before = frames.filter(([start]) => start < homeTime);
    const after = frames.filter(([start]) => start >= homeTime && start < homeTime + afterSeconds * 1000);
    return {
        bytes: server.bytesSent - sentBefore,
        home: homeTime,
        download,
        longestBefore: longest(before),
        // Long tasks are those over 50 ms; shorter ones count as none.
        longestTaskBefore: longest(tasks.filter(([start]) => start < homeTime)),
        longestAfter: longest(after),
        over33: after.filter(([, ms]) => ms > 33).length,
        framesAfter: after.length,
        musicAfterHome: musicAt === null ? null : (musicAt - homeTime) / 1000,
        cpu,
        keptAfter,
    };
}

async function main() {
    const server = await serve(folder);
    countBytes(server);
    const line = await shapedLine(server.address().port, null);
    const url = `http://127.0.0.1:${line.proxy.address().port}/`;
    console.log(`page ${folder}${busy ? ', busy machine' : ''}`);
    // At most an hour of burning, however the run ends.
    const stopBurners = busy ? startBurners(3600) : () => {};
    console.log(
        'cpu  network  visit   network bytes   download (ms)   home (ms)   longest frame before / after (ms)   frames over 33 ms after   renderer CPU (s)   music heard (s after home)   sounds kept at (s)   longest task before (ms)');
    for (const rate of rates) {
        for (const network of networks) {
            // A new profile per case: the first visit finds nothing kept.
            line.state.shape = shapes[network];
            const driver = await openDriver('chromium', {width: 390, height: 844, scale: 1});
            try {
                for (const which of ['first', 'later']) {
                    const r = await visit(driver, server, line, url, rate);
                    console.log(
                        `${String(rate).padStart(2)}x  ${network.padEnd(7)}  ${which.padEnd(6)}  ${
                            String(r.bytes).padStart(14)}  ${String(r.download).padStart(13)}  ` +
                        `${r.home.toFixed(0).padStart(10)}  ${r.longestBefore.toFixed(0).padStart(17)} / ${
                            r.longestAfter.toFixed(0).padEnd(15)}  ` +
                        `${`${r.over33} of ${r.framesAfter}`.padEnd(24)}  ${r.cpu.toFixed(3).padStart(16)}   ${
                            (r.musicAfterHome === null ? 'never' : r.musicAfterHome.toFixed(2)).padStart(26)}   ${
                            (r.keptAfter === null ? '-' : r.keptAfter.toFixed(1)).padEnd(18)}  ${r.longestTaskBefore.toFixed(0).padStart(8)}`);
                }
            } finally {
                await driver.close();
            }
        }
    }
    stopBurners();
    line.proxy.close();
    server.close();
}

main().catch(error => {
    console.error(error);
    process.exit(1);
});
