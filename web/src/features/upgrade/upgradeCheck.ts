// The upgrade check: the server's newest release against the running version,
// with a five-minute cache so that the notice poll asks the server rarely. A
// failed check is cached as "nothing" too, so a broken server is asked again
// only after the same five minutes.
import { getAppVersion } from '../../desktop/bridge';
import { apiRequest } from '../../core/http';
import { compareVersions } from './versions';

export interface UpgradeInfo {
  version?: string;
  pub_date?: string;
  notes?: string;
  download_url?: string;
  force_update?: unknown;
  channel?: string;
}

export interface UpgradeOffer {
  version: string;
  date: string;
  notes: string;
  downloadUrl: string;
  forceUpdate: boolean;
  channel: string;
  hasNew: boolean;
}

export interface Notice {
  id: string;
  kind: string;
  title: string;
  desc: string;
  route: string;
  downloadUrl: string;
}

export const CHECK_CACHE_MS = 300000;

let cache: { at: number; offer: UpgradeOffer | null } | null = null;

export function getUpgradeInfo(): Promise<UpgradeInfo> {
  return apiRequest<UpgradeInfo>({ url: '/api/workbench/upgrade/info', method: 'get' });
}

const text = (v: unknown) => (typeof v === 'string' ? v : v === undefined || v === null ? '' : String(v));

export function offerOf(info: UpgradeInfo | null | undefined, running: string): UpgradeOffer | null {
  const version = text(info?.version);
  if (!info || version === '') return null;
  return {
    version,
    date: text(info.pub_date),
    notes: text(info.notes),
    downloadUrl: text(info.download_url),
    forceUpdate: !!info.force_update,
    channel: text(info.channel) || 'stable',
    hasNew: compareVersions(version, running) > 0,
  };
}

/** The newer release, or null; within five minutes of the last check, the cached answer. */
export async function checkUpgrade(force = false): Promise<UpgradeOffer | null> {
  if (!force && cache && Date.now() - cache.at < CHECK_CACHE_MS) return cache.offer?.hasNew ? cache.offer : null;
  try {
    const running = await getAppVersion();
    const offer = offerOf(await getUpgradeInfo(), running);
    cache = { at: Date.now(), offer };
    return offer?.hasNew ? offer : null;
  } catch {
    cache = { at: Date.now(), offer: null };
    return null;
  }
}

export function upgradeNotice(offer: UpgradeOffer): Notice {
  return {
    id: `upgrade_${offer.version}`,
    kind: 'upgrade',
    title: `发现新版本 v${offer.version}`,
    desc: offer.notes || '检测到新版本，建议尽快升级',
    route: 'update',
    downloadUrl: offer.downloadUrl,
  };
}

/** Zero or one notice: the upgrade notice when a newer release is offered. */
export async function upgradeNotices(): Promise<Notice[]> {
  const offer = await checkUpgrade().catch(() => null);
  return offer ? [upgradeNotice(offer)] : [];
}

/** Tests: forget the cached check. */
export function resetUpgradeCheckForTests(): void {
  cache = null;
}
