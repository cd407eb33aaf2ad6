import { describe, expect, it } from 'vitest';
import { editorKind, findRule, flattenRules, imageLimit, initialValues, ruleOptions, rulesOf, visibility, type Rule } from './rules';

const FORM: Rule[] = [
  { type: 'el-row', children: [
    { type: 'radio', field: 'mode', title: '模式', value: 1, options: [{ value: 1, label: '快递' }, { value: 2, label: '同城' }],
      control: [{ value: 1, rule: ['express_key'] }, { value: 2, rule: ['city_key', 'shared'] }, { value: 1, rule: ['shared'] }] },
    { type: 'input', field: 'express_key', title: '快递密钥', info: 'old hint', suffix: { props: { info: '快递的密钥' } } },
  ] },
  { type: 'input', field: 'city_key', title: '同城密钥' },
  { type: 'input', field: 'shared', title: '' },
  { type: 'checkbox', field: 'ways', title: '方式', props: { options: [{ v: '1', l: '自提' }, '2'] } },
  { type: 'span', title: '说明文字' },
];

describe('flattening a server form', () => {
  it('descends into containers, skips rules without a field, and reads hints, titles and empty values', () => {
    const f = flattenRules(FORM);
    expect(f.map((x) => x.field)).toEqual(['mode', 'express_key', 'city_key', 'shared', 'ways']);
    expect(f[1].hint).toBe('快递的密钥');
    expect(f[3].title).toBe('shared');
    expect(initialValues(f)).toEqual({ mode: 1, express_key: '', city_key: '', shared: '', ways: [] });
  });

  it('takes rules written inside a control after their controlling field', () => {
    const f = flattenRules([{ type: 'switch', field: 'on', value: 0, control: [{ value: 1, rule: [{ type: 'input', field: 'inner', title: '内' }] }] }, { type: 'input', field: 'after' }]);
    expect(f.map((x) => x.field)).toEqual(['on', 'inner', 'after']);
    expect(visibility(f, { on: 0 })('inner')).toBe(false);
    expect(visibility(f, { on: '1' })('inner')).toBe(true);
  });

  it.each([
    { name: 'reply with rule', reply: { rule: [{ field: 'a' }] }, want: 1 },
    { name: 'bare list', reply: [{ field: 'a' }, { field: 'b' }], want: 2 },
    { name: 'wrapped in data', reply: { data: { rule: [{ field: 'a' }] } }, want: 1 },
    { name: 'anything else', reply: 'x', want: 0 },
  ])('reads the rules of a $name', ({ reply, want }) => {
    expect(rulesOf(reply)).toHaveLength(want);
  });
});

describe('control visibility', () => {
  const fields = flattenRules(FORM);
  it.each([
    { mode: 1, shown: ['mode', 'express_key', 'shared', 'ways'] },
    { mode: 2, shown: ['mode', 'city_key', 'shared', 'ways'] },
    { mode: '2', shown: ['mode', 'city_key', 'shared', 'ways'] },
    { mode: 3, shown: ['mode', 'ways'] },
  ])('mode $mode shows $shown', ({ mode, shown }) => {
    const show = visibility(fields, { mode });
    expect(fields.map((f) => f.field).filter(show)).toEqual(shown);
  });
});

describe('options and editors', () => {
  it.each([
    { name: 'props.options with v/l and bare items', rule: { props: { options: [{ v: 1, l: '一' }, 'x'] } }, want: [{ value: 1, label: '一' }, { value: 'x', label: 'x' }] },
    { name: 'options with value/label', rule: { options: [{ value: '0', label: '关' }] }, want: [{ value: '0', label: '关' }] },
    { name: 'children, label missing', rule: { children: [{ value: 7 }] }, want: [{ value: 7, label: '7' }] },
    { name: 'props.options first', rule: { props: { options: [{ value: 'p' }] }, options: [{ value: 'o' }] }, want: [{ value: 'p', label: 'p' }] },
  ])('options from $name', ({ rule, want }) => {
    expect(ruleOptions(rule as Rule)).toEqual(want);
  });

  it.each([
    { type: 'Input', value: '', want: 'text' },
    { type: 'editor', value: '', want: 'json' },
    { type: 'input', value: { a: 1 }, want: 'json' },
    { type: 'checkbox', value: ['1'], want: 'checkbox' },
    { type: 'frame', value: [], want: 'images' },
    { type: 'switcher', value: 1, want: 'switch' },
    { type: 'InputNumber', value: 3, want: 'number' },
    { type: 'cascader', value: '', want: 'text' },
  ])('$type with $value is edited as $want', ({ type, value, want }) => {
    expect(editorKind({ type: type.toLowerCase(), value })).toBe(want);
  });

  it.each([
    { props: { maxLength: 3 }, value: '', want: { max: 3, multi: true } },
    { props: { count: 1 }, value: '', want: { max: 1, multi: false } },
    { props: {}, value: [], want: { max: Infinity, multi: true } },
    { props: {}, value: 'a.png', want: { max: 1, multi: false } },
  ])('picture limit of $props / $value', ({ props, value, want }) => {
    expect(imageLimit({ props, value })).toEqual(want);
  });

  it('finds a rule by field or name, inside containers', () => {
    expect(findRule(FORM, 'express_key')?.title).toBe('快递密钥');
    expect(findRule([{ type: 'el-col', children: [{ name: 'rules', props: { data: [] } }] }], 'rules')?.name).toBe('rules');
    expect(findRule(FORM, 'nope')).toBeUndefined();
  });
});
