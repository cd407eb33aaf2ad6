// The transfer account form ("转账信息"): the server's rules give the account
// types (`financial_type` with options and one `control` entry per type); the
// body is the chosen type and that type's sub-fields only.
import { findRule, flattenRules, initialValues, ruleOptions, type Rule, type RuleOption, type Values } from '../../../list/rules';

export interface PayField {
  field: string;
  title: string;
  /** "input" is a text field; anything else is a QR picture slot. */
  input: boolean;
  placeholder: string;
}

export interface PayForm {
  options: RuleOption[];
  /** Sub-fields by type value text. */
  byType: Record<string, PayField[]>;
  values: Values;
}

const str = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function payFormOf(rules: Rule[]): PayForm {
  const type = findRule(rules, 'financial_type');
  const byType: PayForm['byType'] = {};
  for (const c of type?.control ?? []) {
    const sub = (Array.isArray(c?.rule) ? c.rule : []) as Rule[];
    byType[str(c?.value)] = sub.filter((r) => typeof r.field === 'string' && r.field).map((r) => ({
      field: String(r.field),
      title: str(r.title),
      input: String(r.type ?? '').toLowerCase() === 'input',
      placeholder: str(r.props?.placeholder ?? r.placeholder),
    }));
  }
  return { options: type ? ruleOptions(type) : [], byType, values: initialValues(flattenRules(rules)) };
}

/** The post: `financial_type` and the chosen type's sub-fields, missing ones empty. */
export function payBody(form: PayForm, values: Values): Values {
  const t = str(values.financial_type);
  const out: Values = { financial_type: values.financial_type ?? '' };
  for (const f of form.byType[t] ?? []) out[f.field] = values[f.field] ?? '';
  return out;
}
