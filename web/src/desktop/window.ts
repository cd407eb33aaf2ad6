// Windows by label. Every operation names its window explicitly, so a page may
// act on another window (the main window shows the mask, for example) as far as
// its own grant allows. Positions and sizes are physical pixels unless noted.
import { listen } from './events';
import { currentLabel, invoke, type UnlistenFn } from './ipc';

export interface Position { x: number; y: number }
export interface Size { width: number; height: number }
export interface Monitor {
  name: string | null;
  position: Position;
  size: Size;
  workArea: { position: Position; size: Size };
  scaleFactor: number;
}

/** The shell sends this to a page that listens, in place of closing its window. */
export const CLOSE_REQUESTED_EVENT = 'hv://window/close-requested';

export interface CloseRequestedEvent {
  preventDefault(): void;
  readonly defaultPrevented: boolean;
}

export class ShellWindow {
  constructor(readonly label: string) {}

  private op<T = null>(name: string, args: object = {}): Promise<T> {
    return invoke<T>(`window.${name}`, { label: this.label, ...args });
  }

  show() { return this.op('show'); }
  hide() { return this.op('hide'); }
  close() { return this.op('close'); }
  destroy() { return this.op('destroy'); }
  setFocus() { return this.op('set_focus'); }
  minimize() { return this.op('minimize'); }
  unminimize() { return this.op('unminimize'); }
  maximize() { return this.op('maximize'); }
  unmaximize() { return this.op('unmaximize'); }
  toggleMaximize() { return this.op('toggle_maximize'); }
  center() { return this.op('center'); }
  startDragging() { return this.op('start_dragging'); }
  setPosition(x: number, y: number, logical = false) { return this.op('set_position', { x, y, logical }); }
  setSize(width: number, height: number, logical = false) { return this.op('set_size', { width, height, logical }); }
  /** Logical pixels. */
  setMinSize(width: number, height: number) { return this.op('set_min_size', { width, height }); }
  setAlwaysOnTop(value: boolean) { return this.op('set_always_on_top', { value }); }
  setFullscreen(value: boolean) { return this.op('set_fullscreen', { value }); }
  setResizable(value: boolean) { return this.op('set_resizable', { value }); }
  setTitle(value: string) { return this.op('set_title', { value }); }
  title() { return this.op<string>('title'); }
  outerPosition() { return this.op<Position>('outer_position'); }
  innerPosition() { return this.op<Position>('inner_position'); }
  outerSize() { return this.op<Size>('outer_size'); }
  innerSize() { return this.op<Size>('inner_size'); }
  scaleFactor() { return this.op<number>('scale_factor'); }
  isMaximized() { return this.op<boolean>('is_maximized'); }
  isMinimized() { return this.op<boolean>('is_minimized'); }
  isVisible() { return this.op<boolean>('is_visible'); }
  isFocused() { return this.op<boolean>('is_focused'); }
  isFullscreen() { return this.op<boolean>('is_fullscreen'); }
  currentMonitor() { return this.op<Monitor | null>('current_monitor'); }
  primaryMonitor() { return this.op<Monitor | null>('primary_monitor'); }

  /**
   * Takes over the close requests of this page's own window (the window manager's
   * close button, `close()`): while listening, the shell keeps the window open and
   * calls `handler`; unless the handler prevents it, the window is then destroyed.
   */
  onCloseRequested(handler: (e: CloseRequestedEvent) => void | Promise<void>): Promise<UnlistenFn> {
    if (this.label !== currentLabel()) return Promise.reject(new Error(`onCloseRequested: ${this.label} is not this page's window`));
    return listen(CLOSE_REQUESTED_EVENT, async () => {
      let prevented = false;
      const e: CloseRequestedEvent = {
        preventDefault: () => { prevented = true; },
        get defaultPrevented() { return prevented; },
      };
      await handler(e);
      if (!prevented) await this.destroy();
    });
  }
}

export function getCurrentWindow(): ShellWindow {
  return new ShellWindow(currentLabel());
}

export function allWindowLabels(): Promise<string[]> {
  return invoke<string[]>('window.get_all_windows');
}

/** The window with this label, or null when the shell has none. */
export async function getWindowByLabel(label: string): Promise<ShellWindow | null> {
  const labels = await allWindowLabels();
  return Array.isArray(labels) && labels.includes(label) ? new ShellWindow(label) : null;
}

export function cursorPosition(): Promise<Position> {
  return invoke<Position>('window.cursor_position');
}
