// What the main window takes from the screen tools: the long screenshot's image
// ("wx-shot-done") becomes a picture chip of the composer, as a region
// screenshot does, and the recognised lines ("wx-region-lines") are written into
// the composer's text for the user to read over and send. Both open the chat,
// where the composer is, and bring the main window forward once the tool is
// done (not during recognition: the user is scrolling the chat in another program).
import { getCurrentWindow, listen, type UnlistenFn } from '../../../desktop/bridge';
import { workbenchGlobal } from '../../../core/workbench/globalW';
import { WorkbenchStore } from '../../../core/workbench/workbenchStore';
import { ChatStore, chatActions } from '../chatController';
import { ChipStore, setChips } from './chips';
import { longShotChip } from './logic';

export interface ShotDone { png: string; frames?: number; width?: number; height?: number; mime?: string; slices?: number }

/**
 * The composer's text after a batch of recognised lines. Each batch carries the
 * whole list so far: it replaces the block written for the previous batch while
 * the text still ends with it, else (the user edited it) it goes on a new line.
 */
export function fillRegionLines(input: string, block: string, lines: string[]): { input: string; block: string } {
  const next = lines.join('\n');
  if (block !== '' && input.endsWith(block)) return { input: input.slice(0, input.length - block.length) + next, block: next };
  const sep = input === '' || input.endsWith('\n') ? '' : '\n';
  return { input: input + sep + next, block: next };
}

function showChat(): void {
  if (WorkbenchStore.getState().view.type !== 'ai') WorkbenchStore.getState().openAi();
}

function bringForward(): void {
  showChat();
  const win = getCurrentWindow();
  void win.show().catch(() => undefined);
  void win.setFocus().catch(() => undefined);
}

/** Starts taking the tools' results; the returned function stops it. */
export async function listenToolResults(): Promise<UnlistenFn> {
  // The block written for the current recognition; it ends with "wx-region-stop".
  let block = '';
  const stops = await Promise.all([
    listen<ShotDone>('wx-shot-done', (p) => {
      if (!p || typeof p.png !== 'string' || p.png === '') return;
      const mime = p.mime || 'image/png';
      setChips([...ChipStore.getState().chips, longShotChip(new Date(), `data:${mime};base64,${p.png}`, mime)]);
      bringForward();
      workbenchGlobal()?.toast('已添加长截图到附件', 'success');
    }),
    listen<string[]>('wx-region-lines', (lines) => {
      if (!Array.isArray(lines)) return;
      const kept = lines.filter((l): l is string => typeof l === 'string');
      if (kept.length === 0) return;
      const r = fillRegionLines(ChatStore.getState().input, block, kept);
      block = r.block;
      chatActions.setInput(r.input);
      showChat();
    }),
    listen('wx-region-stop', () => {
      if (block !== '') bringForward();
      block = '';
    }),
  ]);
  return () => stops.forEach((s) => s());
}
