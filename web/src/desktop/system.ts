// What the program asks of the desktop session: its version, start with the
// session, notices, the log, standard folders, a confirm box, and the size of
// the local storage.
import { confirmBox } from './browser';
import { isDesktopShell } from './ipc';
import * as app from './app';
import * as autostart from './autostart';
import * as dialog from './dialog';
import * as logFacility from './log';
import * as notification from './notification';
import * as pathFacility from './path';
import { quietly } from './shared';

export async function getAppVersion(): Promise<string> {
  if (!isDesktopShell()) return '0.1.0';
  const v = await quietly(() => app.getVersion());
  return typeof v === 'string' && v !== '' ? v : '0.1.0';
}

/** Characters held by local storage: key length plus value length of every entry. */
export function getCacheSize(): { bytes: number; text: string } {
  let bytes = 0;
  try {
    const ls = window.localStorage;
    for (let i = 0; i < ls.length; i++) {
      const key = ls.key(i);
      if (key === null) continue;
      bytes += key.length + (ls.getItem(key)?.length ?? 0);
    }
  } catch {
    /* storage unavailable: 0 */
  }
  const text = bytes >= 1048576 ? `${(bytes / 1048576).toFixed(1)} MB` : `${(bytes / 1024).toFixed(1)} KB`;
  return { bytes, text };
}

export async function getAutostartReal(): Promise<boolean | null> {
  if (!isDesktopShell()) return null;
  const on = await quietly(() => autostart.isEnabled());
  return typeof on === 'boolean' ? on : null;
}

/** Turns the shell's start-with-the-session on or off; failure ignored. The
 *  switch's mirror and settings key are the settings module's (setAutostart). */
export async function setShellAutostart(on: boolean): Promise<void> {
  if (isDesktopShell()) await quietly(() => (on ? autostart.enable() : autostart.disable()));
}

async function showHtmlNotification(title: string, body: string): Promise<void> {
  if (typeof Notification === 'undefined') return;
  if (Notification.permission === 'granted') {
    new Notification(title, { body });
    return;
  }
  if (Notification.permission !== 'denied') {
    const answer = await Notification.requestPermission();
    if (answer === 'granted') new Notification(title, { body });
  }
}

/** A desktop notice, whatever the user's switch says (showNotification checks it). */
export async function sendNotice(title: string, body: string): Promise<void> {
  if (isDesktopShell()) {
    try {
      let granted = await notification.isPermissionGranted();
      if (!granted) granted = (await notification.requestPermission()) === 'granted';
      if (granted) {
        await notification.sendNotification({ title, body });
        return;
      }
    } catch {
      /* the browser way below */
    }
  }
  await quietly(() => showHtmlNotification(title, body));
}

/** Writes one line into the application log; false when the facility is unavailable. */
export async function writeAppLog(level: logFacility.LogLevel, message: string): Promise<boolean> {
  if (!isDesktopShell()) return false;
  return (await quietly(() => logFacility.log(level, message).then(() => true))) ?? false;
}

/** A standard folder of the shell, null outside the desktop or on failure. */
export async function resolveAppDirectory(directory: pathFacility.BaseDirectory): Promise<string | null> {
  if (!isDesktopShell()) return null;
  const p = await quietly(() => pathFacility.resolveDirectory(directory));
  return typeof p === 'string' && p !== '' ? p : null;
}

/** Asks the user with a native box in the shell, window.confirm elsewhere. */
export async function confirmDialog(text: string, title?: string): Promise<boolean> {
  if (isDesktopShell()) {
    const ok = await quietly(() => dialog.message(text, { title, buttons: 'okcancel' }));
    if (typeof ok === 'boolean') return ok;
  }
  return Promise.resolve(confirmBox(text));
}
