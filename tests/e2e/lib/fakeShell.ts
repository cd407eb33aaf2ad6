// A fake of the desktop shell for browser-mode flows. Its state (settings
// sections, credentials, windows, the call log) lives in the test process; each
// page gets a `window.__HV_IPC__` that forwards calls here over an exposed
// function, so a test reads and changes the shell's state directly.
import type { Page } from 'puppeteer-core';

export type FakeHandler = (args: Record<string, unknown>, label: string) => unknown;
export interface FakeCall { label: string; cmd: string; args: Record<string, unknown> }

// The page's end: window.__HV_IPC__ over the two exposed functions.
const PAGE_SIDE = `function (winLabel) {
  var listeners = new Map();
  window.__hvFakeDeliver = function (event, payload) {
    var set = listeners.get(event);
    if (set) set.forEach(function (h) { h(payload, event); });
  };
  window.__HV_IPC__ = {
    label: winLabel,
    ready: Promise.resolve(),
    invoke: function (cmd, args) {
      return window.__hvFakeInvoke(winLabel, cmd, args || {}).then(function (r) {
        if (!r.ok) throw r.error;
        return r.value;
      });
    },
    listen: function (event, handler) {
      if (!listeners.has(event)) listeners.set(event, new Set());
      listeners.get(event).add(handler);
      return Promise.resolve(function () { listeners.get(event).delete(handler); });
    },
    emit: function (event, payload) { return window.__hvFakeEmit(winLabel, '*', event, payload === undefined ? null : payload); },
    emitTo: function (target, event, payload) { return window.__hvFakeEmit(winLabel, target, event, payload === undefined ? null : payload); }
  };
}`;

export class FakeShell {
  sections: Record<string, unknown> = {};
  credentials: Record<string, string> = {};
  windows = new Set<string>(['main']);
  calls: FakeCall[] = [];
  private pages = new Map<string, Page>();

  handlers: Record<string, FakeHandler> = {
    setting_get: ({ section }) => {
      this.checkSection(section);
      return this.sections[section as string] ?? null;
    },
    setting_set: ({ section, value }) => {
      this.checkSection(section);
      this.sections[section as string] = value;
      return null;
    },
    credential_get: ({ key }) => this.credentials[key as string] ?? null,
    credential_set: ({ key, value }) => {
      this.credentials[key as string] = String(value);
      return null;
    },
    credential_delete: ({ key }) => {
      delete this.credentials[key as string];
      return null;
    },
    device_mac: () => 'mac-0123456789ab',
    device_info: () => 'Debian GNU/Linux 12|Test CPU|12',
    'app.version': () => '1.0.1',
    'log.log': () => null,
    'window.get_all_windows': () => [...this.windows],
    'webview.create_webview_window': ({ label }) => {
      this.windows.add(String(label));
      return null;
    },
  };

  constructor(init: { sections?: Record<string, unknown>; credentials?: Record<string, string> } = {}) {
    Object.assign(this.sections, init.sections);
    Object.assign(this.credentials, init.credentials);
  }

  private checkSection(section: unknown): void {
    if (section !== 'account' && section !== 'system') throw `unknown section: ${String(section)}`;
  }

  /** Gives `page` the shell's IPC object as window `label`, from its next navigation on. */
  async attach(page: Page, label = 'main'): Promise<void> {
    this.pages.set(label, page);
    await page.exposeFunction('__hvFakeInvoke', async (from: string, cmd: string, args: Record<string, unknown>) => {
      this.calls.push({ label: from, cmd, args });
      const h = this.handlers[cmd];
      if (!h) return { ok: false, error: `Command ${cmd} not found` };
      try {
        return { ok: true, value: (await h(args, from)) ?? null };
      } catch (e) {
        return { ok: false, error: typeof e === 'string' ? e : String((e as Error)?.message ?? e) };
      }
    });
    await page.exposeFunction('__hvFakeEmit', (_from: string, target: string, event: string, payload: unknown) =>
      target === '*' ? this.emit(event, payload) : this.emitTo(target, event, payload),
    );
    // Given as text: the test runner's transpiler adds helpers to functions that the page lacks.
    await page.evaluateOnNewDocument(`(${PAGE_SIDE})(${JSON.stringify(label)})`);
  }

  async emitTo(label: string, event: string, payload: unknown): Promise<void> {
    const page = this.pages.get(label);
    if (page && !page.isClosed()) {
      await page.evaluate(`window.__hvFakeDeliver && window.__hvFakeDeliver(${JSON.stringify(event)}, ${JSON.stringify(payload ?? null)})`);
    }
  }

  async emit(event: string, payload: unknown): Promise<void> {
    await Promise.all([...this.pages.keys()].map((l) => this.emitTo(l, event, payload)));
  }
}
