// The shell's injected page script (src/shell/page/bridge.js), run against a fake
// channel: the boot's reads asked early and how they serve the page's calls.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import vm from 'node:vm';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';

const SOURCE = readFileSync(path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../src/shell/page/bridge.js'), 'utf8').replace('__HV_LABEL__', '"main"');

// Loads the script in a fresh context; `answer` gives each call's {ok, value|error}.
function loadBridge(answer) {
  const sent = [];
  const hvBridge = {
    call(body, cb) {
      const m = JSON.parse(body);
      sent.push({ cmd: m.cmd, args: m.args });
      cb(JSON.stringify({ id: m.id, ...answer({ cmd: m.cmd, args: m.args }) }));
    },
    reply: { connect() {} },
    event: { connect() {} },
  };
  const window = {};
  window.top = window;
  const ctx = vm.createContext({
    window, location: { protocol: 'hv:', host: 'app' }, document: { addEventListener() {} },
    qt: { webChannelTransport: {} }, setTimeout, console,
    QWebChannel: function (_t, cb) { cb({ objects: { hvBridge } }); },
  });
  vm.runInContext(SOURCE, ctx);
  return { ipc: window.__HV_IPC__, sent };
}

const values = {
  'credential_get auth_token': 'tok', 'setting_get account': { a: 1 }, 'credential_get remember_account': null,
  device_mac: 'mac-0123456789ab', device_info: 'x|y|z', 'app.version': '1.0.1',
};
const valueOf = (s) => values[[s.cmd, s.args.key ?? s.args.section].filter(Boolean).join(' ')] ?? null;
const EARLY = 6;

describe('page bridge: the boot reads asked early', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('asks them once when the channel is up and serves the first identical call from them', async () => {
    const { ipc, sent } = loadBridge((s) => ({ ok: true, value: valueOf(s) }));
    await ipc.ready;
    expect(sent.map((s) => s.cmd)).toEqual(['credential_get', 'setting_get', 'credential_get', 'device_mac', 'device_info', 'app.version']);
    expect(await ipc.invoke('credential_get', { key: 'auth_token' })).toBe('tok');
    expect(await ipc.invoke('app.version')).toBe('1.0.1');
    expect(sent).toHaveLength(EARLY);
    // Served once: the next identical call is asked again.
    expect(await ipc.invoke('credential_get', { key: 'auth_token' })).toBe('tok');
    expect(sent).toHaveLength(EARLY + 1);
  });

  it.each([
    { name: 'a credential write drops that credential', write: ['credential_set', { key: 'auth_token', value: 'n' }], read: ['credential_get', { key: 'auth_token' }], live: true },
    { name: 'a credential delete drops that credential', write: ['credential_delete', { key: 'auth_token' }], read: ['credential_get', { key: 'auth_token' }], live: true },
    { name: 'a settings write drops that section', write: ['setting_set', { section: 'account', value: {} }], read: ['setting_get', { section: 'account' }], live: true },
    { name: 'a write of another credential keeps it', write: ['credential_set', { key: 'remember_account', value: 'n' }], read: ['credential_get', { key: 'auth_token' }], live: false },
    { name: 'other args are another call', write: ['log.log', {}], read: ['setting_get', { section: 'system' }], live: true },
  ])('$name', async ({ write, read, live }) => {
    const { ipc, sent } = loadBridge((s) => ({ ok: true, value: valueOf(s) }));
    await ipc.ready;
    await ipc.invoke(write[0], write[1]);
    await ipc.invoke(read[0], read[1]);
    expect(sent.slice(EARLY).map((s) => s.cmd)).toEqual(live ? [write[0], read[0]] : [write[0]]);
  });

  it('an early read that failed rejects the call it serves with the message', async () => {
    const { ipc, sent } = loadBridge((s) => (s.cmd === 'device_mac' ? { ok: false, error: '读取失败' } : { ok: true, value: null }));
    await ipc.ready;
    await expect(ipc.invoke('device_mac', {})).rejects.toBe('读取失败');
    expect(sent).toHaveLength(EARLY);
  });

  it('what the start did not use is dropped after a few seconds', async () => {
    const { ipc, sent } = loadBridge((s) => ({ ok: true, value: valueOf(s) }));
    await ipc.ready;
    vi.advanceTimersByTime(3000);
    expect(await ipc.invoke('credential_get', { key: 'auth_token' })).toBe('tok');
    expect(sent).toHaveLength(EARLY + 1);
  });
});
