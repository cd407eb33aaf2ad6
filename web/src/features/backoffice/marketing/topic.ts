// The topic lists' field definitions as the server gives them: `param` lines
// (radio options) and `props` text (required, maxlength, defaultValue), which
// fields take pictures, a new row's values and the save check. Pure.

type Rec = Record<string, unknown>;

export interface TopicField {
  field: string;
  name: string;
  type: string;
  param?: string;
  props?: string;
}

export interface FieldProps {
  required: boolean;
  maxLength?: number;
  defaultValue?: string;
}

/** `props` text: "required = true", "maxlength = N", "defaultValue = '…'" (blanks around "=" allowed, either quote). */
export function parseProps(props: unknown): FieldProps {
  const t = typeof props === 'string' ? props : '';
  const out: FieldProps = { required: /\brequired\s*=\s*true\b/i.test(t) };
  const max = /\bmaxlength\s*=\s*(\d+)/i.exec(t);
  if (max) out.maxLength = Number(max[1]);
  const def = /\bdefaultValue\s*=\s*(?:'([^']*)'|"([^"]*)")/.exec(t);
  if (def) out.defaultValue = def[1] ?? def[2];
  return out;
}

/** Radio options: one a line, value and text split at the first colon, or a bare value as both. */
export function parseParam(param: unknown): Array<{ value: string; label: string }> {
  const t = typeof param === 'string' ? param : '';
  return t.split(/\r?\n/).map((l) => l.trim()).filter(Boolean).map((l) => {
    const i = l.search(/[:：]/);
    return i < 0 ? { value: l, label: l } : { value: l.slice(0, i).trim(), label: l.slice(i + 1).trim() };
  });
}

const PICTURE_TYPES = new Set(['image', 'images', 'pic', 'img', 'banner']);

export const isPictureField = (f: TopicField) => PICTURE_TYPES.has(f.type) || /pic|img|image|banner/i.test(f.field);

/** A new row: sort 0, shown, each field at its default, an empty list for `images`, else empty text. */
export function topicDefaults(fields: readonly TopicField[]): Rec {
  const out: Rec = { sort: 0, status: 1 };
  for (const f of fields) {
    const p = parseProps(f.props);
    out[f.field] = p.defaultValue !== undefined ? p.defaultValue : f.type === 'images' ? [] : f.type === 'color' ? '#ffffff' : '';
  }
  return out;
}

const empty = (v: unknown) => v === undefined || v === null || (typeof v === 'string' && v.trim() === '') || (Array.isArray(v) && v.length === 0);

/** The first required field left empty, as "请填写「name」", or null. */
export function topicRefusal(fields: readonly TopicField[], values: Rec): string | null {
  const f = fields.find((x) => parseProps(x.props).required && empty(values[x.field]));
  return f ? `请填写「${f.name}」` : null;
}

/** The fields of a group's detail reply. */
export function topicFieldsOf(reply: unknown): TopicField[] {
  const r = (reply && typeof reply === 'object' ? reply : {}) as Rec;
  const list = Array.isArray(r.fields) ? r.fields : [];
  return list.filter((f): f is Rec => !!f && typeof f === 'object').map((f) => ({
    field: String(f.field ?? ''), name: String(f.name ?? f.field ?? ''), type: String(f.type ?? 'input'), param: typeof f.param === 'string' ? f.param : undefined, props: typeof f.props === 'string' ? f.props : undefined,
  })).filter((f) => f.field);
}
