// What the agent table and dialog share: the draft being edited, the pick
// sources (documents of every space, rules), the paging of the table and the
// texts of a failed action.
import { failureToast } from '../../../core/toast';

export interface AgentRow { id: number; status: number; sort: number }

/** The dialog's draft; each kind reads the fields it has. */
export interface AgentDraft {
  id: number;
  name: string;
  mer_id: number;
  system_prompt: string;
  status: number;
  need_reply: number;
  kb_ids: number[];
  rule_ids: number[];
}

export interface PickItem { id: number; name: string; chunks?: number; status?: string; update?: string }
export interface PickSources { docs: PickItem[]; rules: PickItem[] }

export interface PromptTemplate { name: string; text: string }

export const TEMPLATE_PAGE = 5;

export interface Paged<T> { rows: T[]; page: number; pages: number }
export function pageRows<T>(rows: T[], page: number, size: number): Paged<T> {
  const pages = Math.max(1, Math.ceil(rows.length / size));
  const p = Math.min(Math.max(1, page), pages);
  return { rows: rows.slice((p - 1) * size, p * size), page: p, pages };
}

/**
 * A failed save's line in the dialog, "保存失败：<reason>" ("请重试" without one); it
 * takes the request's own toast off the screen so the reason reads once. Empty
 * when nothing is to be said (an expired login, a cancelled request).
 */
export function failText(text: string, e: unknown): string {
  const t = failureToast(e, text);
  if (t === null) return '';
  return t === text ? `${text}：请重试` : t;
}

/** A picked id shown by its item's name, else by the kind's id label. */
export const pickedName = (items: PickItem[], id: number, idLabel: (id: number) => string) => items.find((i) => i.id === id)?.name || idLabel(id);
