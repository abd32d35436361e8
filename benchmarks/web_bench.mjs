// The browser build's speed and size, in headless Chromium on this machine (medians of a few
// runs), beside the desktop's where there is one:
//   node benchmarks/web_bench.mjs [--runs N]     (after bash scripts/web.sh build; the desktop
//   figures need build/quillmoor)
// - from navigation to the first frame of the lobby: a first visit over loopback, and a start
//   from the home screen on a phone (844 x 390, device pixel ratio 3) with the site in the
//   service worker's cache and no network;
// - game seconds per wall second of a whole Gin match through the driver;
// - the CPU a resting tab uses at a Gin table (main thread and workers, from the browser's own
//   task accounting) and the frames it draws meanwhile;
// - the site's transfer size: gzip of the .wasm, the JavaScript and the packed data.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  DesktopDriver, desktopBuilt, launchBrowser, openGinTable, openPage, PageDriver, playGinMatch,
  serveSite, SITE, untilLobby,
} from '../tests/web/support.mjs';

const runsAt = process.argv.indexOf('--runs');
const RUNS = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function firstLobbyFrame(browser, url) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const page = await openPage(context, url, 'seed=1');
    await page.waitForFunction(() => 'Dashboard' in window.quillmoor.frames.firstShown, null,
                               { timeout: 30000 });
    return page.evaluate(() => window.quillmoor.frames.firstShown.Dashboard);
  } finally {
    await context.close();
  }
}

// A phone that has visited once: each start is a new page with the network off.
async function firstLobbyFrameOffline(browser, url, runs) {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 },
                                             deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  try {
    const visit = await openPage(context, url, 'seed=1', { width: 844, height: 390 });
    await visit.evaluate(() => navigator.serviceWorker.ready);
    await visit.waitForFunction(() => navigator.serviceWorker.controller);
    await visit.close();
    await context.setOffline(true);
    const times = [];
    for (let i = 0; i < runs; i++) {
      const page = await openPage(context, url, 'seed=1', { width: 844, height: 390 });
      await page.waitForFunction(() => 'Dashboard' in window.quillmoor.frames.firstShown, null,
                                 { timeout: 30000 });
      times.push(await page.evaluate(() => window.quillmoor.frames.firstShown.Dashboard));
      await page.close();
    }
    return times;
  } finally {
    await context.close();
  }
}

async function ginMatchPace(app) {
  await untilLobby(app);
  await openGinTable(app, 'ginrummy', 2);
  const begin = (await app.ok('wait', { seconds: 0 })).time;
  const started = performance.now();
  await playGinMatch(app);
  const wall = (performance.now() - started) / 1000;
  const game = (await app.ok('wait', { seconds: 0 })).time - begin;
  return game / wall;
}

async function webGinPace(browser, url, seed) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    return await ginMatchPace(new PageDriver(await openPage(context, url, `drive=1&seed=${seed}`)));
  } finally {
    await context.close();
  }
}

async function desktopGinPace(seed) {
  const app = new DesktopDriver(seed);
  try {
    return await ginMatchPace(app);
  } finally {
    app.close();
  }
}

// A Gin table reached by real clicks, then left alone for `seconds`.
async function restingTable(browser, url, seconds = 5) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  try {
    const page = await openPage(context, url, 'seed=3');
    const ask = async (op, fields) => JSON.parse(await page.evaluate(
        (line) => window.quillmoor.drive(line), JSON.stringify({ op, ...fields })));
    const click = async (address) => {
      const found = await ask('find', address);
      await page.mouse.click(found.position[0], found.position[1]);
    };
    await page.waitForFunction(() => 'Dashboard' in window.quillmoor.frames.firstShown);
    await page.waitForTimeout(1000);
    await click({ command: 'ginrummy' });
    await page.waitForTimeout(800);
    await click({ command: '2' });
    await click({ command: 'play' });
    await page.waitForFunction(() => 'GinPlaying' in window.quillmoor.frames.firstShown);
    await page.waitForTimeout(8000);  // the deal and the opening hints
    const session = await context.newCDPSession(page);
    await session.send('Performance.enable');
    const metric = async () => Object.fromEntries(
        (await session.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
    const drawnBefore = await page.evaluate(() => window.quillmoor.frames.drawn);
    const before = await metric();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = await metric();
    const drawnAfter = await page.evaluate(() => window.quillmoor.frames.drawn);
    return {
      taskMsPerSecond: (after.TaskDuration - before.TaskDuration) * 1000 / seconds,
      scriptMsPerSecond: (after.ScriptDuration - before.ScriptDuration) * 1000 / seconds,
      framesDrawn: drawnAfter - drawnBefore,
    };
  } finally {
    await context.close();
  }
}

function transferSize() {
  const sizes = {};
  for (const name of fs.readdirSync(SITE)) {
    if (!/\.(wasm|js|data|html)$/.test(name)) continue;
    const bytes = fs.readFileSync(path.join(SITE, name));
    sizes[name] = { bytes: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
  }
  const total = Object.values(sizes).reduce((sum, s) => sum + s.gzip, 0);
  return { files: sizes, gzipTotal: total };
}

const site = await serveSite();
const browser = await launchBrowser();
try {
  const report = { runs: RUNS, transfer: transferSize() };
  const lobby = [];
  for (let i = 0; i < RUNS; i++) lobby.push(await firstLobbyFrame(browser, site.url));
  report.firstLobbyFrameMs = { median: median(lobby), all: lobby.map(Math.round) };
  const offline = await firstLobbyFrameOffline(browser, site.url, RUNS);
  report.phoneFirstLobbyFrameCachedOfflineMs = { median: median(offline), all: offline.map(Math.round) };
  const pace = [];
  for (let i = 0; i < Math.min(RUNS, 3); i++) pace.push(await webGinPace(browser, site.url, 11 + i));
  report.webGinGameSecondsPerWallSecond = { median: median(pace), all: pace.map(Math.round) };
  if (desktopBuilt()) {
    const desk = [];
    for (let i = 0; i < Math.min(RUNS, 3); i++) desk.push(await desktopGinPace(11 + i));
    report.desktopGinGameSecondsPerWallSecond = { median: median(desk), all: desk.map(Math.round) };
  }
  report.restingGinTable = await restingTable(browser, site.url);
  console.log(JSON.stringify(report, null, 2));
} finally {
  await browser.close();
  site.close();
}
