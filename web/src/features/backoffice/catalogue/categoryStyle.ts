// The category-page style record: its id and the chosen template (0 to 5).
export const STYLE_COUNT = 6;

export function readStyle(reply: unknown): { id: number | string | undefined; index: number } {
  const r = reply && typeof reply === 'object' ? (reply as Record<string, unknown>) : {};
  const value = r.value && typeof r.value === 'object' ? (r.value as Record<string, unknown>) : {};
  const n = Number(value.index);
  const id = r.id === undefined || r.id === null || r.id === '' ? undefined : (r.id as number | string);
  return { id, index: Number.isInteger(n) && n >= 0 && n < STYLE_COUNT ? n : 0 };
}

/** The next template, cycling at both ends. */
export const stepStyle = (index: number, by: 1 | -1) => (index + by + STYLE_COUNT) % STYLE_COUNT;
