import { describe, expect, it } from 'vitest';
import { componentDefaults } from '../components/defaults';
import { normalisePage } from './normalise';

const names = (r: unknown) => normalisePage(r).components.map((c) => c.name);

describe('normalisePage', () => {
  it.each([
    { name: 'a list in data.info', reply: { data: { info: { name: 'P', value: [{ name: 'guide' }, { name: 'titles' }] } } }, want: ['guide', 'titles'] },
    { name: 'a record keyed by position keeps its order', reply: { data: { value: { 2: { name: 'b' }, 0: { name: 'a' }, x: { name: 'c' } } } }, want: ['a', 'b', 'c'] },
    { name: 'the reply itself without data', reply: { info: { value: [{ name: 'guide' }] } }, want: ['guide'] },
    { name: 'entries without a name are dropped', reply: { data: { value: [{ name: '' }, 7, null, { cname: 'x' }, { name: 'guide' }] } }, want: ['guide'] },
    { name: 'no value at all', reply: { data: { name: 'x' } }, want: [] },
  ])('$name', ({ reply, want }) => {
    expect(names(reply)).toEqual(want);
  });

  it('makes a configObj from a flat entry and leaves the instance fields out', () => {
    const [c] = normalisePage({ data: { value: [{ name: 'oldWidget', cname: '旧组件', num: 'id1', timestamp: 1, isHide: true, fontSize: { val: 20 } }] } }).components;
    expect(c.configObj).toEqual({ fontSize: { val: 20 } });
    expect(c.isHide).toBe(true);
  });

  it('fills missing keys from the defaults and keeps stored ones', () => {
    const stored = { name: 'guide', configObj: { lineColor: { color: [{ item: '#000' }] } } };
    const [c] = normalisePage({ data: { value: [stored] } }).components;
    const cfg = c.configObj as Record<string, unknown>;
    expect(cfg.lineColor).toEqual({ color: [{ item: '#000' }] });
    expect(Object.keys(cfg).sort()).toEqual(Object.keys(componentDefaults.guide).sort());
    (cfg.mbConfig as { val: number }).val = 99;
    expect((componentDefaults.guide.mbConfig as { val: number }).val).toBe(10);
  });

  it('takes the name and the background from info, else from the data', () => {
    expect(normalisePage({ data: { info: { name: 'N', background: '#123' } } })).toMatchObject({ name: 'N', background: '#123' });
    expect(normalisePage({ data: { info: { name: 'N' }, background: { color: '#abc' } } }).background).toEqual({ color: '#abc' });
  });
});
