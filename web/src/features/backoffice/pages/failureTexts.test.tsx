// The failure texts the pages name for their requests, as data: each row makes
// one request of a page fail the way the server refuses it and checks what the
// merchant is left with on screen: exactly one message, error-styled, carrying
// the page's own text and the server's reason, and no loading or busy state left
// behind. The request stub behaves as the request wrapper does: it shows its
// error toast (the UI kit's global message) and rejects with the error marked as
// shown. Every sink a page may use is recorded: its toast prop, the UI kit's
// global message (account pages) and the ERP's notices.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { showErrorToast } from '../../../core/forcedOut';
import { markShown } from '../../../core/shownError';
import type { ToastKind } from '../../../core/toast';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { setNotices } from '../../../list/erp/notice';
import { TeamPage } from '../../account/team/TeamPage';
import { mappingPage } from '../../erp/channel/pages';
import { ChannelView } from '../../views/channel/ChannelView';
import { pageOf } from '../page';
import { DECLARED } from '.';
import { watchToasts, type ToastWatch } from '../../../test/toastWatch';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));
vi.mock('../../../ui/chart/EChart', () => ({ EChart: () => null }));

const REASON = '服务器拒绝了该请求';
const ROW = {
  id: 1, order_id: 1, refund_order_id: 1, shipping_template_id: 1, station_id: 1, store_category_id: 1, template_id: 1, guarantee_template_id: 1,
  cdkey_id: 1, reply_id: 1, financial_record_id: 1, product_unit_id: 1, product_label_id: 1, log_id: 1, role_id: 1, merchant_admin_id: 1,
  printer_id: 1, coupon_id: 1, room_id: 1, seckill_active_id: 1, product_presell_id: 1, product_assist_id: 1, product_assist_set_id: 1,
  product_group_id: 1, group_buying_id: 1, discount_id: 1, bill_id: 1, community_id: 1, uid: 1, order_sn: 1, privilege_id: 1, product_id: 1,
  order_receipt_id: 1, financial_id: 1, service_id: 1, staffs_id: 1,
  value: '行一', label_name: '行一', admin_name: '行一', role_name: '行一', real_name: '行一', printer_name: '行一', store_name: '行一',
  order_type: 0, status: 1, paid: 1, is_virtual: 0, is_del: 0, is_show: 1, action_status: 0,
};
const FORM = { rule: [{ type: 'input', field: 'role_name', value: '' }] };

interface Case {
  /** A declared back-office page by key, or a page of its own. */
  page: string;
  view?(toast: (text: string, kind?: ToastKind) => void): ReactElement;
  /** What the merchant does; `fails` picks the request that the server refuses. */
  act: 'row button' | 'row switch' | 'dialog' | 'toolbar dialog' | 'open' | 'link';
  button?: string;
  ok?: string;
  fails(c: Config): boolean;
  text: string;
  condition: string;
  row?: Record<string, unknown>;
  /** A line the page shows in place of its data once the load failed. */
  instead?: string;
}

const posts = (path: string) => (c: Config) => c.method !== 'get' && c.url.includes(path);
const refused = (c: Config) => c.method !== 'get';
const FAILURES: Case[] = [
  { page: 'orderList', act: 'dialog', button: '发送货', ok: '发货', fails: posts('order/delivery/'), text: '发货失败', condition: '发送货 refused', row: { status: 0 } },
  { page: 'orderList', act: 'row button', button: '删除', fails: posts('order/delete/'), text: '删除失败', condition: 'deleting an order refused', row: { is_del: 1 } },
  { page: 'combinationGoods', act: 'row button', button: '删除', fails: (c) => c.method !== 'get', text: '删除失败', condition: 'deleting a group-buy product refused' },
  { page: 'combinationGoods', act: 'row button', button: '上架', fails: (c) => c.method !== 'get', text: '操作失败', condition: 'the 上/下架 tag refused' },
  { page: 'integralGoods', act: 'row switch', fails: (c) => c.method !== 'get', text: '操作失败', condition: 'the points product switch refused' },
  { page: 'roles', act: 'toolbar dialog', button: '添加身份管理', fails: (c) => c.method === 'get' && /create\/form/.test(c.url), text: '获取权限数据失败', condition: 'the role form cannot load' },
  // Deletes of the declared list pages.
  { page: 'shippingTemplates', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 运费模板 row refused' },
  { page: 'deliveryPoint', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 配送门店 row refused' },
  { page: 'productUnit', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 商品单位 row refused' },
  { page: 'productLabel', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 商品标签 row refused' },
  { page: 'roles', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 权限管理 row refused' },
  { page: 'admins', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 管理员管理 row refused' },
  { page: 'printerList', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 打印配置 row refused' },
  { page: 'userLabel', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 手动标签 row refused' },
  { page: 'userMaticLabel', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 自动标签 row refused' },
  { page: 'serviceList', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 客服列表 row refused' },
  { page: 'serviceReply', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 自动回复 row refused' },
  { page: 'deliveryPersonnel', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 配送员管理 row refused' },
  { page: 'serviceStaff', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 服务人员 row refused' },
  { page: 'openAuth', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 开放账户 row refused' },
  { page: 'notice', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 公告 row refused' },
  { page: 'productClassify', act: 'dialog', button: '删除', ok: '删除', fails: refused, text: '删除失败', condition: 'deleting a 商品分类 row refused' },
  { page: 'productAttr', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 商品规格 row refused' },
  { page: 'productSpecs', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 商品参数 row refused' },
  { page: 'guarantee', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 服务模板 row refused' },
  { page: 'couponList', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 优惠券列表 row refused' },
  { page: 'studioList', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 直播间管理 row refused' },
  { page: 'broadcastList', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 直播商品管理 row refused' },
  { page: 'seckillProduct', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 秒杀商品 row refused' },
  { page: 'integralGoods', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 积分商品 row refused' },
  { page: 'integralCategory', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 积分分类 row refused' },
  { page: 'discounts', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 优惠套餐 row refused' },
  { page: 'community', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 逛逛社区 row refused' },
  { page: 'promoterPrivilege', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 分销特权 row refused' },
  { page: 'promoterPoster', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a 分销海报 row refused' },
  { page: 'invoice', act: 'dialog', button: '编辑', fails: (c) => c.method === 'get' && c.url.includes('store/receipt/detail/'), text: '获取发票信息失败', condition: 'an invoice\'s details cannot load' },
  { page: 'transferRecord', act: 'dialog', button: '转账信息', fails: (c) => c.method === 'get' && c.url.includes('financial/detail/'), text: '获取转账信息失败', condition: 'a transfer\'s details cannot load' },
  { page: 'serviceStatistic', act: 'dialog', button: '详情', fails: (c) => c.method === 'get' && c.url.includes('statisticsDetail/'), text: '详情加载失败', condition: 'a staff member\'s statistics cannot load' },
  { page: 'orderList', act: 'row button', button: '确认支付', fails: posts('order/offline/'), text: '操作失败', condition: '确认支付 of an offline payment refused', row: { paid: 0, pay_type: 7 } },
  { page: 'orderList', act: 'row button', button: '去核销', fails: posts('order/verify/'), text: '核销失败', condition: '去核销 refused', row: { order_type: 1, status: 0 } },
  { page: 'orderRefund', act: 'dialog', button: '审核', ok: '确定', fails: posts('refundorder/status/'), text: '审核失败', condition: 'the refund review refused', row: { status: 0 } },
  { page: 'orderRefund', act: 'dialog', button: '退货审核', ok: '确认收货', fails: posts('refundorder/refund/'), text: '操作失败', condition: 'the returned goods\' receipt refused', row: { status: 2 } },
  { page: 'orderRefund', act: 'dialog', button: '备注', ok: '确定', fails: posts('refundorder/mark/'), text: '保存失败', condition: 'the refund remark refused', row: { mer_mark: '已联系' } },
  { page: 'orderRefund', act: 'row button', button: '删除', fails: refused, text: '删除失败', condition: 'deleting a refund refused' },
  { page: 'productReviews', act: 'dialog', button: '回复', ok: '回复', fails: posts('product/reply/reply/'), text: '回复失败', condition: 'a reply to a review refused', row: { merchant_reply_content: '感谢支持' } },
  { page: 'deliveryUsage', act: 'row button', button: '取消', fails: posts('delivery/order/cancel/'), text: '取消失败', condition: 'cancelling a delivery refused' },
  { page: 'userMaticLabel', act: 'row button', button: '更新', fails: refused, text: '更新失败', condition: 'updating an automatic label refused' },
  { page: 'couponList', act: 'row button', button: '详情', fails: (c) => c.method === 'get' && c.url.includes('coupon/detail/'), text: '获取详情失败', condition: 'a coupon\'s details cannot load' },
  { page: 'couponList', act: 'row button', button: '领取/发放记录', fails: (c) => c.method === 'get' && c.url.includes('coupon/issue'), text: '加载失败', condition: 'a coupon\'s records cannot load' },
  { page: 'couponList', act: 'row button', button: '编辑', fails: (c) => c.method === 'get' && /form/.test(c.url), text: '获取表单失败', condition: 'the coupon form cannot load' },
  { page: 'notice', act: 'row button', button: '查看', fails: (c) => c.method === 'get' && c.url.includes('notice/detail/'), text: '查看失败', condition: 'a notice cannot be read' },
  { page: 'openAuth', act: 'row button', button: '查看', fails: (c) => c.method === 'get' && c.url.includes('openapi/secret/'), text: '获取密钥失败', condition: 'an account\'s key cannot be read' },
  { page: 'openAuth', act: 'row button', button: '重置', fails: posts('openapi/secret/'), text: '重置失败', condition: 'resetting an account\'s key refused' },
  { page: 'shippingTemplates', act: 'row button', button: '设为默认', fails: (c) => c.url.includes('shipping/setDefault/'), text: '设置失败', condition: 'making a template the default refused' },
  { page: 'shippingTemplates', act: 'row button', button: '编辑', fails: (c) => c.method === 'get' && c.url.includes('shipping/detail/'), text: '获取模板详情失败', condition: 'a template\'s details cannot load' },
  { page: 'cdkey', act: 'row button', button: '删除', fails: refused, text: '删除失败（可能已关联商品）', condition: 'deleting a card-key library refused' },
  { page: 'integralConfig', act: 'open', fails: (c) => c.method === 'get' && c.url.includes('user/integral_config'), text: '获取配置失败', condition: 'the points settings cannot load' },
  { page: 'reservationSetting', act: 'open', fails: (c) => c.method === 'get' && c.url.endsWith('product/config'), text: '配置读取失败', condition: 'the reservation settings cannot load', instead: '配置读取失败' },
  { page: 'statement', act: 'link', button: '详情', fails: (c) => c.method === 'get' && c.url.includes('financial_record/detail/'), text: '详情获取失败', condition: 'a bill\'s details cannot load' },
  { page: 'storeInfo', act: 'open', fails: (c) => c.method === 'get' && c.url.endsWith('store/info'), text: '店铺信息加载失败', condition: 'the store cannot load', instead: '店铺信息加载失败' },
  { page: 'merBase', act: 'open', fails: (c) => c.method === 'get' && c.url.includes('mer_base'), text: '配置加载失败', condition: 'a configuration form cannot load', instead: '配置加载失败' },
  { page: 'transferRecord', act: 'dialog', button: '备注', ok: '确定', fails: posts('financial/mark/'), text: '备注失败', condition: 'a transfer\'s remark refused' },
  { page: 'integralGoods', act: 'row button', button: '编辑', fails: (c) => c.method === 'get' && c.url.includes('points/product/detail/'), text: '加载详情失败', condition: 'a points product\'s details cannot load' },
  { page: 'invoice', act: 'dialog', button: '编辑', ok: '确定', fails: posts('store/receipt/update/'), text: '保存失败', condition: 'an invoice\'s edit refused' },
  { page: 'invoice', act: 'dialog', button: '开票', ok: '确定', fails: posts('store/receipt/save_recipt'), text: '开票失败', condition: 'issuing an invoice refused', row: { status: 0, storeOrder: { paid: 1 } } },
  // Switches and switch tags: a refused flip says the page's text.
  { page: 'roles', act: 'row switch', fails: refused, text: '修改失败', condition: 'the 是否开启 switch refused' },
  { page: 'admins', act: 'row switch', fails: refused, text: '修改失败', condition: 'an administrator\'s status switch refused' },
  { page: 'openAuth', act: 'row switch', fails: refused, text: '修改失败', condition: 'an open account\'s status switch refused' },
  { page: 'integralCategory', act: 'row switch', fails: refused, text: '修改失败', condition: 'a points category\'s switch refused' },
  { page: 'promoterGift', act: 'row switch', fails: refused, text: '操作失败', condition: 'a gift pack\'s switch refused' },
  { page: 'express', act: 'row button', button: '隐藏', fails: refused, text: '修改失败', condition: 'the 是否显示 switch refused' },
  { page: 'deliveryPoint', act: 'row button', button: '开启', fails: refused, text: '修改状态失败', condition: 'a delivery point\'s status tag refused' },
  { page: 'productLabel', act: 'row button', button: '显示', fails: refused, text: '操作失败', condition: 'the 是否显示 tag refused' },
  { page: 'guarantee', act: 'row button', button: '显示', fails: refused, text: '操作失败', condition: 'a guarantee template\'s 显示 tag refused' },
  { page: 'couponList', act: 'row button', button: '显示', fails: refused, text: '修改失败', condition: 'a coupon\'s 显示 tag refused' },
  { page: 'studioList', act: 'row button', button: '上架', fails: refused, text: '操作失败', condition: 'a live room\'s 上/下架 tag refused' },
  { page: 'seckillProduct', act: 'row button', button: '上架', fails: refused, text: '操作失败', condition: 'a seckill product\'s 上/下架 tag refused' },
  { page: 'discounts', act: 'row button', button: '上架', fails: refused, text: '操作失败', condition: 'a discount package\'s 上/下架 tag refused' },
  // Forms that cannot load close again and say so.
  { page: 'admins', act: 'toolbar dialog', button: '添加管理员', fails: (c) => c.method === 'get' && /create\/form/.test(c.url), text: '获取表单数据失败', condition: 'the administrator form cannot load' },
  { page: 'openAuth', act: 'toolbar dialog', button: '添加账号', fails: (c) => c.method === 'get' && /create\/form/.test(c.url), text: '获取表单数据失败', condition: 'the open-account form cannot load' },
  {
    page: '团队管理', view: (toast) => <TeamPage pageKey="team" toast={toast} close={() => undefined} open={() => undefined} sites={[]} current={0} site={undefined} pickSite={() => undefined} />, act: 'open', fails: (c) => c.url.endsWith('/bootstrap'),
    text: '团队数据加载失败', condition: 'the team snapshot cannot load', instead: '团队数据加载失败',
  },
  { page: 'ERP 商品映射', view: () => <ErpListPage def={mappingPage} />, act: 'link', button: '自动匹配（本地）', fails: (c) => c.url.endsWith('channel/mapping/auto'), text: '自动匹配失败', condition: 'auto match refused' },
  {
    page: '渠道 公众号', view: (toast) => <ChannelView platform="wechat" code="wechat" title="微信公众号" icon="" merId={101} onClose={() => undefined} toast={toast} />,
    act: 'link', button: '立即同步', fails: (c) => c.url.endsWith('/channel/pull'), text: '同步失败', condition: 'the pull fails',
  },
];

let wrapperToasts: ToastWatch['wrapper'] = [];
let pageToasts: ToastWatch['page'] = [];

beforeEach(() => {
  ({ wrapper: wrapperToasts, page: pageToasts } = watchToasts());
  vi.spyOn(window, 'confirm').mockReturnValue(true);
  vi.spyOn(window, 'prompt').mockReturnValue('客户改约');
});
afterEach(() => {
  vi.restoreAllMocks();
  setNotices(null);
});

describe('a refused request shows the page\'s text and the reason, once, as an error', () => {
  it.each(FAILURES.map((c) => ({ ...c, name: `${c.page}: ${c.condition} → ${c.text}` })))('$name', async (c) => {
    const row = { ...ROW, ...c.row };
    apiRequest.mockReset();
    apiRequest.mockImplementation(async (cfg) => {
      if (c.fails(cfg)) throw markShown(new Error(REASON), showErrorToast(REASON));
      if (cfg.method === 'get' && /\/(create|update)\/form/.test(cfg.url)) return FORM;
      if (cfg.method === 'get') return { list: [row], count: 1 };
      return null;
    });
    const toast = (text: string, kind: ToastKind = 'success') => void pageToasts.push({ text, kind });
    let container: HTMLElement;
    if (c.view) container = render(c.view(toast)).container;
    else {
      const d = DECLARED.find((x) => x.key === c.page)!;
      expect(d).toBeTruthy();
      const Page = pageOf(d)!;
      container = render(<Page toast={toast} selected={new Set()} setSelected={() => undefined} />).container;
    }
    if (c.act === 'link') fireEvent.click(await screen.findByText(c.button!));
    else if (c.act !== 'open') {
      await waitFor(() => expect(container.querySelector('tr[data-id="1"]')).toBeTruthy());
      const tr = container.querySelector<HTMLElement>('tr[data-id="1"]')!;
      if (c.act === 'row switch') fireEvent.click(within(tr).getByRole('switch'));
      else if (c.act === 'toolbar dialog') fireEvent.click(screen.getByText(c.button!, { selector: 'button' }));
      else fireEvent.click(within(tr).getByText(c.button!));
    }
    if (c.act === 'dialog' && c.ok) {
      const dialog = await screen.findByRole('dialog');
      fireEvent.click(within(dialog).getByText(c.ok!, { selector: 'button' }));
    }
    await waitFor(() => expect(pageToasts.some((t) => t.text.includes(c.text))).toBe(true));
    const visible = [...wrapperToasts.filter((t) => !t.closed).map((t) => ({ text: t.text, kind: 'error' as ToastKind })), ...pageToasts];
    expect(visible).toEqual([{ text: `${c.text}：${REASON}`, kind: 'error' }]);
    // Nothing stays loading, busy or open on a form that cannot be used.
    await waitFor(() => expect(container.textContent ?? '').not.toMatch(/(加载|同步|保存|匹配)中…/));
    if (c.instead) expect(container.textContent).toContain(c.instead);
    if (c.act === 'toolbar dialog') await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
  });
});
