// The document actions of the knowledge page as plain async steps over the
// requests, so each answers with the text the page shows.
import { wasShown } from '../../core/http';
import { ingestFailureText, type KbDoc } from './kbModel';
import { failureToast, type ToastKind } from '../../core/toast';

export interface DocRequests {
  saveDoc(body: Record<string, unknown>): Promise<number>;
  ingest(docId: number, title: string, content: string): Promise<void>;
}

/** What a save says and how: a success, a refusal (warning), a failure (error); no text when nothing more is to be said. */
/** The saved-but-not-indexed text before its reason (the same words as `ingestFailureText`). */
const INGEST_FAILED = ingestFailureText('').replace(/：$/, '');

export type Outcome = { ok: boolean; text: string | null; kind: ToastKind };
const errorText = (e: unknown) => (e instanceof Error ? e.message : String(e));

/**
 * Saves the dialog's document and indexes its text. The document is stored as
 * indexed before the ingest runs, so a failed ingest is reported as such.
 */
export async function saveDocument(api: DocRequests, kbId: number, editing: KbDoc | null, values: { name?: unknown; content?: unknown; file?: unknown }): Promise<Outcome> {
  const name = String(values.name ?? '').trim();
  if (!name) return { ok: false, text: '请填写文档标题', kind: 'warning' };
  const file = String(values.file ?? '');
  const text = (file || String(values.content ?? '')).trim();
  if (!text && !editing) return { ok: false, text: '请填写文档内容或选择文件', kind: 'warning' };
  let id: number;
  try {
    const body: Record<string, unknown> = {
      kb_id: kbId, name, source: editing?.source || '手册上传', status: '已索引', review: '已通过', tags: editing ? editing.tags : '',
    };
    // An edit sends the record's scope too, so a server that replaces the whole record keeps it.
    if (editing) Object.assign(body, { id: editing.id, scope: editing.scope });
    const returned = await api.saveDoc(body);
    id = editing ? editing.id : returned;
  } catch (e) {
    return { ok: false, text: wasShown(e) ? null : errorText(e), kind: 'error' };
  }
  if (text && id > 0) {
    try {
      await api.ingest(id, name, text);
    } catch (e) {
      // Saved, but not indexed: one warning with the reason, in place of the request's own toast.
      return { ok: true, text: failureToast(e, INGEST_FAILED), kind: 'warning' };
    }
  }
  return { ok: true, text: editing ? '已保存' : '已新增文档', kind: 'success' };
}

/** The body of the enable/disable save; `source` goes too, for a server that replaces the record. */
export function toggleBody(kbId: number, d: KbDoc): { body: Record<string, unknown>; done: string } {
  const status = d.status === '已停用' ? '已索引' : '已停用';
  return {
    body: { kb_id: kbId, id: d.id, name: d.name, source: d.source, tags: d.tags, status, review: d.review, scope: d.scope },
    done: status === '已停用' ? '已停用' : '已启用',
  };
}
