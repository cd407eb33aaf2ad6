// The real program gives its pages the browser features they assume: the web's
// synchronous confirm answered by a native box, a Blob download saved through the
// save dialog into the Downloads folder byte for byte (a data address too) (and not saved when the
// dialog is cancelled), an app pop-up of its own that prints to a PDF file on a
// machine without printers, and the clipboard. The boxes are answered with the X
// keyboard; HOME (and so the Downloads folder) is the run's own folder.
import assert from 'node:assert/strict';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { waitFor } from '../../lib/wait.ts';
import { answerDialog, focusWindow, xdotoolPresent } from './native_dialogs.ts';

const skip = !appBinaryPresent() ? `no program at ${APP_BINARY}` : !xdotoolPresent() ? 'no xdotool' : false;

// An export as the back office writes one: a BOM, quoted fields with a comma, a
// doubled quote and a line break inside, CRLF line ends.
const CSV = '\uFEFF"编号","名称","备注"\r\n"1","含,逗号","说""好的"""\r\n"2","两\n行",""\r\n';

/**
 * Clicks a button added to the page that runs `script`, so the engine sees a
 * user's click (its pop-up blocker wants one). Not awaited before a box it opens
 * is answered: the click is acknowledged once the box is gone.
 */
async function clickRunning(page: Page, script: string): Promise<void> {
  await page.evaluate(`(() => {
    const b = document.createElement('button');
    b.id = 'hv-test-action';
    b.style.cssText = 'position:fixed;left:0;top:0;width:60px;height:30px;z-index:2147483647';
    b.onclick = () => { b.remove(); ${script} };
    document.body.appendChild(b);
  })()`);
  return page.click('#hv-test-action');
}

/** A page's export: a Blob (or data) address saved through an `a.download` link. */
const download = (source: 'blob' | 'data', name: string, text: string) => `
  const url = ${source === 'blob'
    ? `URL.createObjectURL(new Blob([${JSON.stringify(text)}], { type: 'text/csv;charset=utf-8' }))`
    : `'data:text/csv;charset=utf-8,' + encodeURIComponent(${JSON.stringify(text)})`};
  const a = document.createElement('a');
  a.href = url;
  a.download = ${JSON.stringify(name)};
  document.body.appendChild(a);
  a.click();
  a.remove();`;

describe('real app: browser features of the shell', () => {
  let app: AppInstance;
  let downloads: string;

  before(async () => {
    if (skip) return;
    app = await launchApp();
    downloads = path.join(app.dir, 'home', 'Downloads');
  });
  after(async () => {
    await app?.close();
  });

  it('answers the web\'s confirm with a native box: cancel is false, OK is true', { skip }, async () => {
    const page = app.main;
    assert.match(String(await page.evaluate('String(window.confirm)')), /\[native code\]/);
    // confirm blocks the page until answered, so it runs after this evaluation returns.
    await page.evaluate(`window.__answers = [];
      setTimeout(() => { __answers.push(confirm('删除这条记录吗？')); __answers.push(confirm('真的删除吗？')); }, 0); 1`);
    await answerDialog('确认', 'Escape');
    await answerDialog('确认', 'Return');
    assert.deepEqual(await waitFor('both answers', () => page.evaluate('__answers.length === 2 && __answers')), [false, true]);
  });

  for (const source of ['blob', 'data'] as const) {
    it(`saves a ${source} download into the Downloads folder with the exact bytes`, { skip }, async () => {
      const name = `订单导出-${source}.csv`;
      const click = clickRunning(app.main, download(source, name, CSV));
      await answerDialog('保存文件', 'Return');
      await click;
      const file = path.join(downloads, name);
      const want = Buffer.from(CSV, 'utf8');
      await waitFor('the saved export', () => existsSync(file) && readFileSync(file).equals(want));
      assert.deepEqual([...readFileSync(file).subarray(0, 3)], [0xef, 0xbb, 0xbf]);
    });
  }

  it('cancelling the save dialog cancels the download', { skip }, async () => {
    const click = clickRunning(app.main, download('blob', 'cancelled.csv', 'x\r\n'));
    await answerDialog('保存文件', 'Escape');
    await click;
    const log = path.join(app.dir, 'app.log');
    await waitFor('the cancelled download in the log', () => readFileSync(log, 'utf8').includes('cancelled.csv not saved: the save dialog was cancelled'));
    assert.equal(existsSync(path.join(downloads, 'cancelled.csv')), false);
  });

  it('opens an app pop-up of its own that prints to a PDF file', { skip }, async () => {
    const before = new Set(await Promise.all((await app.browser.pages()).map((p) => p.target()._targetId)));
    await clickRunning(app.main, `window.__pop = window.open('/index.html?popup=print', 'print_preview', 'width=800,height=600');`);
    // The opener keeps its handle on the pop-up, which has the bridge under a pop-up label.
    const label = await waitFor('the pop-up\'s bridge', () =>
      app.main.evaluate('window.__pop && window.__pop.__HV_IPC__ && window.__pop.__HV_IPC__.label'));
    assert.match(String(label), /^popup_\d+$/);
    const popup = await waitFor('the pop-up page', async () =>
      (await app.browser.pages()).find((p) => !before.has(p.target()._targetId)));
    // No facility is granted to a pop-up; the web's own print needs none.
    await assert.rejects(popup.evaluate(`__HV_IPC__.invoke('window.is_visible')`), /not allowed on window popup_/);

    await popup.evaluate('setTimeout(() => window.print(), 0); 1');
    await answerDialog('打印', 'Return');
    const pdf = await waitFor('the printed PDF', () => {
      const f = existsSync(downloads) ? readdirSync(downloads).find((n) => n.endsWith('.pdf')) : undefined;
      if (!f) return null;
      const bytes = readFileSync(path.join(downloads, f));
      return bytes.includes('%%EOF') ? bytes : null;
    }, 30000);
    assert.equal(pdf.subarray(0, 5).toString('latin1'), '%PDF-');

    // The pop-up may close itself, as a print preview does once printed.
    await popup.evaluate('window.close(); 1');
    await waitFor('the pop-up gone', async () => app.main.evaluate('window.__pop.closed'));
  });

  it('writes to the clipboard and reads it back', { skip }, async () => {
    const page = app.main;
    // The clipboard serves the focused window only; the boxes above took the keyboard.
    await focusWindow('衡岫 Zuzu', app.pid);
    const text = '衡岫 Zuzu 剪贴板 ✓';
    const got = await page.evaluate(`navigator.clipboard.writeText(${JSON.stringify(text)}).then(() => navigator.clipboard.readText())`);
    assert.equal(got, text);
  });
});
