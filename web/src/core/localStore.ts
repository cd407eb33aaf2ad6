// The pages' local-storage wrapper. Every key it is given gets the prefix
// "hv_work_" (a key that already carries it gets it twice, on purpose: the
// mirrors and browser-mode settings are stored that way). Storage failures
// (quota, disabled storage) are swallowed: reads give null, writes do nothing.

export const LOCAL_PREFIX = 'hv_work_';

function storage(): Storage | null {
  try {
    return window.localStorage;
  } catch {
    return null;
  }
}

export const LocalStore = {
  get(key: string): string | null {
    try {
      return storage()?.getItem(LOCAL_PREFIX + key) ?? null;
    } catch {
      return null;
    }
  },
  set(key: string, value: string): void {
    try {
      storage()?.setItem(LOCAL_PREFIX + key, value);
    } catch {
      /* quota or disabled storage */
    }
  },
  remove(key: string): void {
    try {
      storage()?.removeItem(LOCAL_PREFIX + key);
    } catch {
      /* disabled storage */
    }
  },
  /** Null for an absent or unparsable value. */
  getJSON<T = unknown>(key: string): T | null {
    const text = LocalStore.get(key);
    if (text === null) return null;
    try {
      return JSON.parse(text) as T;
    } catch {
      return null;
    }
  },
  setJSON(key: string, value: unknown): void {
    let text: string | undefined;
    try {
      text = JSON.stringify(value);
    } catch {
      return; // cyclic or otherwise unserialisable: nothing stored
    }
    if (text !== undefined) LocalStore.set(key, text);
  },
};

/** Raw access for the few keys that live without the prefix (legacy keys, statistics). */
export const RawStore = {
  get(key: string): string | null {
    try {
      return storage()?.getItem(key) ?? null;
    } catch {
      return null;
    }
  },
  set(key: string, value: string): void {
    try {
      storage()?.setItem(key, value);
    } catch {
      /* quota or disabled storage */
    }
  },
  remove(key: string): void {
    try {
      storage()?.removeItem(key);
    } catch {
      /* disabled storage */
    }
  },
};
