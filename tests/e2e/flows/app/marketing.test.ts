// The real program against the stand-in: the marketing, group-buying, points,
// content and distribution pages of store 101. A
// product coupon made with two products and a period keeps its face value and
// period through an edit, though the server's edit form carries only the title.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, openBackOffice, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;


const bodyText = (page: Page) => page.$eval('.bo-route-main', (e) => (e as HTMLElement).innerText).catch(() => '');

describe('real app: marketing', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const open = (route: string, title: string) => openBackOffice(app, route, title);
  const posts = (path: string) => standin.log.entries.filter((e) => e.method === 'POST' && e.path === path);

  it('a 商品券 with two products and a period keeps its face value through an edit', { skip }, async () => {
    const page = await open('/marketing/coupon/list', '优惠券列表');
    await waitFor('the coupons', async () => (await bodyText(page)).includes('满100减20'));
    await clickText(page, '.bo-toolbar button', '添加优惠券');
    await page.waitForSelector('.bo-dialog input[name=title]');
    await page.type('.bo-dialog input[name=title]', '端午商品券');
    await clickText(page, '[data-field=type] .bo-tab', '商品券');
    await clickText(page, '[data-field=product_id] button', '选择商品');
    await waitFor('the products', async () => (await page.$$('.bo-product-card')).length === 3);
    await page.click('.bo-product-card[data-id="11"] button');
    await page.click('.bo-product-card[data-id="12"] button');
    await clickText(page, '.bo-dialog button', '确定');
    await waitFor('the choice', async () => (await texts(page, '.bo-picked')).some((t) => t.includes('已选 2 个商品（ID：11,12）')));
    await page.type('.bo-dialog input[name=coupon_price]', '15');
    await clickText(page, '[data-field=coupon_type] .bo-tab', '时间段');
    await page.click('[data-field=use_start_time] .bo-drp-field');
    await page.waitForSelector('.bo-drp-panel');
    const days = await page.$$eval('.bo-drp-panel', (panels) => Array.from(panels[0].querySelectorAll('.bo-drp-day:not(.other)')).map((e) => e.getAttribute('data-day')!));
    await page.click(`.bo-drp-day[data-day="${days[0]}"]`);
    await page.click(`.bo-drp-day[data-day="${days[4]}"]`);
    await clickText(page, '.bo-dialog button', '发布');
    await waitFor('the toast', async () => (await texts(page, '.bo-toast')).includes('发布成功'));
    const created = posts('/api/workbench/store/coupon/create').at(-1)!;
    assert.equal(created.status, 200, JSON.stringify(created));
    const sent = created.body as Record<string, string>;
    assert.equal(sent.product_id, '[11,12]');
    assert.equal(sent.use_start_time, JSON.stringify([`${days[0]} 00:00:00`, `${days[4]} 23:59:59`]));

    await waitFor('the new row', async () => (await bodyText(page)).includes('端午商品券'));
    const row = await page.$$eval('.bo-table tbody tr', (trs) => trs.find((tr) => tr.textContent?.includes('端午商品券'))?.getAttribute('data-id'));
    await clickText(page, `tr[data-id="${row}"] .bo-link`, '编辑');
    await waitFor('the edit form', async () => (await page.$eval('.bo-dialog input[name=coupon_price]', (e) => (e as HTMLInputElement).value).catch(() => '')) === '15.00');
    await clickText(page, '.bo-dialog button', '发布');
    await waitFor('the update', async () => posts(`/api/workbench/store/coupon/update/${row}`).length === 1);
    const updated = posts(`/api/workbench/store/coupon/update/${row}`)[0];
    assert.equal(updated.status, 200, JSON.stringify(updated));
    assert.equal((updated.body as Record<string, string>).coupon_price, '15');
    assert.equal((updated.body as Record<string, string>).use_start_time, sent.use_start_time);

    await waitFor('the dialog closes', async () => (await page.$('.bo-dialog')) === null);
    await clickText(page, `tr[data-id="${row}"] .bo-link`, '详情');
    await waitFor('the detail', async () => (await texts(page, '.bo-detail-row')).some((t) => t.includes('15.00')));
    assert.ok((await texts(page, '.bo-detail-row')).some((t) => t.includes(`${days[0]} 00:00:00 - ${days[4]} 23:59:59`)));
  });

  const PAGES = [
    { route: '/marketing/coupon/user', title: '领取记录', shows: '新人立减10元' },
    { route: '/marketing/coupon/send', title: '发送记录', shows: '已领取' },
    { route: '/marketing/studio/list', title: '直播间管理', shows: '周末直播' },
    { route: '/marketing/broadcast/list', title: '直播商品管理', shows: '成本价' },
    { route: '/marketing/studio/assistant', title: '直播助手', shows: 'zhubo01' },
    { route: '/marketing/seckill/product/list', title: '秒杀商品', shows: '秒杀小米粥' },
    { route: '/marketing/seckill/store_seckill/list', title: '秒杀活动', shows: '20:00-22:00' },
    { route: '/marketing/presell', title: '预售', shows: '预售月饼' },
    { route: '/marketing/assist/list', title: '助力活动', shows: '助力红枣糕' },
    { route: '/marketing/combination/combination_goods', title: '拼团商品列表', shows: '拼团小米粥' },
    { route: '/marketing/combination/combination_list', title: '拼团活动列表', shows: '几人团' },
    { route: '/marketing/integral/goods', title: '积分商品', shows: '积分保温杯' },
    { route: '/marketing/integral/order', title: '积分订单', shows: 'JF1001' },
    { route: '/marketing/integral/category', title: '积分分类', shows: '服装 [ 1 ]' },
    { route: '/marketing/integral/config', title: '积分配置', shows: '保存配置' },
    { route: '/marketing/integral/log', title: '积分日志', shows: '兑换积分商品' },
    { route: '/group/topic/95', title: '专场列表', shows: '春季专场' },
    { route: '/marketing/discounts/list', title: '优惠套餐', shows: '早餐套餐' },
    { route: '/community/list', title: '逛逛社区', shows: '今天的早餐' },
    { route: '/promoter/user', title: '分销员列表', shows: '推广员总数' },
    { route: '/promoter/order', title: '分销订单', shows: 'wx3001' },
    { route: '/promoter/bill', title: '佣金流水', shows: '本月团队奖励' },
    { route: '/promoter/level', title: '分销等级', shows: '推广人数 10' },
    { route: '/promoter/privilege', title: '分销特权', shows: '专属客服' },
    { route: '/promoter/poster', title: '分销海报', shows: '开店有礼' },
    { route: '/promoter/gift', title: '分销礼包', shows: '小米粥礼包' },
    { route: '/promoter/config', title: '分销配置', shows: '一级佣金比例' },
    { route: '/promoter/commission', title: '佣金说明', shows: '（本店自治，将展示给本店客户）' },
  ];
  const FAILURES = /加载失败|暂未在工作台中提供|出错/;

  it('every page of these families opens from its route', { skip }, async () => {
    const page = app.main;
    for (const p of PAGES) {
      const q = new URLSearchParams({ mer_id: '101', route: p.route, title: p.title });
      await page.goto(`hv://app/backoffice?${q}`, { waitUntil: 'domcontentloaded' });
      await waitFor(`${p.route} shows ${p.shows}`, async () => (await bodyText(page)).includes(p.shows) && !/加载中…/.test(await bodyText(page)));
      assert.doesNotMatch(await bodyText(page), FAILURES, p.route);
    }
  });
});
