// Form bodies of the back office's posts. `formEncode` is the store-settings
// encoding (lists as repeated "name[]" entries); `formEncodeFlat` sends lists and
// records as JSON text under the plain name. Both skip null and missing values
// and keep the record's field order.
import { isRecord } from '../../core/json';

type Rec = Record<string, unknown>;

const elementText = (v: unknown) => (isRecord(v) || Array.isArray(v) ? JSON.stringify(v) : String(v));

export function formEncode(record: Rec): URLSearchParams {
  const out = new URLSearchParams();
  for (const [name, value] of Object.entries(record)) {
    if (value === null || value === undefined) continue;
    if (Array.isArray(value)) {
      if (value.length === 0) out.append(`${name}[]`, '');
      for (const el of value) out.append(`${name}[]`, el === null || el === undefined ? '' : elementText(el));
    } else if (isRecord(value)) out.append(name, JSON.stringify(value));
    else out.append(name, String(value));
  }
  return out;
}

export function formEncodeFlat(record: Rec): URLSearchParams {
  const out = new URLSearchParams();
  for (const [name, value] of Object.entries(record)) {
    if (value === null || value === undefined) continue;
    out.append(name, elementText(value));
  }
  return out;
}
