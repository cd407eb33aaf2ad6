// The desktop bridge: the one module through which page code reaches the shell.
// Each export works in the desktop shell (over the IPC bridge) and falls back to
// browser behaviour elsewhere. A failing native call never throws into a page,
// except for the credential key check, openMaskWindow and captureRegionShot.
// The work lives in one module per job beside this one; pages import it here.
export { isDesktopShell, invoke, currentLabel } from './ipc';
export type { UnlistenFn } from './ipc';
export { emit, emitTo, listen, once } from './events';
export { getCurrentWindow, getWindowByLabel, ShellWindow } from './window';
export { isWindows, platformLabel, runningPlatform, type Platform } from './platform';
export { isLocalPath, openDirInExplorer, openExternal, pickDirectory } from './opening';
export { BEHALF_WIN_NAME, DIY_EDITOR_WIN_NAME, openBehalfWindow, openDiyEditorWindow } from './appWindows';
export {
  confirmDialog, getAppVersion, getAutostartReal, getCacheSize, resolveAppDirectory, sendNotice, setShellAutostart, writeAppLog,
} from './system';
export { credentialDelete, credentialGet, credentialSet, shellSettingGet, shellSettingSet, type CredentialKey } from './credentials';
export {
  CAPSHOOT_WIN_NAME, MASK_WIN_NAME, captureRegionShot, closeMaskWindow, enterWindowFullscreen, exitWindowFullscreen, openCapShootWindow,
  openInImageViewer, openMaskWindow, openRegionOcrWindow, rememberCapShootPos, type ShotImage, type WindowRect,
} from './screenTools';
