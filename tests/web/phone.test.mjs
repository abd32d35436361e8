// The site as a phone app: kept by its service worker for starts with no network, and a new
// build taken at the next start, never during a match. Phone emulation (touch, device pixel ratio
// 3) and fixed seeds throughout.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  launchBrowser, openGinTable, openPage, PageDriver, playGinMatch, ROOT, serveSite, SHOTS, SITE,
  untilLobby,
} from './support.mjs';

const SIDEWAYS = { width: 844, height: 390 };

let browser;
before(async () => {
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
});

function phoneContext(viewport = SIDEWAYS) {
  return browser.newContext({ viewport, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
}

// The page once its service worker controls it, with the whole site in the worker's cache.
async function openControlled(context, url, query) {
  const page = await openPage(context, url, query, context.viewport);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller);
  return page;
}

// The build the worker controlling the page (or waiting behind it) was made from.
function workerVersion(page, which = 'controller') {
  return page.evaluate(async (role) => {
    const registration = await navigator.serviceWorker.getRegistration();
    const worker = role === 'controller' ? navigator.serviceWorker.controller : registration[role];
    if (!worker) return null;
    const channel = new MessageChannel();
    const answer = new Promise((resolve) => { channel.port1.onmessage = (e) => resolve(e.data); });
    worker.postMessage('version', [channel.port2]);
    return answer;
  }, which);
}

// Runs `close` and waits until the worker that waited behind the page's becomes the active one,
// as the browser's own service worker view reports it.
async function untilWaitingActivates(context, close) {
  const watcher = await context.newPage();  // about:blank, no page of the site
  const cdp = await context.newCDPSession(watcher);
  const seen = new Map();
  const activated = new Promise((resolve) => cdp.on('ServiceWorker.workerVersionUpdated', ({ versions }) => {
    for (const version of versions) {
      if (version.status === 'activated' && ['installed', 'activating'].includes(seen.get(version.versionId))) resolve();
      seen.set(version.versionId, version.status);
    }
  }));
  await cdp.send('ServiceWorker.enable');
  await close();
  let timer;
  await Promise.race([activated, new Promise((resolve, reject) => {
    timer = setTimeout(() => reject(new Error('the waiting build never took over')), 30000);
  })]);
  clearTimeout(timer);
  await watcher.close();
}

// Whether the page's document is the next build's (its index.html ends in a mark).
function servedPage(page) {
  return page.evaluate(() => new XMLSerializer().serializeToString(document).includes('the next build'));
}

describe('the site kept for starts with no network', () => {
  test('once visited, a reload with no network shows the lobby and a Gin match plays', async () => {
    const site = await serveSite();
    const context = await phoneContext();
    try {
      let page = await openControlled(context, site.url, 'drive=1&seed=21');
      await context.setOffline(true);
      await page.reload();
      await page.evaluate(() => window.quillmoor.ready);
      const app = new PageDriver(page);
      await untilLobby(app);
      assert.equal(await page.evaluate(() => window.crossOriginIsolated), true);
      await app.shown();
      await page.screenshot({ path: path.join(SHOTS, 'phone_offline_lobby.png') });
      await openGinTable(app, 'ginrummy', 2);
      const ended = await playGinMatch(app);
      assert.ok(ended.result.wonText === 'YOU WON' || ended.result.wonText === 'YOU LOST');
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
      site.close();
    }
  });

  test('a new build served later is taken at the next start, not during the match', async () => {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'qm-site-'));
    fs.cpSync(SITE, copy, { recursive: true });
    const site = await serveSite(copy);
    const context = await phoneContext();
    try {
      const page = await openControlled(context, site.url, 'drive=1&seed=22');
      const first = await workerVersion(page);
      const app = new PageDriver(page);
      await untilLobby(app);
      await openGinTable(app, 'ginrummy', 2);

      // The next build: another page, and with it another worker.
      const index = path.join(copy, 'index.html');
      fs.appendFileSync(index, '<!-- the next build -->\n');
      execFileSync('python3', [path.join(ROOT, 'scripts/web_offline.py'), copy,
                               path.join(ROOT, 'src/app/web/service_worker.js')]);
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        const worker = registration.installing || registration.waiting;
        if (!worker) return;
        await new Promise((resolve) => {
          const settled = () => ['installed', 'redundant'].includes(worker.state) && resolve();
          worker.addEventListener('statechange', settled);
          settled();
        });
      });
      const next = await workerVersion(page, 'waiting');
      assert.ok(next && next !== first, `${first} then ${next}`);

      // The match goes on under the build it began with.
      const ended = await playGinMatch(app);
      assert.ok(ended.result);
      assert.equal(await workerVersion(page), first);
      assert.equal(await servedPage(page), false);
      // The app closed: the waiting build takes over (the browser does it on its own time).
      await untilWaitingActivates(context, () => page.close());

      const restarted = await openControlled(context, site.url, 'drive=1&seed=23');
      assert.equal(await workerVersion(restarted), next);
      assert.equal(await servedPage(restarted), true);
      await untilLobby(new PageDriver(restarted));
      assert.deepEqual([...page.errors, ...restarted.errors], []);
    } finally {
      await context.close();
      site.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });
});

// The world's 1280 x 720 picture as the page letter-boxes it: a point of it in CSS pixels.
function pagePoint(viewport, [x, y]) {
  const scale = Math.min(viewport.width / 1280, viewport.height / 720);
  return [(viewport.width - 1280 * scale) / 2 + x * scale, (viewport.height - 720 * scale) / 2 + y * scale];
}

// A page that plays by itself, answering questions and taking a finger.
class Finger {
  constructor(page, viewport) {
    this.page = page;
    this.viewport = viewport;
  }
  async ask(op, fields = {}) {
    const line = JSON.stringify({ op, ...fields });
    return JSON.parse(await this.page.evaluate((text) => window.quillmoor.drive(text), line));
  }
  async section(name) {
    return (await this.ask('state', { sections: [name] })).state?.[name];
  }
  async until(what, probe, seconds = 60) {
    const deadline = Date.now() + seconds * 1000;
    for (;;) {
      const value = await probe();
      if (value) return value;
      if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
      await this.page.waitForTimeout(100);
    }
  }
  // Where on the page a node shows, `at` world units from its centre.
  async where(address, at = [0, 0]) {
    const found = await this.ask('find', address);
    assert.ok(found.exists && found.active, `${JSON.stringify(address)}: ${JSON.stringify(found)}`);
    return pagePoint(this.viewport, [found.position[0] + at[0], found.position[1] + at[1]]);
  }
  async tap(address) {
    const [x, y] = await this.where(address);
    await this.page.touchscreen.tap(x, y);
  }
  async drag(from, to, steps = 16) {
    const cdp = await this.page.context().newCDPSession(this.page);
    const touch = (type, [x, y]) => cdp.send('Input.dispatchTouchEvent',
                                              { type, touchPoints: type === 'touchEnd' ? [] : [{ x, y }] });
    await touch('touchStart', from);
    for (let i = 1; i <= steps; i++) {
      await touch('touchMove', [from[0] + (to[0] - from[0]) * i / steps, from[1] + (to[1] - from[1]) * i / steps]);
    }
    await touch('touchEnd', to);
    await cdp.detach();
  }
  // What a scroll or a zoom of the page would change.
  view() {
    return this.page.evaluate(() => ({
      scroll: [window.scrollX, window.scrollY],
      visual: [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop],
      selected: String(getSelection()),
    }));
  }
}

async function openPhone(viewport, seed) {
  const context = await phoneContext(viewport);
  const page = await openPage(context, servedSite.url, `seed=${seed}`, viewport);
  const finger = new Finger(page, viewport);
  await finger.until('the lobby', async () => (await finger.section('dashboard'))?.userChip);
  await page.waitForTimeout(700);  // the lobby's opening
  return { context, page, finger };
}

let servedSite;
describe('a finger on the phone', () => {
  before(async () => {
    servedSite = await serveSite();
  });
  after(() => servedSite?.close());

  test('a drag moves a Hazari card during the arrangement; the page neither scrolls nor zooms', async () => {
    const { context, page, finger } = await openPhone(SIDEWAYS, 31);
    try {
      const still = await finger.view();
      await finger.tap({ command: 'hazari' });
      await finger.until('the table selection', () => finger.section('popup'));
      await page.waitForTimeout(600);
      await finger.tap({ command: 'play' });
      await finger.until('the arrangement', async () => (await finger.section('hazari'))?.isArrangingCards, 90);
      await page.waitForTimeout(800);  // the hand's reveal
      const hand = (await finger.section('hazari')).UserCards;
      // Cards fan over each other: the finger takes the uncovered left edge.
      await finger.drag(await finger.where({ card: hand[0] }, [-40, 0]), await finger.where({ card: hand[7] }));
      const moved = await finger.until('the re-ordered hand', async () => {
        const cards = (await finger.section('hazari')).UserCards;
        return cards.join() !== hand.join() && cards;
      }, 5);
      // Dropped on the eighth card's middle: it lands beside it, well past its old neighbours.
      assert.ok(moved.indexOf(hand[0]) >= 6, moved.join());
      assert.deepEqual(moved.filter((card) => card !== hand[0]), hand.slice(1));
      await page.screenshot({ path: path.join(SHOTS, 'phone_hazari_arrangement.png') });
      assert.deepEqual(await finger.view(), still);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  test('taps draw from the stock and a double tap plays a Gin discard', async () => {
    const { context, page, finger } = await openPhone(SIDEWAYS, 32);
    try {
      const still = await finger.view();
      await finger.tap({ command: 'ginrummy' });
      await finger.until('the table selection', () => finger.section('popup'));
      await page.waitForTimeout(600);
      await finger.tap({ command: '2' });
      await finger.tap({ command: 'play' });
      const table = () => finger.section('table');
      const drawn = await finger.until('a card drawn by the user', async () => {
        const t = await table();
        if (!t || !t.userTurn || !t.inputEnabled || t.isDistributing) return null;
        if (t.cardTaken) return t;
        await finger.tap({ command: t.buttons.pass ? 'pass' : 'deck' });
        await page.waitForTimeout(1300);
        return null;
      }, 120);
      await page.screenshot({ path: path.join(SHOTS, 'phone_gin_mid_round.png') });
      const card = drawn.UserCards[drawn.UserCards.length - 1];
      // A double tap throws the card, as a double click does on the desktop.
      const [x, y] = await finger.where({ card });
      await page.touchscreen.tap(x, y);
      await page.waitForTimeout(120);
      await page.touchscreen.tap(x, y);
      const after = await finger.until('the discard', async () => {
        const t = await table();
        return t.OpenCard === card && t;
      }, 10);
      assert.ok(!after.UserCards.includes(card), after.UserCards.join());
      assert.equal(after.UserCards.length, drawn.UserCards.length - 1);
      assert.deepEqual(await finger.view(), still);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  test('held upright the page asks for the phone turned; sideways the table shows', async () => {
    for (const [viewport, upright] of [[{ width: 390, height: 844 }, true], [SIDEWAYS, false]]) {
      const { context, page } = await openPhone(viewport, 33);
      try {
        const shown = await page.evaluate(() => getComputedStyle(document.getElementById('upright')).display);
        assert.equal(shown !== 'none', upright, `${viewport.width} x ${viewport.height}: ${shown}`);
        await page.screenshot({ path: path.join(SHOTS, `phone_lobby_${viewport.width}x${viewport.height}.png`) });
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    }
  });
});
