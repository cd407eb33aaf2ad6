import { describe, expect, it } from 'vitest';
import { fieldRows, missingField, type FieldDef } from './fieldForm';

const f = (key: string, over: Partial<FieldDef> = {}): FieldDef => ({ key, label: key.toUpperCase(), type: 'text', ...over });

describe('fieldRows', () => {
  it.each([
    ['two halves share a row, a third starts the next', [f('a', { half: true }), f('b', { half: true }), f('c', { half: true })], [['a', 'b'], ['c']]],
    ['a full field between halves breaks them', [f('a', { half: true }), f('b'), f('c', { half: true })], [['a'], ['b'], ['c']]],
  ])('%s', (_n, fields, keys) => expect(fieldRows(fields).map((r) => r.map((x) => x.key))).toEqual(keys));
});

describe('missingField', () => {
  const fields = [f('tip', { type: 'tip', required: true }), f('name', { required: true }), f('note')];
  it.each([
    [{ name: '  ' }, '请填写「NAME」'],
    [{}, '请填写「NAME」'],
    [{ name: '文档' }, null],
  ])('%j', (values, text) => expect(missingField(fields, values)).toBe(text));
});
