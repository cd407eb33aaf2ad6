// The real program against the stand-in: the store-settings pages of store 101.
// 店铺配置 saves its server-made form as a form body (lists as name[]); 店铺信息
// shows its tabs and, without a map, still submits its stored position.
import assert from 'node:assert/strict';
import { after, before, describe, it } from 'node:test';
import type { Page } from 'puppeteer-core';
import { appBinaryPresent, texts, type AppInstance } from '../../lib/app.ts';
import { APP_BINARY } from '../../lib/paths.ts';
import { type Standin } from '../../lib/standin.ts';
import { waitFor } from '../../lib/wait.ts';
import { clickText, openStoreRoute, standinAppSuite } from '../../lib/appSuite.ts';

const skip = appBinaryPresent() ? false : `no program at ${APP_BINARY}`;


describe('real app: store settings', () => {
  let standin: Standin;
  let app: AppInstance;
  standinAppSuite(skip, (s) => void ({ standin, app } = s));

  const open = (route: string, title: string) => openStoreRoute(app, route, title);

  it('店铺配置 hides a controlled field and saves as a form body', { skip }, async () => {
    const page = await open('/systemForm/Basics/mer_base', '店铺配置');
    const shown = () => page.$$eval('[data-field]', (els) => els.map((e) => e.getAttribute('data-field')));
    await waitFor('the form', async () => (await shown()).includes('refund_minutes'));
    assert.ok(!(await shown()).includes('refund_reviewer'));
    await clickText(page, '[role=radio]', '人工审核');
    await waitFor('the controlled field', async () => (await shown()).includes('refund_reviewer'));
    await clickText(page, 'button', '保存配置');
    await waitFor('the toast', async () => (await texts(page, '.ant-message-notice')).includes('已保存配置'));
    const save = standin.log.entries.find((e) => e.method === 'POST' && e.path === '/api/workbench/config/save/mer_base');
    assert.ok(save && save.status === 200, JSON.stringify(save));
    assert.deepEqual((save.body as Record<string, unknown>)['pay_types[]'], ['1']);
  });

  it('店铺信息 without a map key says so and still submits', { skip }, async () => {
    const page = await open('/systemForm/modifyStoreInfo', '店铺信息');
    await waitFor('the tabs', async () => (await texts(page, '.bo-tab')).includes('店铺信息'));
    await clickText(page, '.bo-tab', '店铺信息');
    await waitFor('the position', async () => (await page.$eval('input[name=position]', (e) => (e as HTMLInputElement).value).catch(() => '')) === '39.98,116.31');
    assert.match((await texts(page, '.st-map')).join(), /地图密钥未配置/);
    await clickText(page, '.st-actions button', '提交');
    await waitFor('the toast', async () => (await texts(page, '.ant-message-notice')).includes('已提交'));
  });
  // Each page of the store-settings, materials, roles and printer families opens
  // from its route with the stand-in's data: its own text shows, no failure text.
  const PAGES = [
    { route: '/config/picture', title: '素材管理', shows: '图片分类' },
    { route: '/systemForm/form_list', title: '系统表单', shows: '表单名称' },
    { route: '/systemForm/modifyStoreInfo', title: '店铺信息', shows: '基本信息' },
    { route: '/systemForm/Basics/mer_base', title: '店铺配置', shows: '保存配置' },
    { route: '/config/setting', title: '配置管理', shows: '配置管理' },
    { route: '/city', title: '快递配送', shows: '保存配置' },
    { route: '/systemForm/Basics/printer_tabs', title: '打印配置', shows: '保存配置' },
    { route: '/systemForm/Basics/svip', title: '付费会员配置', shows: '保存配置' },
    { route: '/setting/systemRole', title: '权限管理', shows: '添加身份管理' },
    { route: '/setting/systemAdmin', title: '管理员管理', shows: '添加管理员' },
    { route: '/setting/systemLog', title: '操作日志', shows: '管理员ID' },
    { route: '/setting/printer', title: '打印配置', shows: '打印机名称' },
  ];
  const FAILURES = /加载失败|暂未在工作台中提供|出错/;

  it('every page of these families opens from the store menu', { skip }, async () => {
    for (const p of PAGES) {
      const page = await openStoreRoute(app, p.route, p.title, '.wb-card');
      const body = () => page.$eval('.wb-card', (e) => (e as HTMLElement).innerText).catch(() => '');
      await waitFor(`${p.route} shows ${p.shows}`, async () => (await body()).includes(p.shows) && !/加载中…/.test(await body()));
      assert.doesNotMatch(await body(), FAILURES, p.route);
    }
  });
});
