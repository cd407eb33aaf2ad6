// The real program against the stand-in and an installer fixture: the server
// offers a newer version, the rail's notice box and the title bar's pill show
// it; a download that answers 404 shows its error and the program keeps
// running; "立即更新" then downloads the fixture with the percentage moving on
// screen, the fixture (a shell script) is started and the program exits with 0.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { startInstallerServer, type InstallerServer } from '../../../standin/src/upgrade.ts';
import { appBinaryPresent, launchApp, useStandin, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { standinOverride, startStandinOnFreePorts, type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

const bodyText = (page: Page) => page.evaluate('document.body.innerText') as Promise<string>;

function release(version: string, downloadUrl: string) {
  return { version, pub_date: '2030-01-02', notes: '新版说明', download_url: downloadUrl, force_update: 0, channel: 'stable' };
}

describe('real app: the upgrade', () => {
  let standin: Standin;
  let installer: InstallerServer;
  let app: AppInstance;
  let page: Page;
  let markDir: string;
  let marker: string;

  before(async () => {
    if (skip) return;
    standin = await startStandinOnFreePorts();
    installer = await startInstallerServer({ hold: true });
    markDir = mkdtempSync(path.join(os.tmpdir(), 'hv-installer-'));
    marker = path.join(markDir, 'ran');
    app = await launchApp({ env: { HV_INSTALLER_MARKER: marker } });
    await useStandin(app.main, standinOverride(standin), 'standin-token-alice');
    standin.state.switches['upgrade.info'] = release('9.9.9', installer.url('gone.exe'));
    page = app.main;
    await page.goto('hv://app/', { waitUntil: 'domcontentloaded' });
    await page.waitForSelector('.workbench', { timeout: 20000 });
  });
  after(async () => {
    await app?.close();
    await installer?.close();
    await standin?.close();
    if (markDir) rmSync(markDir, { recursive: true, force: true });
  });

  it('shows the offer in the rail and the title bar', { skip }, async () => {
    await page.waitForSelector('.notice-box', { timeout: 15000 });
    assert.equal(await page.$eval('.notice-box-title', (e) => e.textContent), '发现新版本 v9.9.9');
    assert.equal(await page.$eval('.notice-box-desc', (e) => e.textContent), '新版说明');
    assert.equal(await page.$eval('.tb-update', (e) => e.getAttribute('title')), '检测到新版本，点击查看更新');
    const asked = standin.log.entries.filter((e) => e.path === '/api/workbench/upgrade/info');
    assert.equal(asked[0].token, 'standin-token-alice');
  });

  it('a download that answers 404 shows its error and the program keeps running', { skip }, async () => {
    await page.click('.notice-box-btn');
    await waitFor('the update page', async () => (await bodyText(page)).includes('衡岫 Zuzu v'));
    await waitFor('the error line', async () => ((await page.$eval('.upd-error', (e) => e.textContent).catch(() => '')) ?? '').startsWith('下载失败: '));
    assert.deepEqual(installer.requests, [{ path: '/gone.exe', status: 404 }]);
    assert.equal(app.exitCode(), null);
    assert.equal(existsSync(marker), false);
  });

  it('downloads with live progress, starts the installer and ends the program', { skip }, async () => {
    standin.state.switches['upgrade.info'] = release('9.9.9', installer.url('hv_work_setup.sh'));
    await page.click('.upd-btn:not(.primary)'); // 检查更新: the page asks the server again
    await waitFor('the new address checked', () =>
      standin.log.entries.filter((e) => e.path === '/api/workbench/upgrade/info').length >= 2);
    await page.waitForSelector('.upd-btn.primary');
    await page.click('.upd-btn.primary');
    // The fixture is held after its first piece: the percentage stands between 0 and 100.
    const shown = await waitFor('a partial percentage on screen', async () => {
      const t = (await page.$eval('.upd-progress-text', (e) => e.textContent).catch(() => '')) ?? '';
      const m = /^下载中 (\d+)%$/.exec(t);
      return m && Number(m[1]) > 0 && Number(m[1]) < 100 ? Number(m[1]) : null;
    });
    assert.ok(shown > 0 && shown < 100);
    assert.equal(existsSync(marker), false);
    installer.release();
    await waitFor('the installer to run', () => existsSync(marker) && /^started \d+\n$/.test(readFileSync(marker, 'utf8')), 20000);
    await waitFor('the program to end', () => app.exitCode() !== null, 15000);
    assert.equal(app.exitCode(), 0);
    assert.deepEqual(installer.requests.map((r) => r.status), [404, 200]);
  });
});
