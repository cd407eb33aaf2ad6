// The settings sections the pages keep ("account" and "system" reach
// "setting.json" in the desktop shell; other sections live only in a browser).
// A merge reads the whole section and writes it back, so merges of one section
// are queued one after the other: two patches started together both land.
// The two switches of the system section (autostart, notify) keep a local mirror
// that pages read synchronously.
import {
  credentialGet, credentialSet, isDesktopShell, sendNotice, setShellAutostart, shellSettingGet, shellSettingSet,
} from '../desktop/bridge';
import { LocalStore, RawStore } from './localStore';

export type Section = Record<string, unknown>;

const SETTING_PREFIX = 'hv_work_setting_';

export async function settingGet<T = unknown>(section: string): Promise<T | null> {
  if (!isDesktopShell()) return LocalStore.getJSON<T>(SETTING_PREFIX + section);
  return shellSettingGet<T>(section);
}

export async function settingSet(section: string, value: unknown): Promise<void> {
  if (!isDesktopShell()) {
    LocalStore.setJSON(SETTING_PREFIX + section, value);
    return;
  }
  await shellSettingSet(section, value);
}

// Tail of the merge queue per section; never rejects.
const tails = new Map<string, Promise<void>>();

function asSection(value: unknown): Section {
  return value && typeof value === 'object' && !Array.isArray(value) ? { ...(value as Section) } : {};
}

async function readSection(section: string): Promise<Section> {
  await tails.get(section); // read after the merges already started
  return asSection(await settingGet(section));
}

function mergeSection(section: string, patch: Section): Promise<void> {
  const run = async () => {
    const current = asSection(await settingGet(section));
    await settingSet(section, { ...current, ...patch });
  };
  const next = (tails.get(section) ?? Promise.resolve()).then(run).catch(() => undefined);
  tails.set(section, next);
  return next;
}

export function getAccount(): Promise<Section> { return readSection('account'); }
export function getSystem(): Promise<Section> { return readSection('system'); }
export function setAccount(patch: Section): Promise<void> { return mergeSection('account', patch); }
export function setSystem(patch: Section): Promise<void> { return mergeSection('system', patch); }

const AUTOSTART_MIRROR = 'hv_work_autostart';
const NOTIFY_MIRROR = 'hv_work_notify';

export function getAutostart(): boolean {
  return LocalStore.get(AUTOSTART_MIRROR) === '1';
}

export async function setAutostart(on: boolean): Promise<void> {
  await setShellAutostart(on);
  LocalStore.set(AUTOSTART_MIRROR, on ? '1' : '0');
  await setSystem({ autostart: on });
}

export function getNotifyEnabled(): boolean {
  return LocalStore.get(NOTIFY_MIRROR) !== '0';
}

export function setNotifyEnabled(on: boolean): void {
  LocalStore.set(NOTIFY_MIRROR, on ? '1' : '0');
  void setSystem({ notify: on });
}

/** A desktop notice when a task ends, unless the user turned notices off. */
export async function showNotification(title: string, body: string): Promise<void> {
  if (!getNotifyEnabled()) return;
  await sendNotice(title, body);
}

// Legacy keys of an older release, read and removed raw (without the prefix of LocalStore).
const LEGACY_SWITCHES: ReadonlyArray<[string, string]> = [
  ['hv_work_autostart', 'autostart'],
  ['hv_work_notify', 'notify'],
  ['hv_work_autoupdate', 'autoupdate'],
  ['hv_work_update_channel', 'update_channel'],
];
const LEGACY_ACCOUNT = 'hv_work_account';
const LEGACY_USER_INFO = 'hv_work_user_info';

/**
 * Boot step: moves the older release's local keys into the settings sections and
 * the remembered login name into its credential. Running it again changes nothing.
 */
export async function migrateLocalStorageToSetting(): Promise<void> {
  try {
    if (!isDesktopShell()) {
      RawStore.remove(LEGACY_USER_INFO);
      RawStore.remove(LEGACY_ACCOUNT);
      return;
    }
    const collected: Section = {};
    for (const [key, name] of LEGACY_SWITCHES) {
      const value = RawStore.get(key);
      if (value === null) continue;
      collected[name] = name === 'update_channel' ? value : value === '1';
      RawStore.remove(key);
    }

    const account = await getAccount();
    let remembered: unknown = RawStore.get(LEGACY_ACCOUNT);
    if (remembered === null) remembered = account.remember_account;
    if (typeof remembered === 'string' && remembered.trim() !== '') {
      const stored = await credentialGet('remember_account');
      if (!stored) await credentialSet('remember_account', remembered.trim());
    }

    RawStore.remove(LEGACY_ACCOUNT);
    RawStore.remove(LEGACY_USER_INFO);
    // Every start runs this: the section is written only until both keys are cleared.
    if (account.remember_account !== null || account.user_info !== null) await setAccount({ remember_account: null, user_info: null });

    if (Object.keys(collected).length > 0) await setSystem(collected);
  } catch (e) {
    console.warn('[migrateLocalStorageToSetting] failed:', e);
  }
}
