import { describe, expect, it } from 'vitest';
import { storeKindMenu } from './menus';
import { searchGroups, searchItems } from './search';

const mod = (code: string, name: string, category: string, description = '') => ({ code, name, category, description });
const items = searchItems({
  menu: storeKindMenu({ pz: '我的网站' }),
  experts: [mod('expert_ops', '运营专家', 'expert', '活动策划 Campaign')],
  kbs: [mod('kb_note', '笔记', 'kb', '私人笔记')],
  plugins: [mod('plugin_poster', '海报生成', 'plugin', '活动海报')],
  kbLabel: '资料库',
});

describe('search panel filter', () => {
  it.each([
    { name: 'a sample product by its SKU', q: 'SKU 10052', want: [['商品 · 1', ['羊毛围巾']]] },
    { name: 'a menu sub-entry by its sub-line', q: '页面管理', want: [['功能 · 4', ['页面管理', '首页', '栏目页', '详情页']]] },
    { name: 'an expert by a description word, any letter case', q: '  campaign ', want: [['AI 助手 · 1', ['运营专家']]] },
    {
      name: 'categories in their fixed order, with the knowledge label',
      q: '活动',
      want: [['AI 助手 · 1', ['运营专家']], ['插件 · 1', ['海报生成']]],
    },
    { name: 'the category text itself matches', q: '资料库', want: [['资料库 · 1', ['笔记']]] },
    { name: 'nothing matches', q: '不存在的东西', want: [] },
  ])('$name', ({ q, want }) => {
    const got = searchGroups(items, q, '资料库').map((g) => [g.header, g.items.map((i) => i.title)]);
    expect(got).toEqual(want);
  });

  it('gives each kind of item its action and icon', () => {
    const find = (t: string) => items.find((i) => i.title === t)!;
    expect(find('首页')).toMatchObject({ sub: '内容 / 页面管理', icon: 'iconh5', action: { kind: 'func', title: '首页' } });
    expect(find('羊毛围巾')).toMatchObject({ icon: '🧣', action: { kind: 'func', title: '商品列表' } });
    expect(find('笔记').action).toEqual({ kind: 'drawer', key: '资料库' });
    expect(find('海报生成').action).toEqual({ kind: 'drawer', key: '插件总览' });
    expect(find('运营专家').action).toMatchObject({ kind: 'expert' });
  });
});
