// The terms of a service template: read from any of the names the server uses,
// shown numbered, saved without the empty ones; and the sort value typed into
// the browser's input box.
type Rec = Record<string, unknown>;

const isRec = (v: unknown): v is Rec => !!v && typeof v === 'object' && !Array.isArray(v);

/** The term texts of a stored `template_value`. */
export function termsOf(value: unknown): string[] {
  const list = Array.isArray(value) ? value : [];
  return list.map((t) => {
    if (!isRec(t)) return typeof t === 'string' ? t : '';
    const v = t.value;
    const name = isRec(v) && v.guarantee_name !== undefined ? v.guarantee_name : t.guarantee_name ?? (typeof v === 'string' ? v : '');
    return name === undefined || name === null ? '' : String(name);
  });
}

/** The 服务描述 cell: "1. term", joined by an ideographic space. */
export const termsText = (value: unknown) => termsOf(value).map((t, i) => `${i + 1}. ${t}`).join('\u3000');

export const termsBody = (terms: readonly string[]) => terms.map((t) => t.trim()).filter((t) => t !== '').map((guarantee_name) => ({ guarantee_name }));

/** What a sort answer does: nothing (cancelled), a refusal, or the number to send. */
export function sortAnswer(answer: string | null): { kind: 'cancel' } | { kind: 'invalid' } | { kind: 'send'; sort: number } {
  if (answer === null) return { kind: 'cancel' };
  const t = answer.trim();
  const n = Number(t);
  return t === '' || !Number.isFinite(n) ? { kind: 'invalid' } : { kind: 'send', sort: n };
}
