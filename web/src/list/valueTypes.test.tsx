import { fireEvent, render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { bodyFromValues, columnsFor, valuesFromRow, type FieldDef } from './definePage';
import { ERP_LOOK } from './erp/look';
import { SCRM_LOOK } from './scrm/look';
import { BACK_OFFICE_LOOK, fieldCell, valueType, type FieldLook, type TypedField } from './valueTypes';

const SW = { on: 1, off: 0, labels: ['开启', '关闭'] as [string, string] };
const OPTS = [{ label: '易联云', value: 0 }, { label: '飞鹅云', value: 1 }];

describe('value types: body and row', () => {
  it.each<{ name: string; type: string; field?: Partial<TypedField>; value: unknown; body: unknown }>([
    { name: 'text is trimmed', type: 'text', value: '  箱 ', body: '箱' },
    { name: 'text missing goes as empty', type: 'text', value: undefined, body: '' },
    { name: 'number from its text', type: 'number', value: '12', body: 12 },
    { name: 'number unreadable goes as 0', type: 'number', value: 'x', body: 0 },
    { name: 'number empty goes as 0', type: 'number', value: '', body: 0 },
    { name: 'money as a number', type: 'money', value: '9.5', body: 9.5 },
    { name: 'password is sent untrimmed', type: 'password', value: ' a b ', body: ' a b ' },
    { name: 'select keeps the option value', type: 'select', field: { options: OPTS }, value: 1, body: 1 },
    { name: 'switch keeps its value', type: 'switch', field: { switch: SW }, value: 0, body: 0 },
    { name: 'tree choice as a number', type: 'treeSelect', value: '7', body: 7 },
    { name: 'custom value goes as it is', type: 'custom', value: { a: 1 }, body: { a: 1 } },
  ])('toBody: $name', ({ type, field, value, body }) => {
    const f = { key: 'k', label: 'k', kind: type, ...field } as FieldDef;
    expect(bodyFromValues([f], { k: value })).toEqual({ k: body });
  });

  it.each<{ name: string; field: Partial<FieldDef>; row: Record<string, unknown> | null; want: unknown }>([
    { name: 'a new text is empty', field: { kind: 'text' }, row: null, want: '' },
    { name: 'a new number is 0', field: { kind: 'number' }, row: null, want: 0 },
    { name: 'a new switch is on', field: { kind: 'switch', switch: SW }, row: null, want: 1 },
    { name: 'a new record takes the default', field: { kind: 'radio', default: 2 }, row: null, want: 2 },
    { name: 'the row value under another name', field: { kind: 'text', read: ['name'] }, row: { name: '件' }, want: '件' },
    { name: 'a null row value falls to the blank', field: { kind: 'number' }, row: { k: null }, want: 0 },
    { name: 'a date range from the row', field: { kind: 'dateRange' }, row: { k: ['2024-05-01', '2024-05-02'] }, want: ['2024-05-01', '2024-05-02'] },
  ])('fromRow: $name', ({ field, row, want }) => {
    expect(valuesFromRow([{ key: 'k', label: 'k', ...field } as FieldDef], row)).toEqual({ k: want });
  });
});

describe('value types: texts', () => {
  it.each<{ name: string; type: string; field?: Partial<TypedField>; value: unknown; want: string }>([
    { name: 'money with two decimals', type: 'money', value: 3, want: '¥3.00' },
    { name: 'time cut to minutes', type: 'time', value: '2024-05-01 10:20:33', want: '2024-05-01 10:20' },
    { name: 'tag by its text table', type: 'tag', field: { tags: { '1': { text: '正常' } } }, value: 1, want: '正常' },
    { name: 'tag by its options', type: 'tag', field: { options: OPTS }, value: 1, want: '飞鹅云' },
    { name: 'switch on label', type: 'switch', field: { switch: SW }, value: '1', want: '开启' },
    { name: 'switch off label', type: 'switch', field: { switch: SW }, value: 0, want: '关闭' },
    { name: 'select label', type: 'select', field: { options: OPTS }, value: 0, want: '易联云' },
    { name: 'a password never shows', type: 'password', value: 'secret', want: '••••••' },
    { name: 'an unknown type is text', type: 'nope', value: 5, want: '5' },
  ])('$name', ({ type, field, value, want }) => {
    expect(valueType(type).text(value, { key: 'k', ...field })).toBe(want);
  });

  it('a password editor is masked and not filled by the browser', () => {
    const set = vi.fn();
    const { container } = render(<>{valueType('password').input!({ field: { key: 'pwd' }, value: 'x', set, values: {}, rows: [], edited: null })}</>);
    const input = container.querySelector('input')!;
    expect([input.type, input.autocomplete]).toEqual(['password', 'new-password']);
    fireEvent.change(input, { target: { value: 'y' } });
    expect(set).toHaveBeenCalledWith('y');
  });
});

describe('one value type, each skin\'s control', () => {
  const draw = (type: string, look: FieldLook, value: unknown, field: Partial<TypedField> = {}) => {
    const set = vi.fn();
    const { container } = render(<>{valueType(type).input!({ field: { key: 'k', ...field }, value, set, values: {}, rows: [], edited: null, look })}</>);
    return { container, set };
  };

  it.each<{ name: string; type: string; look: FieldLook; field?: Partial<TypedField>; want: string }>([
    { name: 'back-office number', type: 'number', look: BACK_OFFICE_LOOK, want: 'input[name="k"][type="number"]' },
    { name: 'ERP number with its least value', type: 'number', look: ERP_LOOK, field: { min: 1 }, want: 'input[type="number"][min="1"]' },
    { name: 'SCRM number typed as text', type: 'number', look: SCRM_LOOK, want: 'input[inputmode="numeric"]:not([type])' },
    { name: 'ERP text area of four rows', type: 'textarea', look: ERP_LOOK, want: 'textarea[rows="4"]' },
    { name: 'SCRM date-time with its picker', type: 'datetime', look: SCRM_LOOK, want: '.scrm-datetime input[type="datetime-local"]' },
    { name: 'SCRM check box', type: 'check', look: SCRM_LOOK, want: 'input[type="checkbox"]' },
    { name: 'a look without a date-time types it as text', type: 'datetime', look: ERP_LOOK, want: 'input:not([type])' },
  ])('$name', ({ type, look, field, want }) => {
    expect(draw(type, look, '', field).container.querySelector(want)).not.toBeNull();
  });

  it.each([['ERP', ERP_LOOK], ['SCRM', SCRM_LOOK]] as const)('a %s select hands back the option\'s own value', (_, look) => {
    const { container, set } = draw('select', look, 0, { options: OPTS });
    fireEvent.change(container.querySelector('select')!, { target: { value: '1' } });
    expect(set).toHaveBeenCalledWith(1);
  });

  it.each([
    { name: 'money with separators', type: 'yuan', value: '1234.5', want: '¥1,234.50' },
    { name: 'no money is ¥0.00', type: 'yuan', value: undefined, want: '¥0.00' },
    { name: 'no time is a dash', type: 'unixTime', value: 0, want: '—' },
    { name: 'a blank text is empty', type: undefined, value: null, want: '' },
  ])('the cell of a field: $name', ({ type, value, want }) => {
    expect(fieldCell({ title: 't', key: 'a.b', type }, { a: { b: value } })).toBe(want);
  });
});

describe('columns of a tab', () => {
  it.each([
    [1, ['ID', '全款']],
    [2, ['ID', '定金一', '定金二']],
    ['', ['ID']],
  ])('tab %s shows %o', (tab, want) => {
    const def = { columns: [{ title: 'ID' }, { title: '全款', onlyTabs: [1] }, { title: '定金一', onlyTabs: ['2'] }, { title: '定金二', onlyTabs: [2] }] };
    expect(columnsFor(def, tab).map((c) => c.title)).toEqual(want);
  });
});
