// The screen tools as the user opens them: the workbench's 工具 rows and the
// tray's items (the tray sends "hv-open-tool" with the tool's page selector to
// the main window, which opens it here, so both go through one opener).
import { listen, openCapShootWindow, openRegionOcrWindow, type UnlistenFn } from '../../desktop/bridge';
import { type ToastKind } from '../../core/toast';

export type ScreenToolKey = 'snapshot' | 'capshoot';

export interface ScreenTool {
  key: ScreenToolKey;
  name: string;
  hint: string;
  open(): Promise<void>;
}

export const SCREEN_TOOLS: readonly ScreenTool[] = [
  { key: 'snapshot', name: '区域订单识别', hint: '框选微信聊天区，识别成文字填入输入框', open: openRegionOcrWindow },
  { key: 'capshoot', name: '长截图', hint: '自动滚动聊天区，拼成一张长图放入附件', open: openCapShootWindow },
];

const failureText = (e: unknown) => (e instanceof Error ? e.message : String(e)) || '打开工具窗口失败';

/** Opens a tool by key; a failure goes to `notice`. Unknown keys do nothing. */
export async function openScreenTool(key: string, notice: (text: string, kind?: ToastKind) => void): Promise<void> {
  const tool = SCREEN_TOOLS.find((t) => t.key === key);
  if (!tool) return;
  try {
    await tool.open();
  } catch (e) {
    notice(failureText(e), 'error');
  }
}

/** The main window's side of the tray's tool items. */
export function listenOpenToolRequests(notice: (text: string, kind?: ToastKind) => void): Promise<UnlistenFn> {
  return listen<string>('hv-open-tool', (key) => void openScreenTool(String(key), notice));
}
