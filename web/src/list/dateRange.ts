// How a date-range filter travels, per page. The picker gives [start, end] as
// "YYYY-MM-DD" texts ('' for an unset end); each encoding turns that into the
// query values under the filter's key.
//   slash     one value "Y/M/D-Y/M/D", only with both ends
//   dashTrim  start "-" end unchanged, outer "-" trimmed (one end alone goes by itself)
//   spaced    one value "start - end", only with both ends
//   pair      two keys, key_start and key_end, each when set
//   list      both ends as a two-element list, only with both ends
export type DateEncoding = 'slash' | 'dashTrim' | 'spaced' | 'pair' | 'list';

type Range = readonly string[] | null | undefined;

const ends = (r: Range): [string, string] => [String(r?.[0] ?? '').trim(), String(r?.[1] ?? '').trim()];

const ENCODERS: Record<DateEncoding, (key: string, start: string, end: string) => Record<string, unknown>> = {
  slash: (key, s, e) => (s && e ? { [key]: `${s.replace(/-/g, '/')}-${e.replace(/-/g, '/')}` } : {}),
  dashTrim: (key, s, e) => {
    const v = `${s}-${e}`.replace(/^-+|-+$/g, '');
    return v ? { [key]: v } : {};
  },
  spaced: (key, s, e) => (s && e ? { [key]: `${s} - ${e}` } : {}),
  pair: (key, s, e) => ({ ...(s ? { [`${key}_start`]: s } : {}), ...(e ? { [`${key}_end`]: e } : {}) }),
  list: (key, s, e) => (s && e ? { [key]: [s, e] } : {}),
};

/** The query values of one range; empty when the encoding sends nothing for it. */
export function encodeDateRange(encoding: DateEncoding, key: string, range: Range): Record<string, unknown> {
  const [s, e] = ends(range);
  return ENCODERS[encoding](key, s, e);
}

/** The keys an encoding may send, for pages that send empty filters as ''. */
export function dateRangeKeys(encoding: DateEncoding, key: string): string[] {
  return encoding === 'pair' ? [`${key}_start`, `${key}_end`] : [key];
}
