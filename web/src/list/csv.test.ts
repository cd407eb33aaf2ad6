import { describe, expect, it, vi } from 'vitest';
import { collectPages, CSV_PRESETS, CSV_TYPE, csvText, exportCsv, exportReply, rowCells, type ExportPage, type Paging } from './csv';

const BOM = '\ufeff';
const tricky = ['含,逗号', '说"好的"', '两\n行', '<b>粗</b>', { a: 1 }, null, 7];

describe('csvText', () => {
  it.each([
    {
      name: 'orders: every cell quoted, header too, CR LF',
      style: CSV_PRESETS.orders.style,
      want: `${BOM}"编号","名称"\r\n"含,逗号","说""好的""","两\n行","<b>粗</b>","{""a"":1}","","7"`,
    },
    {
      name: 'refunds: quoted only when needed, HTML stripped, LF',
      style: CSV_PRESETS.refunds.style,
      want: `${BOM}编号,名称\n"含,逗号","说""好的""","两\n行",粗,"{""a"":1}",,7`,
    },
    {
      name: 'ledger: header plain, rows quoted, LF',
      style: CSV_PRESETS.ledger.style,
      want: `${BOM}编号,名称\n"含,逗号","说""好的""","两\n行","<b>粗</b>","{""a"":1}","","7"`,
    },
    {
      name: 'search records: quoted when needed, objects as JSON, LF',
      style: CSV_PRESETS.searchRecords.style,
      want: `${BOM}编号,名称\n"含,逗号","说""好的""","两\n行",<b>粗</b>,"{""a"":1}",,7`,
    },
    {
      name: 'a carriage return alone needs quotes too',
      style: CSV_PRESETS.searchRecords.style,
      rows: [['a\rb']],
      want: `${BOM}编号,名称\n"a\rb"`,
    },
    {
      name: 'a plain header cell with a quote stays plain',
      style: CSV_PRESETS.ledger.style,
      header: ['金额"元"', 'x'],
      rows: [],
      want: `${BOM}金额"元",x`,
    },
  ])('$name', ({ style, header = ['编号', '名称'], rows = [tricky], want }) => {
    expect(csvText(style, header, rows)).toBe(want);
  });
});

describe('rowCells', () => {
  const header = ['uid', 'nickname', 'keyword'];
  it.each([
    { name: 'a list is taken unchanged', row: [1, 'a'], read: 'positions' as const, want: [1, 'a'] },
    { name: 'a record by the header keys', row: { keyword: 'k', uid: 3, other: 'x' }, read: 'keys' as const, want: [3, undefined, 'k'] },
    { name: 'a record by positions', row: { a: 3, b: '小明', c: 'k', d: 'extra' }, read: 'positions' as const, want: [3, '小明', 'k'] },
    { name: 'a record with numbered keys by positions', row: { 1: 'b', 0: 'a' }, read: 'positions' as const, want: ['a', 'b', undefined] },
  ])('$name', ({ row, read, want }) => {
    expect(rowCells(row, header, read)).toEqual(want);
  });
});

describe('collectPages', () => {
  const server = (total: number, size = total) => {
    const rows = Array.from({ length: total }, (_, i) => [i + 1]);
    const asked: Array<[number, number]> = [];
    const fetchPage = async (page: number, limit: number): Promise<ExportPage> => {
      asked.push([page, limit]);
      const l = limit || total;
      return { rows: rows.slice((page - 1) * l, page * l), count: size };
    };
    return { asked, fetchPage };
  };
  const upTo: Paging = CSV_PRESETS.ledger.paging;
  const byCount: Paging = CSV_PRESETS.orders.paging;

  it.each([
    { name: 'up to: stops when the count is reached', paging: upTo, total: 120, pages: 3, rows: 120 },
    { name: 'up to: more than 1000 rows writes the first 1000', paging: upTo, total: 1234, pages: 20, rows: 1000 },
    { name: 'up to: an empty page ends it when the count is larger', paging: upTo, total: 60, count: 500, pages: 3, rows: 60 },
    { name: 'up to: no rows asks once', paging: upTo, total: 0, pages: 1, rows: 0 },
    { name: 'by count: pages 2 to ⌈count ÷ 50⌉', paging: byCount, total: 101, pages: 3, rows: 101 },
    { name: 'by count: no cap of pages', paging: byCount, total: 1234, pages: 25, rows: 1234 },
    { name: 'by count: an empty page ends a wrong count', paging: byCount, total: 60, count: 500, pages: 3, rows: 60 },
    { name: 'single: one request', paging: { kind: 'single' } as Paging, total: 70, pages: 1, rows: 70 },
  ])('$name', async ({ paging, total, count, pages, rows }) => {
    const s = server(total, count);
    const got = await collectPages(paging, s.fetchPage);
    expect({ pages: s.asked.length, rows: got.rows.length }).toEqual({ pages, rows });
    expect(s.asked.map(([p]) => p)).toEqual(Array.from({ length: pages }, (_, i) => i + 1));
  });

  it('keeps the last non-empty header and the last file name', async () => {
    const replies: ExportPage[] = [
      { rows: [[1]], count: 3, header: ['a'], filename: 'one' },
      { rows: [[2]], count: 3, header: [] },
      { rows: [[3]], count: 3, header: ['b'], filename: 'three' },
    ];
    const got = await collectPages(upTo, async (p) => replies[p - 1]);
    expect(got).toEqual({ rows: [[1], [2], [3]], header: ['b'], filename: 'three' });
  });
});

describe('exportReply', () => {
  it.each([
    { name: 'the usual reply', reply: { export: [[1]], count: '4', header: ['h'], filename: 'f' }, key: 'header' as const, want: { rows: [[1]], count: 4, header: ['h'], filename: 'f' } },
    { name: 'the order reply names its header title', reply: { export: [], title: ['t'] }, key: 'title' as const, want: { rows: [], count: undefined, header: ['t'], filename: undefined } },
    { name: 'anything else is empty', reply: 'x', key: 'header' as const, want: { rows: [], count: undefined, header: undefined, filename: undefined } },
  ])('$name', ({ reply, key, want }) => {
    expect(exportReply(reply, key)).toEqual(want);
  });
});

describe('exportCsv', () => {
  const texts = { start: '正在导出…', empty: '没有可导出数据', done: '已导出', failed: '导出失败' };

  it.each([
    {
      name: 'the reply names the file and its header; rows read by the header keys',
      replies: [{ rows: [{ b: 2, a: '1' }], count: 1, header: ['a', 'b'], filename: '分账管理' }],
      want: { ok: true, name: '分账管理.csv', text: `${BOM}a,b\n"1","2"` },
      toasts: ['正在导出…', '已导出'],
    },
    {
      name: 'a name with .csv is not given another',
      replies: [{ rows: [['x']], count: 1, header: ['a'], filename: 'a.csv' }],
      want: { ok: true, name: 'a.csv', text: `${BOM}a\n"x"` },
      toasts: ['正在导出…', '已导出'],
    },
    {
      name: 'without a header in the replies the given one',
      replies: [{ rows: [['x']] }, { rows: [] }],
      want: { ok: true, name: '账单_2024.csv', text: `${BOM}固定\n"x"` },
      toasts: ['正在导出…', '已导出'],
    },
    { name: 'no rows', replies: [{ rows: [] }], want: { ok: false, reason: 'empty' }, toasts: ['正在导出…', '没有可导出数据'] },
    { name: 'a failed request', replies: [], want: { ok: false, reason: 'failed' }, toasts: ['正在导出…', '导出失败：网络错误'] },
  ])('$name', async ({ replies, want, toasts }) => {
    const toast = vi.fn();
    const save = vi.fn();
    const got = await exportCsv({
      preset: CSV_PRESETS.ledger, header: ['固定'], name: '账单_2024', texts, toast, save,
      fetchPage: async (p) => {
        const r = replies[p - 1];
        if (!r) throw new Error('网络错误');
        return r;
      },
    });
    expect(got).toEqual(want);
    expect(toast.mock.calls.map((c) => c[0])).toEqual(toasts);
    expect(save.mock.calls).toEqual(want.ok ? [[want.text, want.name, CSV_TYPE]] : []);
  });

  it('a fixed header ignores the replies\' header; cells from the page', async () => {
    const save = vi.fn();
    const got = await exportCsv({
      preset: CSV_PRESETS.table, header: ['名'], name: 't', texts, toast: () => undefined, save,
      fetchPage: async () => ({ rows: [{ n: 'a' }], header: ['不要'] }),
      cells: (r) => [(r as { n: string }).n.toUpperCase()],
    });
    expect(got).toEqual({ ok: true, name: 't.csv', text: `${BOM}"名"\r\n"A"` });
  });
});
