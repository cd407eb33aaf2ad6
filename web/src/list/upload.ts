// File uploads of the back office: files are checked (size limit, kind) before
// any request, sent in parallel, and the file input is cleared afterwards so the
// same file can be picked again. Also the picture upload of `PromoterApi`.
// Messages are the caller's; the outcome is a value.
import { isRecord } from '../core/json';
import { call } from './backoffice/api';
import { failureToast } from '../core/toast';

export interface UploadRule {
  /** Bytes; a larger file refuses the whole choice with `tooLarge`. */
  maxBytes?: number;
  tooLarge?: string;
  /** The refusal text for a file of the wrong kind, or null when it is fine. */
  check?(file: File): string | null;
  /** The text of a failed request without a message of its own. */
  fallback?: string;
}

export type UploadOutcome<T> =
  | { ok: true; values: T[] }
  /**
   * `error`: a refusal, or a failed request as the page's text with the reason (the
   * request function's own toast taken off the screen); `failed` tells the two
   * apart; `shown`: nothing more is to be said (an expired login).
   */
  | { ok: false; error: string; shown: boolean; failed?: boolean };

/** Why the files may not be sent, or null. */
export function refusal(files: File[], rule: UploadRule): string | null {
  for (const f of files) {
    if (rule.maxBytes !== undefined && f.size > rule.maxBytes) return rule.tooLarge ?? '文件过大';
    const bad = rule.check?.(f);
    if (bad) return bad;
  }
  return null;
}

/** The files chosen in an input, as a list. */
export const filesOf = (input: HTMLInputElement | null | undefined): File[] => Array.from(input?.files ?? []);

/** Sends every file at once; the input (when given) is cleared whatever happens. */
export async function uploadAll<T>(
  files: File[],
  send: (file: File) => Promise<T>,
  rule: UploadRule = {},
  input?: HTMLInputElement | null,
): Promise<UploadOutcome<T>> {
  try {
    const refused = refusal(files, rule);
    if (refused) return { ok: false, error: refused, shown: false };
    const values = await Promise.all(files.map((f) => send(f)));
    return { ok: true, values };
  } catch (e) {
    const text = failureToast(e, rule.fallback ?? '上传失败');
    return { ok: false, error: text ?? '', shown: text === null, failed: true };
  } finally {
    if (input) input.value = '';
  }
}

export const UPLOAD_REPLY_FAULT = '上传返回异常';

const urlIn = (r: unknown): string | null => {
  if (!isRecord(r)) return null;
  for (const k of ['src', 'url']) if (typeof r[k] === 'string' && r[k]) return r[k] as string;
  return null;
};

/** The picture's URL in an upload reply: `src` or `url` inside `data`, else at the top. */
export const pictureUrlOf = (reply: unknown): string | null => (isRecord(reply) ? urlIn(reply.data) ?? urlIn(reply) : null);

/** The picture upload of `PromoterApi`: multipart `file`; resolves with the URL. */
export async function uploadPicture(file: File): Promise<string> {
  const body = new FormData();
  body.append('file', file);
  const url = pictureUrlOf(await call('promoter', { method: 'post', path: 'upload/image/0/file', body }));
  if (!url) throw new Error(UPLOAD_REPLY_FAULT);
  return url;
}
