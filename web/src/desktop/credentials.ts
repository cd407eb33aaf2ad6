// The two credentials in the system's secret store and the shell's settings
// sections. Outside the shell credentials live only as long as the page.
import { invoke, isDesktopShell } from './ipc';
import { quietly } from './shared';

export type CredentialKey = 'auth_token' | 'remember_account';
const CREDENTIAL_KEYS: ReadonlySet<string> = new Set(['auth_token', 'remember_account']);
// Browser mode: credentials live only as long as the page.
const pageCredentials = new Map<string, string>();

function checkCredentialKey(key: string): void {
  if (!CREDENTIAL_KEYS.has(key)) throw new Error(`未知凭据键: ${key}`);
}

export async function credentialGet(key: CredentialKey | string): Promise<string | null> {
  checkCredentialKey(key);
  if (!isDesktopShell()) return pageCredentials.get(key) ?? null;
  const v = await quietly(() => invoke<string | null>('credential_get', { key }));
  return typeof v === 'string' ? v : null;
}

export async function credentialSet(key: CredentialKey | string, value: string | null | undefined): Promise<void> {
  checkCredentialKey(key);
  const text = value ?? '';
  if (!isDesktopShell()) {
    if (text === '') pageCredentials.delete(key);
    else pageCredentials.set(key, text);
    return;
  }
  await quietly(() => (text === '' ? invoke('credential_delete', { key }) : invoke('credential_set', { key, value: text })));
}

export function credentialDelete(key: CredentialKey | string): Promise<void> {
  return credentialSet(key, '');
}

/** The shell's settings section; null on failure or a null reply. Browser mode
 *  keeps sections in local storage (the settings module's settingGet). */
export async function shellSettingGet<T = unknown>(section: string): Promise<T | null> {
  const v = await quietly(() => invoke<T | null>('setting_get', { section }));
  return v === undefined || v === null ? null : v;
}

export async function shellSettingSet(section: string, value: unknown): Promise<void> {
  await quietly(() => invoke('setting_set', { section, value }));
}
