import { fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { ComponentSettings } from '../../editor/PropertyPanel';
import { makeCounter, newInstance } from '../../model/instances';
import type { Rec } from '../../model/types';
import { entryKey, visibleEntries } from '../panels';
import { ComponentPreview } from '../renderers';
import { sceneSections } from './panels';
import { forgetThemeReads, loadSceneMap } from './theme';

vi.mock('../../../../core/http', async (orig) => ({
  ...(await orig<typeof import('../../../../core/http')>()),
  apiRequest: vi.fn(async () => ({ theme: '' })),
}));

afterEach(() => {
  forgetThemeReads();
  vi.unstubAllGlobals();
});

const counter = makeCounter(1);
const scene = (name: string, patch: Rec = {}) => {
  const c = newInstance(name, counter)!;
  const cfg = c.configObj as Rec;
  return { ...c, configObj: { ...cfg, sceneConfig: { ...(cfg.sceneConfig as Rec), ...patch } } };
};
const shownKeys = (cfg: Rec, name: Parameters<typeof sceneSections>[0]) =>
  sceneSections(name, cfg).flatMap((s) => visibleEntries(s.entries, cfg.sceneConfig as Rec).map(entryKey));

describe('scenes', () => {
  it('edits a venue court colour inside sceneConfig only', () => {
    const c = scene('venue_component', { tabConfig: { title: '基础组件', tabVal: '1', tabList: [{ name: '轮播图' }, { name: '球馆与场地' }, { name: '商品与会员' }, { name: '基础设置' }] } });
    const cfg: Rec = { ...(c.configObj as Rec), setUp: { tabVal: 1 } };
    expect(cfg.cname).toBe('球馆场景');
    const onChange = vi.fn();
    const { getAllByLabelText } = render(<ComponentSettings c={{ ...c, configObj: cfg }} onChange={onChange} />);
    fireEvent.change(getAllByLabelText('卡片背景 1')[0], { target: { value: '#123456' } });
    const next = onChange.mock.calls[0][0] as Rec;
    const before = cfg.sceneConfig as Rec;
    const after = next.sceneConfig as Rec;
    expect((after.courtBgColor as Rec).color).toEqual([{ item: '#123456' }]);
    expect(Object.keys(after).filter((k) => JSON.stringify(after[k]) !== JSON.stringify(before[k]))).toEqual(['courtBgColor']);
    expect(Object.keys(next).filter((k) => next[k] !== cfg[k])).toEqual(['sceneConfig']);
  });

  it.each([
    { banner: 0, offered: true },
    { banner: 1, offered: false },
  ])('offers the banner pictures and the card lift only with the banner shown ($banner)', ({ banner, offered }) => {
    const c = scene('goods_component', { bannerConfig: { title: '轮播图', tabVal: banner, tabList: [{ name: '显示' }, { name: '隐藏' }] } });
    const keys = shownKeys(c.configObj as Rec, 'goods_component');
    expect(keys.includes('bSwiperConfig')).toBe(offered);
    expect(keys.includes('storeUpConfig')).toBe(offered);
  });

  it('leaves the rent map area empty without a map key, and says nothing', async () => {
    vi.stubGlobal('fetch', vi.fn(async () => new Response(JSON.stringify({ status: 200, data: { key: '' } }))));
    const { container } = render(<ComponentPreview c={scene('rent_scan_component')} />);
    const area = container.querySelector('.dz-rent-map')!;
    await expect(loadSceneMap()).rejects.toThrow('地图密钥未配置');
    await waitFor(() => expect(vi.mocked(fetch)).toHaveBeenCalled());
    expect(area.childElementCount).toBe(0);
    expect(container.textContent).not.toContain('地图');
  });

  it.each([
    { what: 'a script that fails', load: async () => { throw new Error('x'); } },
    { what: 'a script without a map object', load: async () => ({}) },
  ])('reports $what as the SDK failing', async ({ load }) => {
    vi.stubGlobal('fetch', vi.fn(async () => new Response(JSON.stringify({ data: { key: 'K' } }))));
    await expect(loadSceneMap(load as never)).rejects.toThrow('地图SDK加载失败');
  });
});

describe('scene texts', () => {
  it('writes val along with value for the text that changed', async () => {
    const { withTextVals } = await import('./ScenePanel');
    const before = { a: { title: 'A', value: '', place: 'p' }, b: { title: 'B', value: 'x', place: 'q' } };
    const next = withTextVals(before, { ...before, a: { ...before.a, value: '新' } });
    expect(next.a).toEqual({ title: 'A', value: '新', val: '新', place: 'p' });
    expect(next.b).toBe(before.b);
  });
});

describe('scene list editors', () => {
  it.each([
    { what: 'an entry with its own tips', item: { img: '', info: [{ title: '链接', value: '', tips: '输入链接', max: 50 }] }, want: { title: '链接', value: '/p', tips: '输入链接', max: 50 } },
    { what: 'no entry', item: { img: '' }, want: { title: '链接', value: '/p', tips: '请输入链接', max: 100 } },
  ])('writes a picture link on $what', async ({ item, want }) => {
    const { withLink } = await import('./sceneLists');
    expect((withLink(item, '/p').info as Rec[])[0]).toEqual(want);
  });

  it.each([
    { count: 2, adds: true },
    { count: 3, adds: false },
  ])('offers ＋ 添加指标 with $count assurance items: $adds', ({ count, adds }) => {
    const items = Array.from({ length: count }, () => ({ name: '免押金', score: '承诺', desc: '' }));
    const c = scene('rent_scan_component', { assureSwitch: { title: '服务保障', tabVal: 0, tabList: [{ name: '显示' }, { name: '隐藏' }] }, assureItems: items });
    const { queryByText, getAllByPlaceholderText } = render(<ComponentSettings c={c} onChange={() => undefined} />);
    expect(queryByText('服务保障指标')).not.toBeNull();
    expect(getAllByPlaceholderText('名称，如：免押金')).toHaveLength(count);
    expect(queryByText('＋ 添加指标') !== null).toBe(adds);
  });
});

describe('scene previews', () => {
  const theme = { theme: '#111111', assist: '#222222', priceColor: '#111111', minorColor: '', bntColor: '#282828', gradient: '#111111' };
  it.each([
    { what: 'the store theme', scene: 'venue_component', sc: {}, t: theme, want: { main: '#111111', second: '#222222' } },
    { what: 'no theme', scene: 'venue_component', sc: {}, t: null, want: { main: '#01CBA9', second: '#01CBA9' } },
    { what: 'no theme, private shop', scene: 'ec_private_component', sc: {}, t: null, want: { main: '#ff3b5c', second: '#ff3b5c' } },
    { what: 'a custom colour', scene: 'ec_private_component', sc: { themeToneConfig: { tabVal: 1 }, themeColor: { color: [{ item: '#333333' }] } }, t: theme, want: { main: '#333333', second: '#222222' } },
    { what: 'the ordering cart colours', scene: 'goods_component', sc: { cartToneConfig: { tabVal: 1 }, cartBgColor: { color: [{ item: '#444444' }, { item: '#555555' }] } }, t: null, want: { main: '#444444', second: '#555555' } },
  ] as const)('takes its colours from $what', async ({ scene: name, sc, t, want }) => {
    const { sceneColours } = await import('./renderers');
    expect(sceneColours(name, sc as Rec, t)).toEqual(want);
  });

  const pics = (n: number) => ({ bSwiperConfig: { maxList: 10, list: Array.from({ length: n }, (_, i) => ({ img: `/b${i}.png` })) } });
  it.each([
    { what: 'ordering, no picture: three round dots, centred', scene: 'goods_component', sc: {}, dots: 3, size: ['6px', '6px'], align: 'center', first: 'rgb(255, 255, 255)' },
    { what: 'distribution, one picture: none', scene: 'distribution_component', sc: pics(1), dots: null },
    { what: 'distribution, style 4 bars at the right', scene: 'distribution_component', sc: { ...pics(2), bDocConfig: { tabVal: 3 }, bDocPosition: { tabVal: 2 } }, dots: 2, size: ['10px', '3px'], align: 'flex-end' },
    { what: 'venue, style 2 in custom colours', scene: 'venue_component', sc: { ...pics(3), bDocConfig: { tabVal: 1 }, bToneConfig: { tabVal: 1 }, bDotColor: { color: [{ item: '#123456' }] } }, dots: 3, size: ['9px', '5px'], first: 'rgb(18, 52, 86)' },
    { what: 'private shop, style 3 track', scene: 'ec_private_component', sc: { ...pics(2), bDocConfig: { tabVal: 2 } }, dots: 1, size: ['20px', '3px'] },
  ])('banner indicator: $what', ({ scene: name, sc, dots, size, align, first }) => {
    const { container } = render(<ComponentPreview c={scene(name, sc)} />);
    const box = container.querySelector<HTMLElement>('.dz-dots');
    if (dots === null) return expect(box).toBeNull();
    expect(box!.children).toHaveLength(dots);
    const dot = box!.children[0] as HTMLElement;
    expect([dot.style.width, dot.style.height]).toEqual(size);
    if (align) expect(box!.style.justifyContent).toBe(align);
    if (first) expect(dot.style.background).toBe(first);
  });

  it.each([
    { shown: 0, story: true },
    { shown: 1, story: false },
  ])('offers the brand story tab of the ordering scene only while it is shown ($shown)', ({ shown, story }) => {
    const c = scene('goods_component', { brandStoryConfig: { title: '品牌故事', tabVal: shown, tabList: [{ name: '显示' }, { name: '隐藏' }] } });
    const { queryByText, container } = render(<ComponentPreview c={c} />);
    const tab = queryByText('品牌 故事');
    expect(tab !== null).toBe(story);
    if (tab) fireEvent.click(tab);
    expect(container.textContent?.includes('1280人关注')).toBe(story);
  });
});
