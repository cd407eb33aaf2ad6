// Server-made forms: the rule lists that the REST server hands out for
// configuration pages and for some dialogs (roles, administrators, coupons,
// payment). This module reads them: flattening containers, the options of a
// rule in their three shapes, which fields a `control` shows, the editor a
// field gets and its starting value. It renders nothing; ConfigForm and the
// dialogs that post such forms build on it.

export type Values = Record<string, unknown>;
type Rec = Record<string, unknown>;

const isRec = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);

export interface RuleOption {
  value: string | number;
  label: string;
}

export interface Rule {
  type?: string;
  field?: string;
  name?: string;
  title?: string;
  value?: unknown;
  props?: Rec;
  options?: unknown;
  children?: unknown;
  info?: string;
  suffix?: { props?: { info?: string } };
  /** For each value of this field, the fields shown while it has that value. */
  control?: Array<{ value: unknown; rule?: unknown[] }>;
  [k: string]: unknown;
}

/** One editable field of a flattened form. */
export interface FieldRule {
  field: string;
  /** The rule's type, lower-cased ("input", "radio", ...; empty when none). */
  type: string;
  title: string;
  value: unknown;
  /** The hint under the editor. */
  hint: string;
  options: RuleOption[];
  props: Rec;
  rule: Rule;
}

/** The rule list of a reply: its `rule`, or the reply itself when it is a list. */
export function rulesOf(reply: unknown): Rule[] {
  const r = isRec(reply) && 'data' in reply && !('rule' in reply) ? reply.data : reply;
  if (Array.isArray(r)) return r.filter(isRec) as Rule[];
  if (isRec(r) && Array.isArray(r.rule)) return r.rule.filter(isRec) as Rule[];
  return [];
}

const isContainer = (r: Rule) => typeof r.type === 'string' && r.type.toLowerCase().startsWith('el-');
const childRules = (r: Rule): Rule[] => (Array.isArray(r.children) ? (r.children.filter(isRec) as Rule[]) : []);
/** Rules written inside a control entry rather than named by it. */
const controlRules = (r: Rule): Rule[] =>
  (r.control ?? []).flatMap((c) => (Array.isArray(c?.rule) ? (c.rule.filter(isRec) as Rule[]) : []));

/** Options from `props.options`, `options` or `children`: {value|v, label|l}, or the item itself. */
export function ruleOptions(rule: Rule): RuleOption[] {
  const raw = [rule.props?.options, rule.options, rule.children].find(Array.isArray) as unknown[] | undefined;
  if (!raw) return [];
  const out: RuleOption[] = [];
  for (const item of raw) {
    if (isRec(item)) {
      const v = item.value !== undefined ? item.value : item.v;
      if (v === undefined || v === null) continue;
      const value = typeof v === 'number' ? v : String(v);
      const l = item.label !== undefined ? item.label : item.l;
      out.push({ value, label: l === undefined || l === null ? String(value) : String(l) });
    } else if (typeof item === 'string' || typeof item === 'number') {
      out.push({ value: item, label: String(item) });
    }
  }
  return out;
}

function emptyValue(type: string): unknown {
  return type === 'checkbox' ? [] : '';
}

/**
 * The editable fields in form order: "el-" containers contribute their children,
 * rules without a field are left out, and rules written inside a `control`
 * follow the field that controls them.
 */
export function flattenRules(rules: readonly Rule[]): FieldRule[] {
  const out: FieldRule[] = [];
  const seen = new Set<string>();
  const visit = (r: Rule) => {
    if (isContainer(r)) {
      childRules(r).forEach(visit);
      return;
    }
    if (typeof r.field === 'string' && r.field !== '' && !seen.has(r.field)) {
      seen.add(r.field);
      const type = typeof r.type === 'string' ? r.type.toLowerCase() : '';
      out.push({
        field: r.field,
        type,
        title: typeof r.title === 'string' && r.title ? r.title : r.field,
        value: r.value !== undefined && r.value !== null ? r.value : emptyValue(type),
        hint: String(r.suffix?.props?.info ?? r.info ?? ''),
        options: ruleOptions(r),
        props: isRec(r.props) ? r.props : {},
        rule: r,
      });
    }
    controlRules(r).forEach(visit);
  };
  rules.forEach(visit);
  return out;
}

/** The rule whose `field` or `name` is this, anywhere in the list. */
export function findRule(rules: readonly Rule[], name: string): Rule | undefined {
  for (const r of rules) {
    if (r.field === name || r.name === name) return r;
    const inner = findRule([...childRules(r), ...controlRules(r)], name);
    if (inner) return inner;
  }
  return undefined;
}

/** The starting values of the fields, by field name. */
export function initialValues(fields: readonly FieldRule[]): Values {
  return Object.fromEntries(fields.map((f) => [f.field, f.value]));
}

const nameOf = (x: unknown) => (typeof x === 'string' ? x : isRec(x) && typeof x.field === 'string' ? x.field : undefined);
const sameValue = (a: unknown, b: unknown) => a === b || (a !== undefined && a !== null && b !== undefined && b !== null && String(a) === String(b));

/**
 * Whether each field is shown for these values: a field named by a control entry
 * is shown only while its controlling field equals one of the values whose
 * entries name it; any other field is always shown.
 */
export function visibility(fields: readonly FieldRule[], values: Values): (field: string) => boolean {
  const shownFor = new Map<string, Array<{ by: string; value: unknown }>>();
  for (const f of fields) {
    for (const c of f.rule.control ?? []) {
      for (const target of Array.isArray(c?.rule) ? c.rule : []) {
        const name = nameOf(target);
        if (!name) continue;
        const list = shownFor.get(name) ?? [];
        list.push({ by: f.field, value: c.value });
        shownFor.set(name, list);
      }
    }
  }
  return (field) => {
    const conds = shownFor.get(field);
    return !conds || conds.some((c) => sameValue(values[c.by], c.value));
  };
}

export type EditorKind =
  | 'json' | 'text' | 'password' | 'number' | 'textarea' | 'switch' | 'radio' | 'checkbox' | 'select' | 'images' | 'time' | 'color';

const BY_TYPE: Record<string, EditorKind> = {
  editor: 'json',
  input: 'text', text: 'text',
  password: 'password',
  inputnumber: 'number', number: 'number',
  textarea: 'textarea',
  switcher: 'switch', switches: 'switch', switch: 'switch',
  radio: 'radio',
  checkbox: 'checkbox',
  select: 'select',
  frame: 'images', upload: 'images', image: 'images',
  time: 'time', timerange: 'time',
  color: 'color',
};

/** The editor of a field: by its type (case ignored); a record value is edited as JSON. */
export function editorKind(f: Pick<FieldRule, 'type' | 'value'>): EditorKind {
  const kind = BY_TYPE[f.type.toLowerCase()];
  if (kind === 'json') return kind;
  if (isRec(f.value)) return 'json';
  if (Array.isArray(f.value) && kind !== 'checkbox' && kind !== 'images' && kind !== 'select' && kind !== 'time') return 'json';
  return kind ?? 'text';
}

/** A switch value that reads as on: 1, true or "1". */
export const switchOn = (v: unknown) => v === 1 || v === true || v === '1';

/** How many pictures a picture field takes, and whether it takes several. */
export function imageLimit(f: Pick<FieldRule, 'props' | 'value'>): { max: number; multi: boolean } {
  const n = Number(f.props.maxLength ?? f.props.count);
  const max = Number.isFinite(n) && n >= 1 ? Math.floor(n) : Array.isArray(f.value) ? Infinity : 1;
  return { max, multi: max > 1 || Array.isArray(f.value) };
}
