// The real program against a hostile page (or server HTML that got past the
// cleaning and runs script): what only the program can show. A pop-up has no way
// back to the main window's bridge; a failed or blocked main-frame load comes back
// to the app with its bridge; a download's over-long or disguised name is saved
// short and plain; an agent file goes only into the user's places or the file the
// user picked in the window's own save dialog; and a "setting.json" that is a pipe
// neither blocks the start nor is read. The native table of the same probes is
// ShellTest.PageScriptNeverBecomesAProgram (tests/native/shell/shell_test.cpp).
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, lstatSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import http from 'node:http';
import type { AddressInfo } from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { waitFor } from '../../lib/wait.ts';
import { answerDialog, xdotoolPresent } from './native_dialogs.ts';

const skip = !appBinaryPresent() ? `no program at ${APP_BINARY}` : !xdotoolPresent() ? 'no xdotool' : false;

/** Clicks a button that runs `script`, so the engine sees a user's click (pop-ups and downloads want one). */
async function clickRunning(page: Page, script: string): Promise<void> {
  await page.evaluate(`(() => {
    const b = document.createElement('button');
    b.id = 'hv-probe-action';
    b.style.cssText = 'position:fixed;left:0;top:0;width:60px;height:30px;z-index:2147483647';
    b.onclick = () => { b.remove(); ${script} };
    document.body.appendChild(b);
  })()`);
  return page.click('#hv-probe-action');
}

/** The answer of one bridge call: {ok} or {err} with the rejection's text. */
const call = (page: Page, cmd: string, args: object) =>
  page.evaluate(`__HV_IPC__.invoke(${JSON.stringify(cmd)}, ${JSON.stringify(args)}).then((ok) => ({ ok }), (e) => ({ err: String(e) }))`);

describe('real app: page script never becomes a program', () => {
  let app: AppInstance;
  let home: string;
  let server: http.Server;
  let fileUrl: string;

  before(async () => {
    if (skip) return;
    server = http.createServer((_req, res) => res.end('agent file\n'));
    await new Promise<void>((r) => server.listen(0, '127.0.0.1', r));
    fileUrl = `http://127.0.0.1:${(server.address() as AddressInfo).port}/report.txt`;
    app = await launchApp();
    home = path.join(app.dir, 'home');
    // The first page has settled (the boot may route once), so a test's button stays.
    await waitFor('the first page', () => app.main.evaluate(`document.readyState === 'complete' && !!document.querySelector('#root > *')`), 30000);
  });
  after(async () => {
    await app?.close();
    server?.close();
  });

  it('a pop-up cannot reach the main window\'s bridge, nor ask for an upgrade', { skip }, async () => {
    const title = await app.main.evaluate(`__HV_IPC__.invoke('window.title')`);
    await clickRunning(app.main, `window.__pop = window.open('/index.html?popup=probe', 'probe', 'width=800,height=600');`);
    const target = await app.browser.waitForTarget((t) => t.type() === 'page' && t.url().includes('popup=probe'), { timeout: 20000 });
    const popup = (await target.page())!;
    await waitFor('the pop-up\'s bridge', () => popup.evaluate('!!window.__HV_IPC__'));
    assert.equal(await popup.evaluate('window.opener'), null);
    const label = String(await popup.evaluate('__HV_IPC__.label'));
    assert.match(label, /^popup_\d+$/);
    assert.deepEqual(await call(popup, 'app_upgrade_download', { url: 'http://127.0.0.1:1/x.sh', filename: 'x.sh' }),
      { err: `app_upgrade_download not allowed on window ${label}` });
    assert.deepEqual(await call(popup, 'app_upgrade_run', { path: '/bin/sh' }), { err: `app_upgrade_run not allowed on window ${label}` });
    assert.deepEqual(await call(popup, 'webview.create_webview_window', { label: 'behalf_evil', url: 'index.html' }),
      { err: `webview.create_webview_window not allowed on window ${label}` });
    // The opener keeps its handle on the pop-up (print sheets are written into it).
    assert.equal(await app.main.evaluate('window.__pop.__HV_IPC__.label'), label);
    assert.equal(await app.main.evaluate(`__HV_IPC__.invoke('window.title')`), title);
    await popup.evaluate('window.close(); 1');
    await waitFor('the pop-up gone', () => app.main.evaluate('window.__pop.closed'));
  });

  it('a page cannot give a window a granted label of its own making', { skip }, async () => {
    assert.deepEqual(await call(app.main, 'webview.create_webview_window', { label: 'behalf_evil', url: 'index.html' }),
      { err: 'window label `behalf_evil` is reserved for the program\'s own windows' });
    const labels = (await call(app.main, 'window.get_all_windows', {})) as { ok: string[] };
    assert.equal(labels.ok.includes('behalf_evil'), false);
  });

  // The bridge's refusals, one call each in the main window (the pop-up's are above).
  const refusals = (home: string) => [
    { name: 'upgrade from another host', cmd: 'app_upgrade_download', args: { url: 'https://evil.example/x.sh', filename: 'x.sh' },
      err: '下载失败: 安装包只能从 本机测试服务器 下载: https://evil.example/x.sh' },
    { name: 'upgrade run of a file it did not download', cmd: 'app_upgrade_run', args: { path: '/bin/sh' },
      err: '启动安装程序失败: 不是本程序下载完成的安装包' },
    { name: 'workspace folder under an empty root', cmd: 'ws_create_dir', args: { root: '', name: 'evil' }, err: '工作空间根目录必须是绝对路径: ' },
    { name: 'workspace folder under a relative root', cmd: 'ws_create_dir', args: { root: '-1', name: 'evil' }, err: '工作空间根目录必须是绝对路径: -1' },
    { name: 'workspace folder at the disk root', cmd: 'ws_create_dir', args: { root: '/', name: 'evil' }, err: '工作空间根目录不能是磁盘根目录: /' },
    { name: 'a Java launcher opened', cmd: 'opener.open_path', args: { path: path.join(home, 'start.jnlp') },
      err: `该文件为可执行程序，不会直接运行: ${path.join(home, 'start.jnlp')}` },
    { name: 'a message box of an unknown kind', cmd: 'dialog.message', args: { message: 'm', kind: 'evil' },
      err: 'invalid args `kind` for command `dialog.message`: unknown variant `evil`, expected one of `info`, `warning`, `error`' },
    { name: 'a message box with unknown buttons', cmd: 'dialog.message', args: { message: 'm', buttons: 'yesno' },
      err: 'invalid args `buttons` for command `dialog.message`: unknown variant `yesno`, expected one of `ok`, `okcancel`' },
    { name: 'the primary monitor of a numeric label', cmd: 'window.primary_monitor', args: { label: 123 },
      err: 'invalid args `label` for command `window.primary_monitor`: invalid type: integer `123`, expected a string' },
  ];

  it('the bridge refuses what would run a program, write outside the user\'s places or stall a box', { skip }, async () => {
    writeFileSync(path.join(home, 'start.jnlp'), '<?xml version="1.0"?><jnlp spec="1.0+"><application-desc/></jnlp>\n');
    for (const r of refusals(home)) assert.deepEqual(await call(app.main, r.cmd, r.args), { err: r.err }, r.name);
    assert.equal(existsSync(path.join(app.dir, 'evil')), false);
    // A 10 MB title is cut before any window lays it out; the program answers on.
    const title = await app.main.evaluate(`__HV_IPC__.invoke('window.title')`);
    await call(app.main, 'window.set_title', { value: 'x'.repeat(10_000_000) });
    assert.equal(((await call(app.main, 'window.title', {})) as { ok: string }).ok.length, 257);
    await call(app.main, 'window.set_title', { value: title });
  });

  for (const row of [
    { name: 'an answer address', script: `location.href = 'hv://app/.hv/answer/0123'` },
    { name: 'the bridge folder', script: `location.href = '/.hv/'` },
    { name: 'a link to an answer', script: `const a = document.createElement('a'); a.href = '/.hv/answer/abc'; document.body.appendChild(a); a.click();` },
  ]) {
    it(`a blocked main-frame load (${row.name}) comes back to the app with its bridge`, { skip }, async () => {
      const page = app.main;
      const log = path.join(app.dir, 'app.log');
      const refusals = () => readFileSync(log, 'utf8').split('\n').filter((l) => l.includes('refused navigation to hv://app/.hv')).length;
      const before = refusals();
      await page.evaluate(`${row.script}; 1`);
      await waitFor('the shell to refuse it', () => refusals() > before);
      await waitFor('the app page with its bridge', () => page.evaluate(
        `location.origin === 'hv://app' && !location.pathname.startsWith('/.hv') && document.readyState === 'complete' && !!window.__HV_IPC__`));
      assert.equal((await call(page, 'app.version', {}) as { ok: string }).ok.length > 0, true);
    });
  }

  it('a download\'s over-long or disguised name is saved short and plain', { skip }, async () => {
    const downloads = path.join(home, 'Downloads');
    const save = async (name: string) => {
      const click = clickRunning(app.main, `
        const a = document.createElement('a');
        a.href = URL.createObjectURL(new Blob(['x'], { type: 'text/csv' }));
        a.download = ${JSON.stringify(name)};
        document.body.appendChild(a); a.click(); a.remove();`);
      await answerDialog('保存文件', 'Return');
      await click;
    };
    await save(`${'订'.repeat(300)}.csv`);
    const long = await waitFor('the long-named file', () =>
      (existsSync(downloads) && readdirSync(downloads).find((n) => n.startsWith('订') && n.endsWith('.csv'))) || null);
    // Within the file system's 255 bytes with room for the engine's ".crdownload".
    assert.ok(Buffer.byteLength(long) > 200 && Buffer.byteLength(long) <= 244, `${Buffer.byteLength(long)} bytes`);
    await waitFor('the long-named file complete', () => readFileSync(path.join(downloads, long), 'utf8') === 'x');
    await save('报表\u202Excsv.exe');
    await waitFor('the plain-named file', () => existsSync(path.join(downloads, '报表_xcsv.exe')));
    assert.equal(readdirSync(downloads).some((n) => n.includes('\u202E')), false);
  });

  it('an agent file goes only into the user\'s places or the file picked in the window\'s save dialog', { skip }, async () => {
    const inDownloads = path.join(home, 'Downloads', 'agent.txt');
    assert.deepEqual(await call(app.main, 'agent_file_save', { url: fileUrl, path: inDownloads }), { ok: inDownloads });
    const autostart = path.join(home, '.config', 'autostart', 'x.desktop');
    assert.deepEqual(await call(app.main, 'agent_file_save', { url: fileUrl, path: autostart }),
      { err: `写入失败: not inside the workspace or the Downloads folder, nor chosen in a save dialog: ${autostart}` });
    assert.equal(existsSync(autostart), false);
    assert.deepEqual(await call(app.main, 'agent_file_save', { url: fileUrl, path: '/dev/null' }),
      { err: '写入失败: the target is not a regular file: /dev/null' });
    // The user's own choice: the window's save dialog answers a place outside them.
    mkdirSync(path.join(home, 'Desktop'), { recursive: true });
    const picked = path.join(home, 'Desktop', '报表.txt');
    await app.main.evaluate(`window.__picked = __HV_IPC__.invoke('dialog.save', { title: '另存为', defaultPath: ${JSON.stringify(picked)} }); 1`);
    await answerDialog('另存为', 'Return');
    assert.equal(await app.main.evaluate('window.__picked'), picked);
    assert.deepEqual(await call(app.main, 'agent_file_save', { url: fileUrl, path: picked }), { ok: picked });
    assert.equal(readFileSync(picked, 'utf8'), 'agent file\n');
  });

  it('a "setting.json" that is a pipe neither blocks the start nor is read', { skip }, async () => {
    const dir = mkdtempSync(path.join(os.tmpdir(), 'hv-app-fifo-'));
    mkdirSync(path.join(dir, 'data'));
    const file = path.join(dir, 'data', 'setting.json');
    execFileSync('mkfifo', [file]);
    const second = await launchApp({ dir });
    try {
      assert.equal(await second.main.evaluate('!!window.__HV_IPC__'), true);
      assert.equal(lstatSync(file).isFile(), true);
      assert.equal(readdirSync(path.join(dir, 'data')).some((n) => n.startsWith('setting.json.invalid-')), true);
      assert.deepEqual(await call(second.main, 'setting_get', { section: 'system' }), { ok: null });
    } finally {
      await second.close();
    }
  });
});
