// Usage reports: fire-and-forget form posts to the REST server. This holds the
// boot's part (device description, install and browse events); business events
// come with their pages.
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
      if (typeof mac === 'string' && /^mac-[0-9a-f]{12}$/.test(mac)) device.id = mac;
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

function post(endpoint: string, form: Record<string, string>): void {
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
