// What the file card's menu does with an exported file through the shell:
// download it into the export cache, open its folder, open it with the default
// program (never when it is a program itself), save it elsewhere. Every failure
// falls back to opening the file's address in a new window.
import { invoke, isDesktopShell, openDirInExplorer, openExternal } from '../../../desktop/bridge';
import { copyText, openWindow } from '../../../desktop/browser';
import { folderOf } from '../agentFiles';
import { agentUrl } from '../../../core/agentHttp';
import { isExecutableName } from './files';
import { type ToastKind } from '../../../core/toast';

export function openInNewWindow(url: string): void {
  openWindow(agentUrl(url));
}

/** The local path of the file in the export cache, or empty. */
export async function prepareLocally(url: string, name: string): Promise<string> {
  if (!isDesktopShell()) return '';
  try {
    const path = await invoke<string>('agent_file_prepare', { url: agentUrl(url), name });
    return typeof path === 'string' ? path : '';
  } catch {
    return '';
  }
}

export type ActionKey = 'folder' | 'default' | 'chat' | 'copy' | 'save' | 'cloud';

export const MENU_ITEMS: Array<{ key: ActionKey; label: string }> = [
  { key: 'folder', label: '打开文件夹' },
  { key: 'default', label: '在默认应用打开' },
  { key: 'chat', label: '添加到对话框' },
  { key: 'copy', label: '复制路径' },
  { key: 'save', label: '下载另存为' },
  { key: 'cloud', label: '上传到云端' },
];

export interface ActionDeps {
  notice(text: string, kind?: ToastKind): void;
  quote(text: string): void;
}

export async function runFileAction(key: ActionKey, f: { name: string; url: string }, deps: ActionDeps): Promise<void> {
  const abs = agentUrl(f.url);
  switch (key) {
    case 'folder': {
      const path = await prepareLocally(f.url, f.name);
      if (path && (await openDirInExplorer(folderOf(path.replace(/[\\/]+$/, ''))))) deps.notice('已打开文件所在文件夹', 'success');
      else openInNewWindow(f.url);
      return;
    }
    case 'default': {
      const path = await prepareLocally(f.url, f.name);
      if (path && (isExecutableName(f.name) || isExecutableName(path))) {
        // A program is never started from here; show where it is instead.
        if (await openDirInExplorer(folderOf(path))) deps.notice('该文件为可执行程序，不会直接运行，已打开所在文件夹', 'warning');
        else deps.notice('该文件为可执行程序，不会直接运行', 'warning');
        return;
      }
      if (!path || !(await openExternal(path))) openInNewWindow(f.url);
      return;
    }
    case 'chat':
      deps.quote(`请基于文件《${f.name}》继续处理`);
      deps.notice('已添加到对话框', 'success');
      return;
    case 'copy':
      try {
        await copyText(abs);
      } catch {
        /* the notice still tells what was meant */
      }
      deps.notice('已复制路径', 'success');
      return;
    case 'save': {
      if (!isDesktopShell()) {
        openInNewWindow(f.url);
        return;
      }
      let target: string | null = null;
      try {
        target = await invoke<string | null>('dialog.save', { defaultPath: f.name });
      } catch {
        openInNewWindow(f.url);
        return;
      }
      if (!target) return;
      try {
        const saved = await invoke<string>('agent_file_save', { url: abs, path: target });
        deps.notice(`已保存到：${typeof saved === 'string' && saved ? saved : target}`, 'success');
      } catch {
        openInNewWindow(f.url);
      }
      return;
    }
    case 'cloud':
      deps.notice('上传到云端即将上线，当前可先「另存为」到本地', 'info');
  }
}
