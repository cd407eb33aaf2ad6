import { describe, expect, it } from 'vitest';
import { newInstance, makeCounter } from '../model/instances';
import type { Rec } from '../model/types';
import { KEYS_WITHOUT_DEFAULTS } from './basic/panels';
import { componentDefaults } from './defaults';
import { activityStyleKeys, MEMBERS } from './marketing/activity';
import { couponStyleKeys } from './marketing/coupon';
import { componentPanels, entryKey, halfEntries, visibleEntries } from './panels';
import { registryRows } from './registry';
import { sceneTab } from './scenes/panels';

// Every variant of the settings the panels' rules look at, so that each rule's keys are met at least once.
function variants(cfg: Rec): Rec[] {
  const choices = Object.keys(cfg).filter((k) => typeof cfg[k] === 'object' && cfg[k] !== null && 'tabVal' in (cfg[k] as Rec));
  const out: Rec[] = [cfg];
  for (const k of choices) for (const v of [0, 1, 2, 3, 4, 5]) out.push({ ...cfg, [k]: { ...(cfg[k] as Rec), tabVal: v } });
  for (const v of [1, 2, 3, 4, 5]) out.push({ ...cfg, typeConfig: { activeValue: v } });
  return out;
}

describe('component catalogue', () => {
  it('gives every registered type a default and a panel whose keys the default holds', () => {
    const names = registryRows.map((r) => r.name);
    expect(names.filter((n, i) => names.indexOf(n) !== i)).toEqual([]);
    expect({ defaults: Object.keys(componentDefaults).filter((n) => !names.includes(n)), panels: Object.keys(componentPanels).filter((n) => !names.includes(n)) })
      .toEqual({ defaults: [], panels: [] });
    for (const { name } of registryRows) {
      const d = componentDefaults[name];
      expect(d?.setUp, name).toEqual({ tabVal: 0 });
      const panel = componentPanels[name];
      expect(panel, name).toBeDefined();
      const keys = new Set(variants(d).flatMap((cfg) => [0, 1].flatMap((h) => halfEntries(panel, h as 0 | 1, cfg).map(entryKey))));
      const missing = [...keys].filter((k) => !(k in d) && !(KEYS_WITHOUT_DEFAULTS[name] ?? []).includes(k));
      expect(missing, name).toEqual([]);
    }
  });

  it('stores the chosen product types of goodList way 4 as a list', () => {
    const c = newInstance('goodList', makeCounter(1))!;
    const cfg = c.configObj as Rec;
    const content = (x: Rec) => visibleEntries(halfEntries(componentPanels.goodList, 0, x), x).map(entryKey);
    expect(content({ ...cfg, typeConfig: { ...(cfg.typeConfig as Rec), activeValue: 4 } })).toContain('goodsType');
    expect(content(cfg)).not.toContain('goodsType');
    expect((cfg.goodsType as Rec).multiple).toBe(true);
    expect((cfg.goodsType as Rec).activeValue).toEqual([]);
  });

  const tv = (v: number) => ({ tabVal: v });
  it.each([
    { what: 'seckill tone 0', cfg: { toneConfig: tv(0), goodStyleConfig: tv(0), seckillConfig: tv(0) }, has: [], not: ['seckillPriceColor', 'progressColor', 'goodsBntColor', 'goodsBntTxtColor', 'seckillPriceColor2'] },
    { what: 'seckill tone 1, goods 0, button shown', cfg: { toneConfig: tv(1), goodStyleConfig: tv(0), seckillConfig: tv(0) }, has: ['seckillPriceColor', 'progressColor', 'progressTxtColor', 'goodsBntColor', 'goodsBntTxtColor'], not: [] },
    { what: 'seckill tone 1, goods 2', cfg: { toneConfig: tv(1), goodStyleConfig: tv(2), seckillConfig: tv(1) }, has: ['seckillPriceColor2', 'goodsBntColor'], not: ['seckillPriceColor', 'goodsBntTxtColor'] },
  ])('activity style groups: $what', ({ cfg, has, not }) => {
    const keys = activityStyleKeys(MEMBERS.seckill, { ...componentDefaults.seckill, ...cfg });
    for (const k of has) expect(keys).toContain(k);
    for (const k of not) expect(keys).not.toContain(k);
  });

  it('lists the header colours of a colour header for combination, without number colours', () => {
    const keys = activityStyleKeys(MEMBERS.combination, { ...componentDefaults.combination, styleConfig: tv(0) });
    expect(keys).toEqual(expect.arrayContaining(['headerBgColor', 'headerBntColor2', 'tipsColor2']));
    expect(keys.filter((k) => k.startsWith('number'))).toEqual([]);
  });

  it.each([
    { name: 'bargain', has: ['bargainConfig', 'bargainPriceColor', 'joinNumColor', 'joinNumColor2', 'joinBgColor', 'dividerColor'], not: [] as string[] },
    { name: 'presale', has: ['presaleConfig', 'goodsShadowConfig'], not: ['dividerColor'] },
  ])('builds the $name member from the table', ({ name, has, not }) => {
    const d = componentDefaults[name];
    for (const k of has) expect(d).toHaveProperty(k);
    for (const k of not) expect(d).not.toHaveProperty(k);
    if (name === 'bargain') expect((d.tipTxtConfig as Rec).value).toBe('低至0元免费拿');
  });

  it.each([
    { s: 1, t: 1, keys: ['couponMoneyColor', 'bntBgColor', 'moduleColor'], not: ['couponBgColor', 'moduleColor2'] },
    { s: 0, t: 1, keys: ['couponBgColor', 'moduleColor2'], not: ['moduleColor'] },
    { s: 2, t: 0, keys: ['moduleColor2'], not: ['couponMoneyColor', 'bntBgColor'] },
  ])('coupon style $s, tone $t', ({ s, t, keys, not }) => {
    const k = couponStyleKeys({ styleConfig: tv(s), toneConfig: tv(t) });
    expect(k).toEqual(expect.arrayContaining(keys));
    for (const x of not) expect(k).not.toContain(x);
  });

  it.each([
    ['goods_component', '7', 0], ['goods_component', '2', 2], ['goods_component', undefined, 0],
    ['distribution_component', '7', 2], ['distribution_component', '1', 1],
    ['venue_component', '3', 3], ['venue_component', '4', 0], ['ec_private_component', 'x', 0], ['rent_scan_component', '3', 0],
  ] as const)('scene %s tab %s opens tab %i', (scene, val, tab) => {
    expect(sceneTab(scene, val)).toBe(tab);
  });
});
