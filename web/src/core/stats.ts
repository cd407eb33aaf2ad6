// Usage reports: fire-and-forget form posts to the REST server, page-level
// events ("install", "browse") to /api/stat/track and business events (login,
// registration, chat, knowledge search) to /api/stat/biz. Each carries the device
// id, the visit id and the device description gathered once at boot. They go
// through fetch, not apiClient: no envelope, no toast, no expired-login handling;
// the reply and every failure are ignored and the caller never waits.
// The local diagnostic log (diagLog and its ring) is in localLog.ts.
import { getAppVersion, invoke, isDesktopShell } from '../desktop/bridge';
import { RawStore } from './localStore';
import { phpBase } from './serverBases';
import { getSessionToken } from './session';

const device = { id: '', version: '', brand: '', model: '', os: '' };
let visit: { id: string; start: number } | null = null;

const base36 = (n: number) => Math.floor(n).toString(36);
const randomChars = (n: number) => Array.from({ length: n }, () => base36(Math.random() * 36)).join('');

export async function initStatDevice(): Promise<void> {
  if (isDesktopShell()) {
    try {
      const mac = await invoke<string>('device_mac');
      device.id = typeof mac === 'string' && /^mac-[0-9a-f]{12}$/.test(mac) ? mac : '';
    } catch {
      /* the browser id is used */
    }
    try {
      const info = await invoke<string>('device_info');
      const [caption = '', cpu = '', version = ''] = String(info ?? '').split('|');
      device.brand = caption.slice(0, 64);
      device.model = cpu.slice(0, 128);
      device.os = version.slice(0, 64);
    } catch {
      /* fields stay empty */
    }
  }
  device.version = await getAppVersion().catch(() => '');
}

export function newStatSession(): void {
  visit = { id: `s${base36(Date.now())}${randomChars(6)}`, start: Date.now() };
}

export function statDeviceId(): string {
  if (device.id) return device.id;
  try {
    let id = window.localStorage.getItem('hv_stat_device_id');
    if (!id) {
      id = `web-${base36(Date.now())}${randomChars(8)}`;
      window.localStorage.setItem('hv_stat_device_id', id);
    }
    return id.startsWith('web-') ? id : `web-${id}`;
  } catch {
    return '';
  }
}

function platformName(): string {
  const p = (navigator.platform || '').toLowerCase();
  if (p.includes('mac')) return 'mac';
  if (p.includes('win')) return 'win';
  if (p.includes('linux')) return 'linux';
  return 'pc';
}

export type StatOptions = Record<string, string | number | undefined>;

export { clearLogRing, diagLog, getLogDir, readLogRing } from './localLog';

function post(endpoint: string, form: Record<string, string>): void {
  if (typeof fetch !== 'function') return;
  const headers: Record<string, string> = { 'Content-Type': 'application/x-www-form-urlencoded' };
  const token = getSessionToken();
  if (token) headers['X-Token'] = `Bearer ${token}`;
  try {
    void fetch(phpBase() + endpoint, { method: 'POST', headers, body: new URLSearchParams(form).toString() }).catch(
      () => undefined,
    );
  } catch {
    /* reports never fail a caller */
  }
}

export function trackStat(event: string, o: StatOptions = {}): void {
  try {
    sendTrack(event, o);
  } catch {
    /* reports never fail a caller */
  }
}

function sendTrack(event: string, o: StatOptions): void {
  if (!visit) newStatSession();
  const q = new URLSearchParams(window.location.search);
  const pick = (k: string, fallback: string) => (o[k] !== undefined ? String(o[k]) : fallback);
  const firstSegment = window.location.pathname.replace(/^\//, '').split(/[/?]/)[0];
  post('/api/stat/track', {
    product: 'work',
    event,
    platform: pick('platform', platformName()),
    channel: pick('channel', ''),
    utm_source: pick('utm_source', q.get('utm_source') ?? ''),
    utm_medium: pick('utm_medium', q.get('utm_medium') ?? ''),
    utm_campaign: pick('utm_campaign', q.get('utm_campaign') ?? ''),
    referer: pick('referer', document.referrer || ''),
    app_code: pick('app_code', 'work'),
    module_key: pick('module_key', firstSegment || 'work'),
    action: pick('action', event),
    page_url: pick('page_url', window.location.pathname + window.location.search || `work://${event}`),
    device_id: pick('device_id', statDeviceId()),
    session_id: pick('session_id', visit!.id),
    duration: pick('duration', String(Math.max(0, Math.floor((Date.now() - visit!.start) / 1000)))),
    app_version: pick('app_version', device.version),
    device_brand: pick('device_brand', device.brand),
    device_model: pick('device_model', device.model),
    os_version: pick('os_version', device.os),
  });
}

export function reportWorkInstall(): void {
  if (RawStore.get('hv_stat_work_installed') === '1') return;
  RawStore.set('hv_stat_work_installed', '1');
  trackStat('install', { channel: 'first_launch' });
}

export function reportWorkBrowse(): void {
  newStatSession();
  trackStat('browse', { channel: 'app_launch' });
}

/** Options of a business event; every key is optional. */
export interface BizOptions {
  platform?: string;
  channel?: string;
  feature_code?: string;
  tool_name?: string;
  success?: boolean | number;
  tokens?: number;
  cost_ms?: number;
  amount?: number;
  points?: number;
  order_id?: string | number;
  plan_id?: string | number;
  step?: string;
  fail_reason?: string;
  extra?: string | Record<string, unknown>;
  utm_source?: string;
  utm_medium?: string;
  utm_campaign?: string;
  referer?: string;
  page_url?: string;
  [key: string]: unknown;
}

const EXTRA_MAX = 4000;

/** A number option as text: whole when asked, never below `min`, the default for anything not a number. */
function numberText(v: unknown, whole: boolean, min: number | null, fallback = 0): string {
  let n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() !== '' ? Number(v) : NaN;
  if (!Number.isFinite(n)) n = fallback;
  if (whole) n = Math.trunc(n);
  if (min !== null && n < min) n = min;
  return String(n);
}

function optText(v: unknown): string {
  return v === undefined || v === null ? '' : String(v);
}

function extraText(extra: unknown): string | null {
  if (extra === undefined) return null;
  let text: string;
  if (typeof extra === 'string') text = extra;
  else {
    try {
      text = JSON.stringify(extra) ?? '';
    } catch {
      text = '';
    }
  }
  return text.slice(0, EXTRA_MAX);
}

export function reportBiz(event: string, o: BizOptions = {}): void {
  try {
    if (!visit) newStatSession();
    const q = new URLSearchParams(window.location.search);
    const has = (k: string) => o[k] !== undefined && o[k] !== null;
    const pick = (k: string, fallback: string) => (has(k) ? String(o[k]) : fallback);
    const form: Record<string, string> = {
      product: 'work',
      event,
      platform: pick('platform', platformName()),
      channel: pick('channel', ''),
      feature_code: optText(o.feature_code),
      tool_name: optText(o.tool_name),
      success: o.success === false || o.success === 0 ? '0' : '1',
      tokens: numberText(o.tokens, true, 0),
      cost_ms: numberText(o.cost_ms, true, 0),
      amount: numberText(o.amount, false, 0),
      points: numberText(o.points, true, null),
      order_id: optText(o.order_id),
      plan_id: optText(o.plan_id),
      step: optText(o.step),
      fail_reason: optText(o.fail_reason),
      utm_source: pick('utm_source', q.get('utm_source') ?? ''),
      utm_medium: pick('utm_medium', q.get('utm_medium') ?? ''),
      utm_campaign: pick('utm_campaign', q.get('utm_campaign') ?? ''),
      referer: pick('referer', document.referrer || ''),
      page_url: pick('page_url', window.location.pathname + window.location.search),
      device_id: statDeviceId(),
      session_id: visit!.id,
      app_version: device.version,
      device_brand: device.brand,
      device_model: device.model,
      os_version: device.os,
    };
    const extra = extraText(o.extra);
    if (extra !== null) form.extra = extra;
    post('/api/stat/biz', form);
  } catch {
    /* reports never fail a caller */
  }
}
