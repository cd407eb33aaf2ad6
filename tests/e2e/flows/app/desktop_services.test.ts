// The real program's desktop services, called from its main page: device facts,
// workspace folders, agent files downloaded into a workspace, and credentials in
// the session's Secret Service.
import assert from 'node:assert/strict';
import { createServer, type Server } from 'node:http';
import { existsSync, readFileSync, readdirSync } from 'node:fs';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { appBinaryPresent, launchApp, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;

type Outcome = { ok?: unknown; err?: string };

describe('real app: desktop services', () => {
  let app: AppInstance;
  let files: Server;
  let base = '';

  const call = (cmd: string, args: Record<string, unknown> = {}): Promise<Outcome> =>
    app.main.evaluate(
      async (c: string, json: string) => {
        const a = JSON.parse(json) as unknown;
        try {
          const ipc = (window as unknown as { __HV_IPC__: { invoke(c: string, a: unknown): Promise<unknown> } }).__HV_IPC__;
          return { ok: await ipc.invoke(c, a) };
        } catch (e) {
          return { err: String(e) };
        }
      },
      cmd,
      JSON.stringify(args),
    ) as Promise<Outcome>;

  before(async () => {
    if (skip) return;
    files = createServer((req, res) => {
      if (req.url === '/report.csv') {
        res.writeHead(200, { 'content-type': 'text/csv' });
        res.end('订单,金额\nA1,9.9\n');
      } else if (req.url === '/cut') {
        res.writeHead(200, { 'content-length': '100' });
        res.write('only part');
        res.destroy();
      } else {
        res.writeHead(404);
        res.end('no');
      }
    });
    await new Promise<void>((r) => files.listen(0, '127.0.0.1', () => r()));
    base = `http://127.0.0.1:${(files.address() as { port: number }).port}`;
    app = await launchApp();
  });
  after(async () => {
    await app?.close();
    await new Promise((r) => files?.close(r));
  });

  it('reports device facts in their shapes', { skip }, async () => {
    const mac = await call('device_mac');
    assert.match(String(mac.ok), /^(mac-[0-9a-f]{12})?$/);
    const info = await call('device_info');
    assert.equal(String(info.ok).split('|').length, 3, String(info.ok));
  });

  it('lists and creates workspace folders under Documents', { skip }, async () => {
    const root = (await call('ws_root_default')).ok as string;
    assert.equal(root, path.join(app.dir, 'home', 'Documents', '衡岫资料'));
    const made = await call('ws_create_dir', { root, name: '春季上新' });
    assert.equal(made.ok, path.join(root, '春季上新'));
    assert.deepEqual(await call('ws_create_dir', { root, name: '春季上新' }), { err: '同名目录已存在' });
    assert.deepEqual(await call('ws_create_dir', { root, name: '  ' }), { err: '工作空间名称不能为空' });
    const list = (await call('ws_list_dirs', { root })).ok as Array<{ name: string; path: string }>;
    assert.deepEqual(list.map((d) => d.name), ['春季上新']);
  });

  it('saves an agent file into a folder, and nothing on a failed download', { skip }, async () => {
    const root = (await call('ws_root_default')).ok as string;
    const target = path.join(root, '春季上新', '报表.csv');
    assert.deepEqual(await call('agent_file_save', { url: `${base}/report.csv`, path: target }), { ok: target });
    assert.equal(readFileSync(target, 'utf8'), '订单,金额\nA1,9.9\n');

    const cut = await call('agent_file_save', { url: `${base}/cut`, path: path.join(root, 'cut.bin') });
    assert.match(String(cut.err), /^(下载失败|读取失败): /);
    const missing = await call('agent_file_save', { url: `${base}/missing`, path: path.join(root, 'm.bin') });
    assert.match(String(missing.err), /^下载失败: /);
    assert.equal(existsSync(path.join(root, 'cut.bin')) || existsSync(path.join(root, 'm.bin')), false);
    assert.deepEqual(readdirSync(root).filter((n) => n.startsWith('.hv-download')), []);

    const cached = await call('agent_file_prepare', { url: `${base}/report.csv`, name: '../../逃逸.csv' });
    const cachedPath = String(cached.ok);
    assert.equal(path.basename(path.dirname(cachedPath)), 'agent_exports');
    assert.equal(readFileSync(cachedPath, 'utf8'), '订单,金额\nA1,9.9\n');
  });

  // Keys of this flow's own: other flows' programs share the session's keyring and
  // boot on the login token stored there.
  it('keeps credentials in the Secret Service and checks keys', { skip }, async () => {
    assert.deepEqual(await call('credential_set', { key: 'e2e_probe', value: 't-123' }), { ok: null });
    assert.deepEqual(await call('credential_get', { key: 'e2e_probe' }), { ok: 't-123' });
    assert.deepEqual(await call('credential_delete', { key: 'e2e_probe' }), { ok: null });
    assert.deepEqual(await call('credential_get', { key: 'e2e_probe' }), { ok: null });
    assert.deepEqual(await call('credential_get', { key: '' }), { err: '凭据键不合法' });
    assert.deepEqual(await call('credential_set', { key: 'k'.repeat(65), value: 'v' }), { err: '凭据键不合法' });
    // The value never reaches the program's log.
    await call('credential_set', { key: 'e2e_probe_name', value: 'secret-name-9' });
    await call('credential_delete', { key: 'e2e_probe_name' });
    assert.equal(readFileSync(path.join(app.dir, 'app.log'), 'utf8').includes('secret-name-9'), false);
  });
});
