// The browser build in headless Chromium: the page plays by itself and follows its size, whole
// games through window.quillmoor.drive keep their payouts across a reload and a closed tab, real
// pointer input reaches the lobby and the Gin hand, and the canvas shows what the desktop's
// headless screenshots show. Fixed seeds throughout.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  countDifferentPixels, DesktopDriver, desktopBuilt, launchBrowser, openGinTable, openPage,
  PageDriver, playGinMatch, pressAndLoad, serveSite, SHOTS, untilLobby,
} from './support.mjs';

let browser;
let site;
before(async () => {
  site = await serveSite();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  site?.close();
});

// A question to a page that plays by itself (find, state and tree only).
async function ask(page, op, fields = {}) {
  const line = JSON.stringify({ op, ...fields });
  return JSON.parse(await page.evaluate((text) => window.quillmoor.drive(text), line));
}

async function eventually(what, probe, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error('timed out waiting for ' + what);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function canvasPixel(page, x, y) {
  return page.evaluate(([px, py]) => {
    const canvas = document.getElementById('canvas');
    const copy = new OffscreenCanvas(canvas.width, canvas.height);
    const g = copy.getContext('2d');
    g.drawImage(canvas, 0, 0);
    return Array.from(g.getImageData(px, py, 1, 1).data.slice(0, 3));
  }, [x, y]);
}

const LETTERBOX = [10, 13, 18];

describe('the page playing by itself', () => {
  const sizes = [
    { name: 'desktop', width: 1280, height: 720, scale: 1 },
    { name: 'phone', width: 844, height: 390, scale: 3 },
  ];
  for (const size of sizes) {
    test(`shows the lobby at ${size.width} x ${size.height}, device pixel ratio ${size.scale}`, async () => {
      const context = await browser.newContext({
        viewport: { width: size.width, height: size.height }, deviceScaleFactor: size.scale,
        hasTouch: size.name === 'phone',
      });
      try {
        const page = await openPage(context, site.url, 'seed=7', { width: size.width, height: size.height });
        await eventually('the lobby', async () => (await ask(page, 'state', { sections: ['dashboard'] })).state?.dashboard?.userChip);
        await page.waitForFunction(() => 'Dashboard' in window.quillmoor.frames.firstShown);
        const canvas = await page.evaluate(() => {
          const c = document.getElementById('canvas');
          return { width: c.width, height: c.height, css: [c.clientWidth, c.clientHeight] };
        });
        assert.deepEqual(canvas, { width: size.width * size.scale, height: size.height * size.scale,
                                   css: [size.width, size.height] });
        // The 16:9 picture sits in the middle; a wider page has bars at its sides.
        const picture = Math.round(size.height * size.scale * 16 / 9);
        const bar = (canvas.width - picture) / 2;
        if (bar >= 2) {
          assert.deepEqual(await canvasPixel(page, 1, canvas.height / 2), LETTERBOX);
          assert.notDeepEqual(await canvasPixel(page, Math.round(bar + 4), canvas.height / 2), LETTERBOX);
        }
        await page.waitForTimeout(500);
        await page.screenshot({ path: path.join(SHOTS, `web_lobby_${size.width}x${size.height}.png`) });
        assert.deepEqual(page.errors, []);
      } finally {
        await context.close();
      }
    });
  }

  test('a click on the Gin tile opens the table selection; a drag re-orders the Gin hand', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    try {
      const page = await openPage(context, site.url, 'seed=3');
      await eventually('the lobby', async () => (await ask(page, 'state', { sections: ['dashboard'] })).state?.dashboard?.userChip);
      await page.waitForTimeout(700);  // the lobby's opening
      const clickOn = async (address) => {
        const found = await ask(page, 'find', address);
        assert.ok(found.exists && found.active, JSON.stringify(found));
        await page.mouse.click(found.position[0], found.position[1]);
      };
      await clickOn({ command: 'ginrummy' });
      const popup = await eventually('the table selection', async () => (await ask(page, 'state', { sections: ['popup'] })).state?.popup);
      assert.ok(popup.bootAmount > 0, JSON.stringify(popup));
      await page.waitForTimeout(600);
      await clickOn({ command: '2' });
      await clickOn({ command: 'play' });
      const table = async () => (await ask(page, 'state', { sections: ['table'] })).state?.table;
      await eventually('the deal', async () => {
        const t = await table();
        return t && t.COUNT >= 1 && !t.isDistributing && t.UserCards.length === 10;
      }, 60);
      const hand = (await table()).UserCards;
      const from = (await ask(page, 'find', { card: hand[0] })).position;
      const to = (await ask(page, 'find', { card: hand[3] })).position;
      await page.mouse.move(from[0], from[1]);
      await page.mouse.down();
      for (let i = 1; i <= 12; i++) {
        await page.mouse.move(from[0] + (to[0] - from[0]) * i / 12, from[1] + (to[1] - from[1]) * i / 12);
      }
      await page.mouse.up();
      const moved = await eventually('the re-ordered hand', async () => {
        const cards = (await table()).UserCards;
        return cards.join() !== hand.join() && cards;
      }, 5);
      assert.deepEqual(moved, [...hand.slice(1, 4), hand[0], ...hand.slice(4)]);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });
});

describe('the page driven through window.quillmoor.drive', () => {
  test('a Gin payout survives the tab closed at once; Hazari and the profile survive a reload', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    try {
      let page = await openPage(context, site.url, 'drive=1&seed=11');
      let app = new PageDriver(page);
      await untilLobby(app);
      const start = (await app.state(['myProfile'])).myProfile.userChip;
      await openGinTable(app, 'ginrummy', 2);
      const ended = await playGinMatch(app);
      const payout = ended.myProfile.userChip;
      assert.notEqual(payout, start, 'the match moved chips');
      assert.ok(ended.result.wonText === 'YOU WON' || ended.result.wonText === 'YOU LOST');
      // Closed right after the answer: no unload handler runs, nothing gets more time.
      await page.close({ runBeforeUnload: false });

      page = await openPage(context, site.url, 'drive=1&seed=12');
      app = new PageDriver(page);
      await untilLobby(app);
      let state = await app.state(['myProfile', 'dashboard']);
      assert.equal(state.myProfile.userChip, payout);
      assert.equal(state.dashboard.userChip, payout.toLocaleString('en-US'));

      // A Hazari game from the tile, and a new name for the player.
      await app.ok('press', { command: 'hazari' });
      await app.ok('wait', { seconds: 0.5 });
      await pressAndLoad(app, 'HazariPlaying', { command: 'play' });
      for (let round = 1; ; round++) {
        assert.ok(round < 40, 'the Hazari game ends');
        await app.ok('until', { state: 'hazari.scoreboard.isWinner', timeout: 900 });
        // Either the next round's button comes up or, at the end, the result screen.
        let next = null;
        for (let i = 0; i < 40 && !next; i++) {
          await app.ok('wait', { seconds: 0.25 });
          const found = await app.send('find', { command: 'next' });
          if (found.exists && found.active && found.interactable) next = 'next';
          else if ((await app.state(['hazari'])).hazari.result?.isWin !== undefined) next = 'result';
        }
        assert.ok(next, 'the scoreboard goes on');
        if (next === 'result') break;
        await app.ok('until', { state: 'hazari.inputEnabled', equals: true, timeout: 5 });
        await app.ok('press', { command: 'next' });
        await app.ok('until', { state: 'hazari.roundNumber', equals: round + 1, timeout: 5 });
      }
      state = await app.state(['hazari', 'myProfile']);
      assert.ok(state.hazari.result, 'the game reached its result screen');
      const afterHazari = state.myProfile.userChip;
      assert.equal(state.hazari.seats[0].chips, afterHazari);
      const quests = (await app.state(['GS'])).GS;
      await pressAndLoad(app, 'Dashboard', { command: 'lobby' });
      await untilLobby(app);
      await app.ok('press', { command: 'profile' });
      await app.ok('wait', { seconds: 0.8 });
      await app.ok('press', { command: 'nameedit' });
      await app.ok('type', { name: 'nameInput', text: 'Web Player' });
      await app.ok('press', { command: 'nameedit' });

      await page.reload();
      await page.evaluate(() => window.quillmoor.ready);
      await untilLobby(app);
      state = await app.state(['myProfile', 'GS']);
      assert.equal(state.myProfile.userChip, afterHazari);
      assert.equal(state.myProfile.UserName, 'Web Player');
      assert.deepEqual(state.GS.DailyQuests, quests.DailyQuests);
      assert.deepEqual(page.errors, []);
    } finally {
      await context.close();
    }
  });

  test('the canvas shows the lobby and a Gin table as the desktop draws them', { skip: !desktopBuilt() && 'no desktop build' }, async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const desktop = new DesktopDriver(5);
    try {
      const page = await openPage(context, site.url, 'drive=1&seed=5');
      const web = new PageDriver(page);
      const moments = [
        ['lobby', (app) => untilLobby(app)],
        ['gin_table', async (app) => { await openGinTable(app, 'ginrummy', 2); await app.ok('wait', { seconds: 1 }); }],
      ];
      for (const [name, reach] of moments) {
        await reach(web);
        await reach(desktop);
        const desktopShot = path.join(SHOTS, `desktop_${name}.png`);
        await desktop.ok('screenshot', { file: desktopShot });
        await web.shown();
        const webShot = await page.locator('#canvas').screenshot({ path: path.join(SHOTS, `web_${name}.png`) });
        const compared = await countDifferentPixels(context, webShot, fs.readFileSync(desktopShot));
        console.log(`pixels that differ from the desktop (${name}): ${JSON.stringify(compared)}`);
        // The same scene at the same moment: only the edges of blended pictures and glyphs may
        // round apart (SDL's x86 blitters against its portable ones); another layout, scene or
        // deal differs over far more of the picture.
        assert.equal(compared.sizes, undefined);
        assert.ok(compared.different <= compared.total * 0.03, `${name}: ${JSON.stringify(compared)}`);
      }
      assert.deepEqual(page.errors, []);
    } finally {
      desktop.close();
      await context.close();
    }
  });
});
