import { describe, expect, it } from 'vitest';
import { formEncode, formEncodeFlat } from './encode';
import { formatTime, indentTree, toListPage } from './format';

const pairs = (p: URLSearchParams) => [...p.entries()];

describe('formEncode', () => {
  it.each([
    { name: 'scalars in field order, null and missing skipped', in: { b: 1, a: 'x', n: null, u: undefined, z: false }, want: [['b', '1'], ['a', 'x'], ['z', 'false']] },
    { name: 'list as name[] entries', in: { rules: [3, 1] }, want: [['rules[]', '3'], ['rules[]', '1']] },
    { name: 'empty list keeps one empty entry', in: { rules: [] }, want: [['rules[]', '']] },
    { name: 'records inside a list as JSON', in: { v: [{ a: 1 }] }, want: [['v[]', '{"a":1}']] },
    { name: 'record as JSON text', in: { value: { index: 2 } }, want: [['value', '{"index":2}']] },
  ])('$name', ({ in: input, want }) => {
    expect(pairs(formEncode(input))).toEqual(want);
  });

  it.each([
    { name: 'list as JSON under the plain name', in: { ids: [1, 2] }, want: [['ids', '[1,2]']] },
    { name: 'empty list', in: { ids: [] }, want: [['ids', '[]']] },
    { name: 'record as JSON', in: { uid: { id: 5, src: 'p' } }, want: [['uid', '{"id":5,"src":"p"}']] },
    { name: 'null skipped, zero kept', in: { a: null, b: 0 }, want: [['b', '0']] },
  ])('flat: $name', ({ in: input, want }) => {
    expect(pairs(formEncodeFlat(input))).toEqual(want);
  });
});

describe('toListPage', () => {
  it.each([
    { name: 'bare list', in: [{ id: 1 }, { id: 2 }], loose: false, want: { list: [{ id: 1 }, { id: 2 }], count: 2 } },
    { name: 'list and count', in: { list: [{ id: 1 }], count: 40 }, loose: false, want: { list: [{ id: 1 }], count: 40 } },
    { name: 'list without count', in: { list: [{ id: 1 }] }, loose: false, want: { list: [{ id: 1 }], count: 1 } },
    { name: 'inside data', in: { data: { list: [{ id: 3 }], count: 9 } }, loose: false, want: { list: [{ id: 3 }], count: 9 } },
    { name: 'data as a bare list', in: { data: [{ id: 4 }] }, loose: false, want: { list: [{ id: 4 }], count: 1 } },
    { name: 'count zero is kept', in: { list: [{ id: 1 }], count: 0 }, loose: false, want: { list: [{ id: 1 }], count: 0 } },
    { name: 'total is not read strictly', in: { list: [{ id: 1 }], total: 9 }, loose: false, want: { list: [{ id: 1 }], count: 1 } },
    { name: 'loose: total', in: { list: [{ id: 1 }], total: 9 }, loose: true, want: { list: [{ id: 1 }], count: 9 } },
    { name: 'loose: rows under data beside total', in: { data: [{ id: 1 }], total: 7 }, loose: true, want: { list: [{ id: 1 }], count: 1 } },
    { name: 'loose: data.data.list', in: { data: { data: { list: [{ id: 2 }], count: 5 } } }, loose: true, want: { list: [{ id: 2 }], count: 5 } },
    { name: 'null', in: null, loose: false, want: { list: [], count: 0 } },
    { name: 'text', in: 'oops', loose: false, want: { list: [], count: 0 } },
    { name: 'record without list', in: { a: 1 }, loose: false, want: { list: [], count: 0 } },
  ])('$name', ({ in: input, loose, want }) => {
    expect(toListPage(input, loose)).toEqual(want);
  });
});

describe('formatTime', () => {
  const moment = new Date(2024, 4, 1, 10, 20, 33);
  const secs = Math.floor(moment.getTime() / 1000);
  it.each([
    { name: 'seconds', in: secs, want: '2024-05-01 10:20' },
    { name: 'milliseconds give the same text', in: moment.getTime(), want: '2024-05-01 10:20' },
    { name: 'microseconds', in: moment.getTime() * 1000, want: '2024-05-01 10:20' },
    { name: 'date-time text loses its seconds', in: ' 2024-05-01 10:20:33 ', want: '2024-05-01 10:20' },
    { name: 'date text', in: '2024-05-01', want: '2024-05-01' },
    { name: 'empty', in: '', want: '—' },
    { name: 'null', in: null, want: '—' },
    { name: 'zero unchanged', in: 0, want: '0' },
    { name: 'negative unchanged', in: -5, want: '-5' },
    { name: 'unreadable text unchanged', in: 'yesterday', want: 'yesterday' },
  ])('$name', ({ in: input, want }) => {
    expect(formatTime(input)).toBe(want);
  });
});

describe('indentTree', () => {
  it('flattens depth first with one ideographic space per level', () => {
    const tree = [{ id: 1, cate_name: 'A', children: [{ id: 2, cate_name: 'B', children: [{ value: 3, label: 'C' }] }] }, { id: 4, cate_name: 'D' }];
    expect(indentTree(tree)).toEqual([
      { value: 1, label: 'A' }, { value: 2, label: '\u3000B' }, { value: 3, label: '\u3000\u3000C' }, { value: 4, label: 'D' },
    ]);
  });
});
