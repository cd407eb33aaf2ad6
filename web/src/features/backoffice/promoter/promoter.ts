// The store's distribution programme: role and commission names, the numbers
// of a level clamped while typing, the level and settings records. Pure.

type Rec = Record<string, unknown>;

export const TEAM_ROLES = [{ label: '普通', value: 0 }, { label: '老板', value: 1 }, { label: '合伙人', value: 2 }, { label: '服务中心', value: 3 }];
export const COMMISSION_TYPES: Record<string, string> = { order_one: '一级佣金', order_two: '二级佣金', order_team: '团队奖' };
/** A ledger type's text; an unknown type is shown as it comes. */
export const commissionType = (t: unknown) => COMMISSION_TYPES[String(t ?? '')] ?? String(t ?? '');

/** A typed number kept within [lo, hi]; unreadable input becomes the lower bound. */
export function clampTyped(typed: unknown, lo: number, hi: number): number {
  const v = Number(String(typed ?? '').trim());
  if (String(typed ?? '').trim() === '' || !Number.isFinite(v)) return lo;
  return Math.min(hi, Math.max(lo, Math.floor(v)));
}

export const LEVEL_RANGES: Record<string, [number, number]> = { level: [1, 100], extension_one: [0, 100], extension_two: [0, 100], sort: [0, 100] };
export const TASK_RANGE: [number, number] = [0, 100];

export const LEVEL_DEFAULTS: Rec = { name: '', level: 1, icon: '', rule: {}, extension_one: 0, extension_two: 0, sort: 0, status: 1 };

/** The dialog's values from a level's detail (or the defaults), the tasks filled for every rule field. */
export function levelValues(detail: Rec | null, ruleFields: Record<string, string>): Rec {
  const out: Rec = { ...LEVEL_DEFAULTS, ...(detail ?? {}) };
  const rule = (out.rule && typeof out.rule === 'object' ? out.rule : {}) as Record<string, unknown>;
  out.rule = Object.fromEntries(Object.keys(ruleFields).map((k) => [k, clampTyped(rule[k] ?? 0, ...TASK_RANGE)]));
  delete out.id;
  delete out.user_num;
  return out;
}

/** The level record less its id. */
export const levelBody = (v: Rec): Rec => ({
  name: String(v.name ?? '').trim(), level: v.level, icon: v.icon ?? '', rule: v.rule ?? {}, extension_one: v.extension_one, extension_two: v.extension_two, sort: v.sort, status: Number(v.status) === 1 ? 1 : 0,
});

/** The upgrade tasks of a level: one line per task above 0, the label from the rule fields or the key. */
export function taskLines(rule: unknown, ruleFields: Record<string, string>): string[] {
  const r = (rule && typeof rule === 'object' ? rule : {}) as Record<string, unknown>;
  return Object.entries(r).filter(([, v]) => Number(v) > 0).map(([k, v]) => `${ruleFields[k] ?? k} ${String(v)}`);
}

export const SETTINGS_DEFAULTS: Rec = { is_open: 0, mode: 1, is_self_buy: 0, level1_rate: 0, level2_rate: 0, team_rate: 0, extract_money: '', lock_brokerage_timer: '' };

export const settingsOf = (reply: unknown): Rec => ({ ...SETTINGS_DEFAULTS, ...(reply && typeof reply === 'object' ? (reply as Rec) : {}) });

/** An agreement's text: its `content` inside `data` or at the top. */
export function agreementText(reply: unknown): string {
  const r = (reply && typeof reply === 'object' ? reply : {}) as Rec;
  const inner = (r.data && typeof r.data === 'object' ? r.data : {}) as Rec;
  const c = inner.content ?? r.content;
  return typeof c === 'string' ? c : '';
}
