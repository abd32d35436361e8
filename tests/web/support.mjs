// What the browser tests share: the site served on loopback, headless Chromium from PATH driven
// by playwright-core, the page's driver, the desktop's headless driver for comparisons, and a
// Gin and a Hazari player that go through either.
import { spawn, execFileSync } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const SITE = process.env.QM_WEB_SITE || path.join(ROOT, 'build-web/site');
export const DESKTOP = process.env.QM_BINARY || path.join(ROOT, 'build/quillmoor');
export const SHOTS = process.env.QM_SHOTS || os.tmpdir();

function findOnPath(name) {
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, name);
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return null;
}

// Chromium as the machine has it (a setting wins), never a downloaded one. Its background
// services would reach for the network; they are off.
export async function launchBrowser() {
  const executablePath = process.env.QM_CHROMIUM || findOnPath('chromium') ||
    findOnPath('chromium-browser');
  if (!executablePath) throw new Error('no chromium on PATH (set QM_CHROMIUM)');
  return chromium.launch({
    executablePath,
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
}

async function freePort() {
  const server = net.createServer().listen(0, '127.0.0.1');
  await once(server, 'listening');
  const { port } = server.address();
  server.close();
  return port;
}

// The site through the project's own server (which sets the isolation headers threads need).
export async function serveSite(site = SITE) {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`no site in ${site}: run bash scripts/web.sh build`);
  }
  const port = await freePort();
  const server = spawn('python3', [path.join(ROOT, 'scripts/web_serve.py'), site, '--port',
                                   String(port)], { stdio: ['ignore', 'pipe', 'inherit'] });
  const [line] = await once(readline.createInterface({ input: server.stdout }), 'line');
  if (!line.includes(String(port))) throw new Error('the site server did not start: ' + line);
  return { url: `http://127.0.0.1:${port}/`, close: () => server.kill() };
}

// A page of the site; `query` as in index.html?drive=1&seed=7. Page errors fail the test.
export async function openPage(context, baseUrl, query = '', viewport = { width: 1280, height: 720 }) {
  const page = await context.newPage({ viewport });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error));
  page.on('console', (message) => {
    if (message.type() === 'error') errors.push(new Error(message.text()));
  });
  page.errors = errors;
  await page.goto(baseUrl + 'index.html' + (query ? '?' + query : ''));
  await page.evaluate(() => window.quillmoor.ready);
  return page;
}

// The page's driver, as the desktop's: send() answers, ok() insists.
export class PageDriver {
  constructor(page) {
    this.page = page;
  }
  async send(op, fields = {}) {
    const line = JSON.stringify({ op, ...fields });
    return JSON.parse(await this.page.evaluate((text) => window.quillmoor.drive(text), line));
  }
  async ok(op, fields = {}) {
    const answer = await this.send(op, fields);
    if (!answer.ok) throw new Error(`${op} ${JSON.stringify(fields)} failed: ${JSON.stringify(answer)}`);
    return answer;
  }
  async state(sections) {
    return (await this.ok('state', sections ? { sections } : {})).state;
  }
  // Puts the frame the commands left on the canvas.
  async shown() {
    await this.page.evaluate(() => window.quillmoor.show());
  }
}

// The desktop's headless driver on its own data folder, for the same moments.
export class DesktopDriver {
  constructor(seed) {
    this.dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-desktop-'));
    this.process = spawn(DESKTOP, ['--headless', '--drive', '--seed', String(seed), '--data-dir',
                                   this.dataDir], { stdio: ['pipe', 'pipe', 'inherit'] });
    this.lines = readline.createInterface({ input: this.process.stdout })[Symbol.asyncIterator]();
  }
  async send(op, fields = {}) {
    this.process.stdin.write(JSON.stringify({ op, ...fields }) + '\n');
    const { value, done } = await this.lines.next();
    if (done) throw new Error('the desktop app ended');
    return JSON.parse(value);
  }
  ok = PageDriver.prototype.ok;
  state = PageDriver.prototype.state;
  close() {
    this.process.stdin.end();
    fs.rmSync(this.dataDir, { recursive: true, force: true });
  }
}

export async function untilLobby(app) {
  await app.ok('until', { state: 'dashboard.userChip', timeout: 20 });
  await app.ok('wait', { seconds: 0.5 });
}

export async function pressAndLoad(app, scene, address) {
  const loads = (await app.state(['sceneLoad'])).sceneLoad.count;
  await app.ok('press', address);
  await app.ok('until', { state: 'sceneLoad', equals: { count: loads + 1, name: scene }, timeout: 30 });
}

// From the lobby to a Gin table of `players` seats at the lowest stakes, dealt and waiting.
export async function openGinTable(app, variant = 'ginrummy', players = 2) {
  await app.ok('press', { command: 'ginrummy' });
  await app.ok('wait', { seconds: 0.5 });
  await app.ok('press', { command: variant });
  await app.ok('press', { command: String(players) });
  await pressAndLoad(app, 'GinPlaying', { command: 'play' });
  await app.ok('until', { state: 'table.COUNT', equals: 1, timeout: 30 });
}

async function bestSort(app) {
  const seen = [];
  for (let i = 0; i < 2; i++) {
    await app.ok('press', { command: 'sort' });
    await app.ok('wait', { seconds: 1.3 });
    seen.push((await app.state(['table'])).table.userdeadwood);
  }
  if (seen[1] > seen[0]) {
    await app.ok('press', { command: 'sort' });
    await app.ok('wait', { seconds: 1.3 });
  }
}

async function ginMove(app, table) {
  const buttons = table.buttons;
  if (buttons.gin) return app.ok('press', { command: 'gin' });
  if (buttons.knock) return app.ok('press', { command: 'knock' });
  if (buttons.pass) return app.ok('press', { command: 'pass' });
  if (!table.cardTaken) {
    await app.ok('press', { command: 'deck' });
    await app.ok('wait', { seconds: 1.3 });
    return bestSort(app);
  }
  await app.ok('press', { card: table._tmp_card });
  await app.ok('press', { card: table._tmp_card });
  return app.ok('wait', { seconds: 1.3 });
}

// Plays the Gin match at the table to its result screen; returns the state there.
export async function playGinMatch(app, steps = 3000) {
  for (let i = 0; i < steps; i++) {
    const state = await app.state();
    if (state.result) {
      await app.ok('wait', { seconds: 0.6 });
      return app.state();
    }
    if (state.settlement) {
      if (state.settlement.nextRound) await app.ok('press', { command: 'nextround' });
      // The match's last settlement waits for its Continue before the result.
      if (state.settlement.continue) await app.ok('press', { command: 'continue' });
      await app.ok('wait', { seconds: 0.5 });
      continue;
    }
    const table = state.table;
    const alert = table && table.alert;
    if (alert && alert.buttons.includes(3)) {
      await app.ok('until', { command: 'continue', timeout: 2 });
      await app.ok('wait', { seconds: 0.6 });
      await app.ok('press', { command: 'continue' });
      await app.ok('wait', { seconds: 0.6 });
    } else if (table && table.userTurn && table.inputEnabled && !table.isDistributing) {
      await ginMove(app, table);
    } else {
      await app.ok('wait', { seconds: 0.25 });
    }
  }
  throw new Error('the Gin match did not end');
}

// A PNG as the browser decodes it, compared pixel by pixel in a blank page of `context`.
export async function countDifferentPixels(context, pngA, pngB) {
  const page = await context.newPage();
  try {
    return await page.evaluate(async ([a, b]) => {
      const decode = async (base64) => {
        const blob = await (await fetch('data:image/png;base64,' + base64)).blob();
        const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none',
                                                       premultiplyAlpha: 'none' });
        const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
        const g = canvas.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return g.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [x, y] = [await decode(a), await decode(b)];
      if (x.width !== y.width || x.height !== y.height) {
        return { sizes: [[x.width, x.height], [y.width, y.height]], different: x.width * x.height };
      }
      let different = 0;
      let largest = 0;
      for (let i = 0; i < x.data.length; i += 4) {
        let step = 0;
        for (let c = 0; c < 3; c++) step = Math.max(step, Math.abs(x.data[i + c] - y.data[i + c]));
        if (step) different++;
        largest = Math.max(largest, step);
      }
      return { different, largest, total: x.width * x.height };
    }, [pngA.toString('base64'), pngB.toString('base64')]);
  } finally {
    await page.close();
  }
}

export function desktopBuilt() {
  return fs.existsSync(DESKTOP);
}

export { execFileSync };
