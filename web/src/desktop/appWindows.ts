// The app's own page windows: the order-on-behalf window and the page
// designer's editor, one of each.
import { isDesktopShell } from './ipc';
import { createWebviewWindow } from './webview';
import { getWindowByLabel } from './window';
import { browserOpen, entryUrl, quietly } from './shared';

export const BEHALF_WIN_NAME = 'behalf_order';
export const DIY_EDITOR_WIN_NAME = 'diy_editor';

export async function openBehalfWindow(): Promise<void> {
  const url = entryUrl('?win=behalf');
  const fallback = () => browserOpen(url, BEHALF_WIN_NAME, 'width=1280,height=840');
  if (!isDesktopShell()) return fallback();
  // One behalf window: a second open brings the existing one forward.
  const existing = await quietly(() => getWindowByLabel(BEHALF_WIN_NAME));
  if (existing) {
    await quietly(() => existing.unminimize());
    await quietly(() => existing.show());
    await quietly(() => existing.setFocus());
    return;
  }
  try {
    await createWebviewWindow(BEHALF_WIN_NAME, {
      url, title: '代客下单', width: 1280, height: 840, center: true, decorations: true,
    });
  } catch {
    fallback();
  }
}

export async function openDiyEditorWindow(mode: string, pageId: string | number, name: string): Promise<boolean> {
  const url = entryUrl(`?win=diy_editor&mode=${mode}&page_id=${pageId}&name=${encodeURIComponent(name)}`);
  const fallback = () => browserOpen(url, DIY_EDITOR_WIN_NAME, 'width=1400,height=920');
  if (!isDesktopShell()) {
    fallback();
    return true;
  }
  // The shell has no "navigate" operation: an open editor is brought forward and
  // replaced by a new one at the new address.
  const existing = await quietly(() => getWindowByLabel(DIY_EDITOR_WIN_NAME));
  if (existing) {
    await quietly(() => existing.show());
    await quietly(() => existing.setFocus());
    await quietly(() => existing.destroy());
  }
  try {
    await createWebviewWindow(DIY_EDITOR_WIN_NAME, {
      url, title: '可视化编辑', width: 1400, height: 920, center: true, decorations: true, resizable: true, visible: true,
    });
  } catch {
    fallback();
  }
  return true;
}
