// The real program, logged in against the stand-in: every icon glyph and emoji
// the workbench shows (the rail, the chat's composer, the store's back office) is
// drawn by some font, not as an empty box. Each symbol on screen is drawn on a
// canvas in its element's own font and compared with a code point that no font
// has (its drawing is the empty box); a symbol drawn the same is a box. A
// screenshot of the workbench is kept beside the program for a look on failure.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, openWorkbench, type AppInstance } from '../../lib/app.ts';
import { standinAppSuite } from '../../lib/appSuite.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import type { Standin } from '../../lib/standin.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

// Runs in the page: the symbols shown (emoji, dingbats, arrows, shapes) that are
// drawn like the box of a code point without any glyph.
const FIND_BOXES = `(() => {
  const SYMBOL = /\\p{Extended_Pictographic}|[\\u2190-\\u2BFF\\u2700-\\u27BF\\u25A0-\\u25FF]/u;
  const seg = new Intl.Segmenter(undefined, { granularity: 'grapheme' });
  const canvas = document.createElement('canvas');
  canvas.width = 64; canvas.height = 64;
  const g = canvas.getContext('2d', { willReadFrequently: true });
  const draw = (text, family) => {
    g.clearRect(0, 0, 64, 64);
    g.font = '40px ' + family;
    g.fillStyle = '#000';
    g.textBaseline = 'middle';
    g.fillText(text, 4, 32);
    return g.getImageData(0, 0, 64, 64).data.join(',');
  };
  const seen = new Map();
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let n = walker.nextNode(); n; n = walker.nextNode()) {
    const el = n.parentElement;
    if (!el || el.getClientRects().length === 0) continue;
    const family = getComputedStyle(el).fontFamily;
    for (const { segment } of seg.segment(n.textContent || '')) {
      if (!SYMBOL.test(segment)) continue;
      const key = segment + '|' + family;
      if (!seen.has(key)) seen.set(key, { segment, family, where: el.className || el.tagName });
    }
  }
  const boxes = [];
  for (const s of seen.values()) {
    // U+0378 is unassigned: every font draws it as its empty box.
    if (draw(s.segment, s.family) === draw('\\u0378', s.family)) boxes.push(s);
  }
  return { checked: seen.size, boxes };
})()`;

describe('real app: icon glyphs and emoji are drawn', () => {
  let standin: Standin;
  let app: AppInstance;
  let page: Page;

  standinAppSuite(skip, (s) => void ({ standin, app } = s));
  before(async () => {
    if (skip) return;
    page = await openWorkbench(app, '.chat-input');
  });

  const check = async (name: string) => {
    const shot = path.join(app.dir, `glyphs-${name}.png`);
    writeFileSync(shot, await page.screenshot({ type: 'png' }) as Buffer);
    const r = (await page.evaluate(FIND_BOXES)) as { checked: number; boxes: Array<{ segment: string; family: string; where: string }> };
    assert.ok(r.checked > 0, `no symbols found on the ${name} screen`);
    assert.deepEqual(r.boxes, [], `empty boxes on the ${name} screen (screenshot ${shot})`);
  };

  it('the chat view with its composer', { skip }, async () => {
    await check('chat');
  });

  it('the composer\'s "+" menu and the store picker', { skip }, async () => {
    await page.click('.cmp-add-btn');
    await page.waitForSelector('.cmp-menu, .cmp-add-menu, .cmp-add [class*="menu"]', { timeout: 10000 }).catch(() => undefined);
    await check('menu');
    await page.keyboard.press('Escape');
  });

  it('a store\'s back office', { skip }, async () => {
    await page.waitForSelector('[data-sec="store"] .rail-site', { timeout: 20000 });
    const rows = await page.$$('[data-sec="store"] .rail-site');
    const names = await page.$$eval('[data-sec="store"] .rail-site .rail-row-name', (els) => els.map((e) => e.textContent));
    await rows[names.indexOf('衡岫跨境店')].click();
    await page.waitForSelector('.store-groups', { timeout: 20000 });
    await check('store');
  });

  it('the check finds a box: a code point no font has', { skip }, async () => {
    await page.evaluate(`(() => { const s = document.createElement('span'); s.id = 'glyph-canary'; s.textContent = '\u2B58'; document.body.appendChild(s); })()`);
    try {
      const r = (await page.evaluate(FIND_BOXES)) as { boxes: Array<{ segment: string; where: string }> };
      assert.ok(r.boxes.some((b) => b.where === 'SPAN'), JSON.stringify(r.boxes));
    } finally {
      await page.evaluate(`document.getElementById('glyph-canary')?.remove()`);
    }
  });
});
