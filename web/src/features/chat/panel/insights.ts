// The inspector's entries: one per previewed exported file, the selected one,
// and the side panel's width (kept under "hv_ai_insp_w"). The list belongs to
// the conversation: it empties when the chat's conversation does.
import { create } from 'zustand';
import { RailStore } from '../../../core/stores/railStore';
import { ChatStore } from '../chatController';

export interface ChatInsight {
  id: string;
  msgId: string;
  icon: string;
  title: string;
  tag: string;
  summary: string;
  fileUrl: string;
}

interface InsightState {
  insights: ChatInsight[];
  selected: string | null;
}

export const InsightStore = create<InsightState>(() => ({ insights: [], selected: null }));

let counter = 0;

/** Selects the file's insight (adding it at the front when new) and opens the side panel. */
export function previewFile(file: { name: string; url: string }): void {
  const { insights } = InsightStore.getState();
  const hit = insights.find((x) => x.fileUrl === file.url);
  if (hit) {
    InsightStore.setState({ selected: hit.id });
  } else {
    const entry: ChatInsight = {
      id: `f${++counter}`, msgId: '', icon: '📄', title: file.name, tag: '文档', summary: '点击展开在线预览', fileUrl: file.url,
    };
    InsightStore.setState({ insights: [entry, ...insights], selected: entry.id });
  }
  RailStore.getState().setAiInsightOpen(true);
}

export function toggleInsight(id: string): void {
  InsightStore.setState((s) => ({ selected: s.selected === id ? null : id }));
}

ChatStore.subscribe((s, prev) => {
  if (s.messages.length === 0 && prev.messages.length > 0) InsightStore.setState({ insights: [], selected: null });
});

export const WIDTH_KEY = 'hv_ai_insp_w';
export const DEFAULT_WIDTH = 340;
export const MIN_WIDTH = 260;
export const DRAWN_MIN_WIDTH = 450;

export function storedWidth(raw: string | null): number {
  const n = Number(raw);
  return raw !== null && raw !== '' && Number.isFinite(n) && n >= MIN_WIDTH ? n : DEFAULT_WIDTH;
}

export function clampWidth(w: number, windowWidth: number): number {
  return Math.min(Math.max(MIN_WIDTH, 0.62 * windowWidth), Math.max(MIN_WIDTH, w));
}
