import { describe, expect, it } from 'vitest';
import { defaultFillet, defaultShadow, oneColour, showHide } from './builders';
import { controlFor } from './controlFor';

describe('controlFor', () => {
  it.each([
    { rule: 1, key: 'menuConfig', value: { title: '导航组', list: [] }, named: 'iconMenu' as const, want: 'iconMenu' },
    { rule: 1, key: 'storeUpConfig', value: { title: '店铺卡上移', val: 20, max: 60 }, named: 'slider' as const, want: 'slider' },
    { rule: 2, key: 'titleLeft', value: '展示设置', want: 'heading' },
    { rule: 3, key: 'titleSearch', value: { title: '搜索设置', hideTop: true }, want: 'heading' },
    { rule: 4, key: 'shadowConfig', value: defaultShadow(), want: 'shadow' },
    { rule: 5, key: 'fillet', value: defaultFillet('背景圆角'), want: 'radius' },
    { rule: 6, key: 'tabConfig', value: { tabVal: '0', tabList: [{ name: '搜索框' }] }, want: 'tabStrip' },
    { rule: 7, key: 'lineColor', value: oneColour('线条颜色', '#f5f5f5'), want: 'colour' },
    { rule: 8, key: 'lineStyle', value: showHide('显示'), want: 'radio' },
    { rule: 9, key: 'checkboxInfo', value: { title: '展示信息', name: 'x', type: [0, 2], list: [{ id: 0, name: 'a' }] }, want: 'checkList' },
    { rule: 10, key: 'goodsType', value: { title: '商品类型', activeValue: 1, list: [{ activeValue: 1, title: 'a' }] }, want: 'choiceList' },
    { rule: 11, key: 'picStyle', value: { url: '', list: [] }, want: 'hotspot' },
    { rule: 12, key: 'swiperConfig', value: { title: '图片', list: [{ img: '', info: [] }] }, want: 'imageList' },
    { rule: 12, key: 'icons', value: { list: [{ img: '', text: { val: 'a' } }] }, want: 'imageList' },
    { rule: 13, key: 'menuList', value: { list: [{ imgList: ['', ''], name: '首页' }] }, want: 'footerMenu' },
    { rule: 14, key: 'tabItem', value: { list: [{ text: { val: 'a' }, dataType: { tabVal: 0 } }] }, want: 'tabList' },
    { rule: 15, key: 'menu', value: { list: [{ img: '', text: { val: 'a' } }] }, named: 'iconMenu' as const, want: 'iconMenu' },
    { rule: 16, key: 'hotWords', value: { list: [{ val: '' }] }, want: 'hotWords' },
    { rule: 17, key: 'heightConfig', value: { title: '组件高度', val: 10, min: 1 }, want: 'number' },
    { rule: 18, key: 'logoConfig', value: { url: '', type: 'code', name: 'logo图' }, want: 'image' },
    { rule: 19, key: 'tipConfig', value: { title: '提示文字', value: '搜索商品', place: '填写内容', max: 20 }, want: 'text' },
    { rule: 19, key: 'richText', value: { val: '' }, want: 'text' },
    { rule: 20, key: 'picList', value: { maxList: 10, list: [] }, want: 'imageList' },
    { rule: 21, key: 'odd', value: { a: 1 }, want: 'generic' },
    { rule: 21, key: 'flag', value: true, want: 'generic' },
  ])('rule $rule: $key', ({ key, value, named, want }) => {
    expect(controlFor(key, value, named)).toBe(want);
  });

  // In a scene panel only the text input differs; the rules before it still win.
  it.each([
    { key: 'noticeConfig', value: { title: '公告内容', value: '', place: '请输入公告内容', max: 30 }, want: 'sceneText' },
    { key: 'ongoingFeeConfig', value: { value: '', place: '¥39' }, want: 'sceneText' },
    { key: 'numberConfig', value: { title: '每页商品数', val: 6 }, want: 'number' },
    { key: 'bannerConfig', value: showHide('轮播图'), want: 'radio' },
    { key: 'storeUpConfig', value: { title: '店招上移', val: 20 }, named: 'slider' as const, want: 'slider' },
  ])('in a scene: $key', ({ key, value, named, want }) => {
    expect(controlFor(key, value, named, 'scene')).toBe(want);
  });
});
