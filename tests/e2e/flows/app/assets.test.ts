// The program's own pictures and fonts as the real program serves them: every
// picture and font of the built bundle decodes from hv://app (a wrong content
// type or a missing entry would not), and the login page draws its pictures,
// its stylesheet background and the number font.
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { APP_ORIGIN, appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY, WEB_DIST } from '../../lib/paths.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

/** Whether each address loads as a picture in the page: address -> natural width (0 = failed). */
function pictureWidths(page: Page, urls: string[]): Promise<Record<string, number>> {
  return page.evaluate(`Promise.all(${JSON.stringify(urls)}.map((u) => new Promise((done) => {
    const img = new Image();
    img.onload = () => done([u, img.naturalWidth]);
    img.onerror = () => done([u, 0]);
    img.src = u;
  }))).then(Object.fromEntries)`) as Promise<Record<string, number>>;
}

describe('real app: own assets', () => {
  let app: AppInstance;
  let page: Page;

  before(async () => {
    if (skip) return;
    app = await launchApp();
    page = app.main;
    await page.waitForSelector('.login-page', { timeout: 20000 });
  });
  after(async () => {
    await app?.close();
  });

  it('serves every picture of the bundle so that it decodes', { skip }, async () => {
    const pictures = readdirSync(path.join(WEB_DIST, 'assets'))
      .filter((f) => /\.(svg|png|jpe?g)$/.test(f))
      .map((f) => `${APP_ORIGIN}/assets/${f}`)
      .concat(`${APP_ORIGIN}/logo-m1-ico.png`);
    assert.ok(pictures.length >= 50, `only ${pictures.length} pictures in the bundle`);
    const widths = await pictureWidths(page, pictures);
    assert.deepEqual(Object.entries(widths).filter(([, w]) => !w).map(([u]) => u), []);
  });

  it('draws the login pictures, the city background and the number font', { skip }, async () => {
    await page.waitForFunction(`[...document.querySelectorAll('.login-page img')].every((i) => i.complete)`, { timeout: 10000 });
    const broken = await page.$$eval('.login-page img', (imgs) =>
      imgs.filter((i) => !(i as HTMLImageElement).naturalWidth).map((i) => (i as HTMLImageElement).src));
    assert.deepEqual(broken, []);
    const count = await page.$$eval('.login-page img', (imgs) => imgs.length);
    assert.ok(count >= 7, `login page shows ${count} pictures`); // logo, four scenes, bot, chat scene

    const city = (await page.evaluate(`getComputedStyle(document.querySelector('.login-page')).backgroundImage`)) as string;
    const cityUrl = /url\("?([^")]*login-city[^")]*)"?\)/.exec(city)?.[1];
    assert.ok(cityUrl, `no city picture in ${city}`);
    assert.ok((await pictureWidths(page, [cityUrl]))[cityUrl] > 0, `${cityUrl} does not decode`);

    const faces = (await page.evaluate(`document.fonts.load('16px "HV Num"', '0123456789').then((f) => f.length)`)) as number;
    assert.ok(faces >= 1, 'the number font did not load');
    const family = (await page.evaluate(`getComputedStyle(document.querySelector('.login-hotline .hv-num')).fontFamily`)) as string;
    assert.match(family, /HV Num/);
  });
});
