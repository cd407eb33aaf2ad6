import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { operationLogList } from './operationLog.page';
import { productLabelList } from './productLabel.page';
import { productUnitList } from './productUnit.page';
import { backOfficeClient } from '../../../list/backoffice/client';
import { bodyFromValues, compileSpec, filterQuery, valuesFromRow, type ListPageDef } from '../../../list/definePage';

const apiRequest = vi.hoisted(() => vi.fn(async (_c: unknown) => ({ list: [], count: 0 })));
vi.mock('../../../core/http', () => ({ apiRequest }));

const DECLARED: ListPageDef[] = [productUnitList, productLabelList, operationLogList];

describe('filterQuery', () => {
  const def: ListPageDef = {
    key: 't', list: { path: 'x' }, idKeys: ['id'], pageSize: 15, columns: [],
    filters: [
      { kind: 'text', key: 'keyword', label: 'k' },
      { kind: 'dateRange', key: 'date', label: 'd', encode: 'slash' },
      { kind: 'dateRange', key: 'service_date', label: 's', encode: 'list' },
      { kind: 'dateRange', key: 'time', label: 't', encode: 'split' },
      { kind: 'userSearch', key: 'user', label: 'u', choices: [{ label: '用户 ID', value: 'uid' }, { label: '昵称', value: 'nickname' }] },
    ],
  };
  it.each([
    { name: 'empty values left out', sendEmpty: false, applied: { keyword: '  ', date: ['', ''] }, want: {} },
    { name: 'empty values sent empty', sendEmpty: true, applied: {}, want: { keyword: '', date: '', service_date: '', time_start: '', time_end: '', uid: '' } },
    { name: 'text trimmed', sendEmpty: false, applied: { keyword: ' 箱 ' }, want: { keyword: '箱' } },
    { name: 'slash range with both ends', sendEmpty: false, applied: { date: ['2024-05-01', '2024-05-07'] }, want: { date: '2024/05/01-2024/05/07' } },
    { name: 'slash range with only a start sends nothing', sendEmpty: false, applied: { date: ['2024-05-01', ''] }, want: {} },
    { name: 'list range', sendEmpty: false, applied: { service_date: ['2024-05-01', '2024-05-02'] }, want: { service_date: ['2024-05-01', '2024-05-02'] } },
    { name: 'split range', sendEmpty: false, applied: { time: ['2024-05-01', ''] }, want: { time_start: '2024-05-01' } },
    { name: 'user search under the default key', sendEmpty: false, applied: { user: '7' }, want: { uid: '7' } },
    { name: 'user search under the chosen key', sendEmpty: false, applied: { user: '小明', 'user.by': 'nickname' }, want: { nickname: '小明' } },
  ])('$name', ({ sendEmpty, applied, want }) => {
    expect(filterQuery({ ...def, sendEmpty }, applied)).toEqual(want);
  });
});

describe('declared pages', () => {
  // A field the dialog edits must come from the row and go back in the body.
  it.each(DECLARED.filter((d) => d.editor).map((d) => ({ name: d.key, def: d })))('$name: every edited field is loaded and sent', ({ def }) => {
    const form = def.editor!;
    const row = Object.fromEntries(form.fields.map((f, i) => [f.read?.[0] ?? f.key, f.kind === 'number' ? i + 1 : f.options ? f.options[1]?.value ?? `v${i}` : `v${i}`]));
    const values = form.fromRow ? form.fromRow(row, form.fields) : valuesFromRow(form.fields, row);
    const body = form.toBody ? form.toBody(values, row) : bodyFromValues(form.fields, values);
    for (const f of form.fields) expect({ field: f.key, sent: body[f.key] }).toEqual({ field: f.key, sent: row[f.read?.[0] ?? f.key] });
  });
});

describe('compiled requests', () => {
  beforeEach(() => {
    apiRequest.mockClear();
    setFallbackStoreId(101);
  });
  const deps = { toast: () => undefined, confirm: () => true };

  it.each([
    {
      name: 'unit list with mer_id and the search', def: productUnitList,
      run: (s: ReturnType<typeof compileSpec>) => s.fetch({ filters: { value: '箱' }, tab: undefined, page: 2, limit: 15 }),
      want: { url: '/api/workbench/product/unit/list', method: 'get', params: { page: 2, limit: 15, value: '箱', mer_id: 101 } },
    },
    {
      name: 'unit create as JSON', def: productUnitList, run: (s: ReturnType<typeof compileSpec>) => s.create!({ value: '箱', sort: 0 }),
      want: { url: '/api/workbench/product/unit/create', method: 'post', data: { value: '箱', sort: 0 }, headers: { 'Content-Type': 'application/json' } },
    },
    {
      name: 'unit delete by id', def: productUnitList, run: (s: ReturnType<typeof compileSpec>) => s.remove!(5, {}),
      want: { url: '/api/workbench/product/unit/delete/5', method: 'delete' },
    },
    {
      name: 'label switch posts the status', def: productLabelList, run: (s: ReturnType<typeof compileSpec>) => s.setStatus!(9, 0, {}),
      want: { url: '/api/workbench/product/label/status/9', method: 'post', data: { status: 0 } },
    },
    {
      name: 'log list with the date as one value', def: operationLogList,
      run: (s: ReturnType<typeof compileSpec>) => s.fetch({ filters: { method: 'POST', date: ['2024-05-01', '2024-05-02'] }, tab: undefined, page: 1, limit: 20 }),
      want: { url: '/api/workbench/admin/log', params: { page: 1, limit: 20, method: 'POST', date: '2024/05/01-2024/05/02', mer_id: 101 } },
    },
  ])('$name', async ({ def, run, want }) => {
    await run(compileSpec(def, deps, backOfficeClient));
    expect(apiRequest.mock.calls[0][0]).toMatchObject(want);
  });
});
