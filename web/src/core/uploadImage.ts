// The pages' picture upload: the file as multipart under its field name
// (default "image") to "/api/upload/image/<field>", 60 s time-out. The stored
// address is the reply's `path`, else `src`, else `url`.
import { apiRequest } from './http';

export const UPLOAD_TIMEOUT_MS = 60000;

export function uploadedAddress(reply: unknown): string {
  const r = (reply && typeof reply === 'object' ? reply : {}) as Record<string, unknown>;
  const data = (r.data && typeof r.data === 'object' ? r.data : r) as Record<string, unknown>;
  for (const k of ['path', 'src', 'url']) if (typeof data[k] === 'string' && data[k]) return data[k] as string;
  return '';
}

export async function uploadImage(file: File, field = 'image'): Promise<string> {
  const form = new FormData();
  form.append(field, file);
  const reply = await apiRequest<unknown>({ url: `/api/upload/image/${field}`, method: 'post', data: form, timeout: UPLOAD_TIMEOUT_MS });
  const url = uploadedAddress(reply);
  if (!url) throw new Error('上传返回异常');
  return url;
}
