// Creating web-view windows. The shell answers once the window exists, or
// rejects with the cause; sizes and positions are logical pixels.
import { invoke } from './ipc';

export interface WebviewWindowOptions {
  url: string;
  title?: string;
  width?: number;
  height?: number;
  x?: number;
  y?: number;
  minWidth?: number;
  minHeight?: number;
  decorations?: boolean;
  alwaysOnTop?: boolean;
  skipTaskbar?: boolean;
  resizable?: boolean;
  shadow?: boolean;
  visible?: boolean;
  focus?: boolean;
  transparent?: boolean;
  center?: boolean;
  maximized?: boolean;
  fullscreen?: boolean;
}

export async function createWebviewWindow(label: string, options: WebviewWindowOptions): Promise<void> {
  await invoke('webview.create_webview_window', { label, ...options });
}
