// 清空本地数据: everything of this user kept on this computer goes: the local
// keys of the program, the session storage, the log ring, the login token with
// its credential and the remembered account. Cloud data is not touched.
import { credentialDelete } from '../../desktop/bridge';
import { applyAppearance, readAppearance } from '../../core/appearance';
import { clearLogRing, diagLog } from '../../core/localLog';
import { LOCAL_PREFIX } from '../../core/localStore';
import { AuthStore } from '../../core/authStore';

const LEGACY_TOKEN = 'merchantToken';

export function removeLocalKeys(storage: Storage = window.localStorage): void {
  const doomed: string[] = [];
  for (let i = 0; i < storage.length; i++) {
    const k = storage.key(i);
    if (k !== null && (k.startsWith(LOCAL_PREFIX) || k === LEGACY_TOKEN)) doomed.push(k);
  }
  for (const k of doomed) storage.removeItem(k);
}

export async function wipeLocalData(): Promise<void> {
  try {
    removeLocalKeys();
    window.sessionStorage.clear();
  } catch {
    /* storage unavailable: nothing kept there either */
  }
  clearLogRing();
  // The other windows follow the removed key; this one is told here.
  applyAppearance(readAppearance());
  await AuthStore.getState().logout();
  // The sign-out does not wait for the credential store; the wipe does.
  await Promise.all([credentialDelete('auth_token'), credentialDelete('remember_account')].map((p) => p.catch(() => undefined)));
  await diagLog('settings.wipe_local');
}
