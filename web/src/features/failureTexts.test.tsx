// The failure texts of the ERP, SCRM, account, channel and agent pages, as data
// (the back office's own pages have their table beside their declarations).
// Each row makes one request of a page fail the way the server refuses it, does
// what the merchant does, and checks that exactly one message is left on
// screen: error-styled, with the page's own text and the server's reason, and
// no loading or busy state behind it. The request stub behaves as the request
// wrapper does: it shows its error toast and rejects with the error marked as
// shown. Inline lines (`inline`) count as the page's message in place of a toast.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import type { ReactElement } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { showErrorToast } from '../core/forcedOut';
import { markShown } from '../core/shownError';
import type { ToastKind } from '../core/toast';
import { ErpListPage } from '../list/erp/ErpListPage';
import type { ErpListDef } from '../list/erp/erpList';
import { setNotices } from '../list/erp/notice';
import { ScrmListPage } from '../list/scrm/ScrmListPage';
import type { ScrmPageDef } from '../list/scrm/define';
import { FeedbackPage } from './account/pages/FeedbackPage';
import { MemoryPage } from './account/pages/MemoryPage';
import { MessagesPage } from './account/pages/MessagesPage';
import { WishPage } from './account/pages/WishPage';
import { SystemPage } from './account/pages/SystemPage';
import type { AccountPageProps } from '../core/workbench/views';
import { ConfigForm } from './backoffice/store/ConfigForm';
import { MarginPayPanel } from './backoffice/store/MarginPayPanel';
import { CollectDialog } from './backoffice/product/dialogs';
import { promoPage, reconPage, reviewPage, mappingPage } from './erp/channel/pages';
import { afterPage, costPage, customerPage, invoicePage, reversePage } from './erp/finance/pages';
import { aiPage, alertPage } from './erp/report/pages';
import { PoPage } from './erp/purchase/PoPage';
import { pretPage } from './erp/purchase/PretPage';
import { supPage } from './erp/purchase/SupPage';
import { mobilePdaPage } from './erp/stock/MobilePda';
import { logPage } from './erp/stock/LogPage';
import { snPage } from './erp/stock/SnPage';
import { checkPage } from './erp/stock/CheckPage';
import { salesReturnsPage } from './erp/sales/SalesReturns';
import { PayAuthDialog } from './erp/sales/PayAuthDialog';
import { SalesSettings } from './erp/sales/SalesSettings';
import { Barcodes } from './erp/catalogue/Barcodes';
import { CategoryPage } from './erp/catalogue/CategoryPage';
import { Combos } from './erp/catalogue/Combos';
import { Templates } from './erp/catalogue/Templates';
import { Locations } from './erp/stock/Locations';
import { GoodsPage } from './erp/goods/GoodsPage';
import { Library } from './erp/files/Library';
import { Home as ErpHome } from './erp/Home';
import type { ErpPageProps } from './erp/pageProps';
import { QtyPage } from './erp/stock/QtyPage';
import { StockPage } from './erp/stock/StockPage';
import { groupsPage } from './scrm/ops/groups';
import { WecomMapping } from './scrm/pages/WecomMapping';
import { massSendPage } from './scrm/ops/massSend';
import { ChannelView } from './views/channel/ChannelView';
import { ProductLibraryPage } from './warehouse/ProductLibraryPage';
import { NotesPage } from './views/notes/NotesPage';
import { AgentDialog, type AgentDialogDef } from './kb/agents/AgentDialog';
import { MemoryRouter } from 'react-router-dom';
import { ROUTER_FUTURE } from '../core/router';
import { PasswordLogin } from './login/PasswordLogin';
import { SmsRegister, recordCaptchaPass } from './login/SmsRegister';
import { TeamPage } from './account/team/TeamPage';
import { SiteStore } from '../core/stores/siteStore';
import { parseExtractRow } from './vision/visionModel';
import { VisionStore } from './vision/visionStore';
import { WaitingTab } from './vision/WaitingTab';
import { ProcessedTab } from './vision/ProcessedTab';
import { AddModelDialog } from './chat/composer/AddModelDialog';
import BehalfOrderPage from './backoffice/behalf/BehalfOrderPage';
import { PlanPage } from './erp/report/PlanPage';
import { ChannelsDialog, GoodsDetail, ReturnDialog } from './erp/goods/GoodsDialogs';
import { InventorySettings } from './erp/stock/InventorySettings';
import { CountDialog } from './erp/stock/CountDialog';
import { CodeButton } from './account/smsCode';
import { TicketDialog, TicketsTab, emptyTicket } from './service/TicketsTab';
import { newCsDraft } from './kb/agents/csAgents';
import { ServiceAgentsPage } from './kb/agents/ServiceAgentsPage';
import { ProductEditor } from './backoffice/product/ProductEditor';
import { ModelPicker } from './chat/composer/Pickers';
import { Composer } from './chat/composer/Composer';
import { resetModelsForTests } from './chat/composer/models';
import { FieldFormDialog } from './kb/FieldFormDialog';
import { CategoryManager } from './erp/goods/CategoryManager';
import { GoodsEditor } from './erp/goods/GoodsEditor';
import { DocList } from './erp/sales/DocList';
import { CheckoutDialog } from './erp/sales/CheckoutDialog';
import { watchToasts, type ToastWatch } from '../test/toastWatch';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../core/http', async () => ({ apiRequest, showErrorToast: (await import('../core/forcedOut')).showErrorToast, forceLogout: vi.fn() }));
// The agent server is reached by fetch, outside the request wrapper: nothing has been shown when it fails.
const callAgentChat = vi.hoisted(() => vi.fn<() => Promise<Record<string, unknown>>>());
vi.mock('./chat/agentChat', async (original) => ({ ...(await original<object>()), callAgentChat }));

const REASON = '服务器拒绝了该请求';
const ROW = { id: 1, key: 'k1', status: 1, handle_status: 0, name: '行一', title: '行一' };

type Step =
  | { click: string; in?: 'dialog' | 'confirm' }
  | { type: string; value: string }
  | { fill: string; value: string }
  | { hover: string }
  | { role: 'switch' }
  | { label: string }
  /** The first element matching a selector: a radio, a check box, a row. */
  | { pick: string }
  /** The check box of the choice whose label reads this. */
  | { tick: string }
  /** A file given to the file input matching the selector; an unreadable one fails to read. */
  | { file: string; name: string; unreadable?: boolean }
  /** An image pasted into the element matching the selector. */
  | { paste: string };

interface Case {
  page: string;
  view(toast: (text: string, kind?: ToastKind) => void): ReactElement;
  steps: Step[];
  fails(c: Config): boolean;
  text: string;
  condition: string;
  /** The row every list answers with, over the common one. */
  row?: Record<string, unknown>;
  /** The page says it in a line of its own beside the control, in place of a toast. */
  inline?: boolean;
  /** The page reaches its server by fetch (the agent server, a store's drafts): refused with HTTP 400 and the reason. */
  fetched?: boolean | 'unreachable';
  /** The whole message, where the page words it otherwise than "<text>：<reason>". */
  says?: string;
  /** How the agent server answers: it fails, or it answers with an error text. */
  agent?: 'throws' | 'error';
  /** Answers of the requests that succeed, by a part of their address, over the common list. */
  answers?: Array<[string, unknown]>;
}

const ACCOUNT: AccountPageProps = {
  pageKey: 'sys', toast: () => undefined, close: () => undefined, open: () => undefined, sites: [], current: 0, site: undefined, pickSite: () => undefined,
} as unknown as AccountPageProps;

const AGENT_DIALOG: AgentDialogDef = {
  width: 600, pickWidth: 600, titles: { edit: '编辑智能体', add: '新建智能体' }, templates: [], sections: [], check: () => null, body: () => ({}),
};

/** A label as the UI kit shows it: two-character button labels get a space between them. */
const spaced = (label: string) => new RegExp(`^${[...label].map((ch) => ch.replace(/[.*+?^${}()|[\]\\]/g, '\\$&')).join('\\s*')}$`);

const gets = (path: string) => (c: Config) => c.method.toLowerCase() === 'get' && c.url.includes(path);
const posts = (path: string) => (c: Config) => c.method.toLowerCase() !== 'get' && c.url.includes(path);

const erpLoad = (page: string, def: ErpListDef, text: string): Case => ({
  page, view: () => <ErpListPage def={def} />, steps: [], fails: gets(def.list), text, condition: 'the list cannot load',
});
const erpView = (page: string, view: () => ReactElement, path: string, text: string, exact = false): Case => ({
  page, view, steps: [], fails: (c) => c.method.toLowerCase() === 'get' && (exact ? c.url.endsWith(`/${path}`) : c.url.includes(path)), text, condition: 'its data cannot load',
});
const scrmTool = (page: string, def: ScrmPageDef, button: string, path: string, text: string): Case => ({
  page, view: (toast) => <ScrmListPage def={def} toast={toast} storeId={() => 101} />, steps: [{ click: button }], fails: posts(path), text, condition: `${button} refused`,
});

const routed = (view: ReactElement) => <MemoryRouter initialEntries={['/login']} future={ROUTER_FUTURE}>{view}</MemoryRouter>;
const PHONE = '13800000000';

/** The team's snapshot as its owner reads it: one member, one department, one role over one application. */
const TEAM = {
  is_owner: true, owner_uid: 1,
  catalog: { work: [{ app_key: 'chat', label: '对话', category: '' }], erp: [], actions: [{ key: 'view', label: '查看' }] },
  depts: [{ id: 3, name: '采购部' }], members: [{ id: 5, uid: 9, nickname: '小王', status: 1, dept_id: 3 }], roles: [{ id: 7, name: '店长' }],
};
const team = (condition: string, steps: Step[], fails: (c: Config) => boolean, text: string, snap: Partial<typeof TEAM> = {}): Case => ({
  page: '团队管理', view: () => <TeamPage {...ACCOUNT} />, steps, fails, text, condition,
  answers: [['team/bootstrap', { ...TEAM, ...snap }], ['team/user_search', [{ uid: 11, nickname: '小李', phone_mask: '138****0000' }]], ['team/role/perms', []]],
});

/** The product library with two stores (the product is already in the first), one channel account and one push. */
const WAREHOUSE: Array<[string, unknown]> = [
  ['merchant/my/lst', { list: [{ mer_id: 101, mer_name: '旗舰店', mer_state: 1 }, { mer_id: 102, mer_name: '跨境店', mer_state: 1 }] }],
  ['warehouse/product/lst', { list: [{ id: 1, name: '清远鸡', barcode: 'P1', status: 1, pushed_mer_ids: [101] }], count: 1 }],
  ['warehouse/setting', { price_rate: 0 }],
  ['warehouse/shared/lst', { list: [] }],
  ['warehouse/category/lst', { list: [] }],
  ['warehouse/brand/lst', { list: [] }],
  ['warehouse/channel/lst', { list: [{ id: 7, n: '抖音号', pz: '抖音', i: '' }] }],
  ['warehouse/product/push_log', { list: [{ id: 3, product_id: 1, product_name: '清远鸡', target_type: 1, target_id: 101, target_name: '旗舰店', result_text: '成功', unbound: 0 }] }],
];
const warehouse = (condition: string, steps: Step[], fails: (c: Config) => boolean, text: string): Case => ({
  page: '商品资料库', view: (toast) => <ProductLibraryPage toast={toast} nav={{ setView: () => undefined } as never} />, steps, fails, text, condition, answers: WAREHOUSE,
});

/** The vision desk of store 101: one waiting intent, and one draft waiting for conversion. */
const visionStore = () => SiteStore.setState({ sites: [{ mer_id: 101, mer_name: '旗舰店' } as never], current: 0 });
const INTENT = { id: 4, label: 'order', extract_status: 1, status: 1, extract: { customer: '王女士', items: [{ name: '茶', qty: 1 }] } };
const DRAFTS: Array<[string, unknown]> = [['order/draft_record', { status: 200, data: { count: 1, list: [{ draft_id: 8, convert_status: 0, customer_name: '王女士', item_count: 1 }] } }]];

/** A product as the editor reads it back: every field its save checks is filled. */
const PRODUCT = {
  type: 0, store_name: '纯棉T恤', mer_cate_id: [2], unit_name: '件', image: 'https://img.example.com/a.png', slider_image: ['https://img.example.com/a.png'],
  is_show: 1, spec_type: 0, attrValue: [{ price: '59.00', stock: 10, cost: '20', ot_price: '69', weight: 0, volume: 0, bar_code: '' }],
};

const tickets = (toast: (text: string, kind?: ToastKind) => void) => <TicketsTab merId={101} storeName="旗舰店" toast={toast} onNew={() => undefined} reloadKey={0} />;
const TICKETS: Array<[string, unknown]> = [['service/ticket_lst', { list: [{ id: 5, title: '退款未到账', status: 0, prio: 2 }] }]];

/** Order on behalf for a walk-in customer: one product in the shop, two of it in the cart. */
const BEHALF: Array<[string, unknown]> = [
  ['behalf/productList', { list: [{ product_id: 3, store_name: '清远鸡', price: '88.00' }], count: 1 }],
  ['behalf/productDetail', { store_name: '清远鸡', attr: [], sku: {} }],
  ['behalf/cartList', { list: [{ cart_id: 21, cart_num: 2, product: { store_name: '清远鸡', price: '88.00' } }] }],
  ['behalf/orderCheck', { key: 'chk1' }],
];
const WALK_IN_STEPS: Step[] = [{ click: '切换用户' }, { click: '散客（不记名）' }];
const behalf = (condition: string, steps: Step[], path: string, text: string): Case => ({
  page: '代客下单', view: () => <BehalfOrderPage openedAt={1} />, steps: [...WALK_IN_STEPS, ...steps], answers: BEHALF, fails: posts(path), text, condition, inline: true,
});

const FAILURES: Case[] = [
  erpLoad('ERP 渠道对账', reconPage, '对账列表加载失败'),
  erpLoad('ERP 活动管理', promoPage, '活动列表加载失败'),
  erpLoad('ERP 评价管理', reviewPage, '评价列表加载失败'),
  erpLoad('ERP 发票', invoicePage, '财务数据加载失败'),
  erpLoad('ERP 售后单', afterPage, '售后单加载失败'),
  erpLoad('ERP 成本核算', costPage, '核算数据加载失败'),
  erpLoad('ERP 逆向单', reversePage, '逆向单加载失败'),
  erpLoad('ERP AI 能力', aiPage, 'AI 能力数据加载失败'),
  erpLoad('ERP 采购退货', pretPage, '采购退货列表加载失败'),
  erpLoad('ERP 供应商', supPage, '供应商列表加载失败'),
  erpLoad('ERP 移动端', mobilePdaPage, '移动端数据加载失败'),
  erpLoad('ERP 库存流水', logPage, '流水列表加载失败'),
  erpLoad('ERP 序列号', snPage, '序列号列表加载失败'),
  erpLoad('ERP 盘点', checkPage, '盘点单列表加载失败'),
  erpLoad('ERP 销售退货', salesReturnsPage, '销售退货单加载失败'),
  { page: 'ERP 首页', view: (toast) => <ErpHome nav={{ toast, group: () => undefined, spread: () => undefined, library: () => undefined }} />, steps: [], fails: (c) => c.method.toLowerCase() === 'get' && c.url.endsWith('/dashboard'), text: '概览数据加载失败', condition: 'the overview cannot load' },
  erpView('ERP 商品', () => <GoodsPage {...({ jump: null, spread: () => undefined } as unknown as ErpPageProps)} />, 'goods/list', '商品列表加载失败'),
  { page: 'ERP 资料库', view: (toast) => <Library toast={toast} cat="" onBack={() => undefined} />, steps: [], fails: gets('lib/list'), text: '资料加载失败', condition: 'the file library cannot load' },
  erpView('ERP 库存明细', () => <QtyPage />, 'stock/qty', '库存明细加载失败'),
  erpView('ERP 库存', () => <StockPage />, 'stock/list', '库存列表加载失败'),
  erpView('ERP 库位管理', () => <Locations />, 'stock/location', '库位列表加载失败'),
  erpView('ERP 铺货模板', () => <Templates />, 'catalog/tpl/list', '模板列表加载失败'),
  erpView('ERP 组合装', () => <Combos />, 'catalog/combo/list', '组合装列表加载失败'),
  erpView('ERP 条码', () => <Barcodes />, 'catalog/barcode/list', '条码列表加载失败'),
  erpView('ERP 分类管理', () => <CategoryPage onJump={() => undefined} />, 'catalog/category/list', '分类列表加载失败'),
  erpView('ERP 销售设置', () => <SalesSettings />, 'setting', '配置加载失败', true),
  erpView('ERP 收款授权', () => <PayAuthDialog method={{ id: 4, name: '门店支付宝', type: '支付宝' } as never} onClose={() => undefined} onDone={() => undefined} />, 'pay-auth/platforms', '平台列表加载失败'),
  { page: 'ERP AI 能力', view: () => <ErpListPage def={aiPage} />, steps: [{ click: '刷新模型' }], fails: posts('ai/refresh'), text: '刷新失败', condition: '刷新模型 refused' },
  { page: 'ERP 预警中心', view: () => <ErpListPage def={alertPage} />, steps: [{ click: '处理' }], fails: posts('alert/handle'), text: '操作失败', condition: '处理 refused' },
  { page: 'ERP 供应商', view: () => <ErpListPage def={supPage} />, steps: [{ click: '暂停' }], fails: posts('purchase/supplier/toggle'), text: '操作失败', condition: 'pausing a supplier refused' },
  { page: 'ERP 商品映射', view: () => <ErpListPage def={mappingPage} />, steps: [{ click: '自动匹配（本地）' }], fails: posts('channel/mapping/auto'), text: '自动匹配失败', condition: 'auto match refused' },
  { page: 'ERP 采购订单', view: () => <PoPage />, steps: [{ click: '审核通过' }], fails: posts('po/audit'), text: '审核失败', condition: 'approving a purchase order refused' },
  { page: 'ERP 采购订单', view: () => <PoPage />, steps: [{ click: '确认入库' }], fails: posts('po/receive'), text: '确认入库失败', condition: 'receiving a purchase order refused', row: { status: 2 } },
  { page: 'ERP 采购订单', view: () => <PoPage />, steps: [{ click: '删除' }], fails: posts('po/delete'), text: '删除失败', condition: 'deleting a purchase order refused' },
  scrmTool('SCRM 客群管理', groupsPage, '同步群数据', 'group_sync', '同步失败'),
  scrmTool('SCRM 群发任务', massSendPage, '立即执行', 'mass_run', '执行失败'),
  {
    page: 'SCRM 企微好友映射', view: (toast) => <WecomMapping tab="wecom" toast={toast} storeId={() => 101} go={() => undefined} />, row: { uid: 0, mer_id: 101 },
    steps: [{ click: '归并' }, { type: '输入要归并到的会员 uid', value: '12' }, { click: '确认归并' }], fails: posts('confirm_merge'), text: '归并失败', condition: 'a merge refused',
  },
  { page: '系统设置 消息订阅', view: (toast) => <SystemPage {...ACCOUNT} toast={toast} />, steps: [], fails: gets('notify/overview'), text: '消息数据加载失败', condition: 'the subscriptions cannot load' },
  {
    page: '意见反馈', view: (toast) => <FeedbackPage {...ACCOUNT} toast={toast} />,
    steps: [{ type: '例如：在「任务中心」里点某条任务，右侧详情偶尔空白，刷新后恢复', value: '偶尔空白' }, { click: '提交反馈' }],
    fails: (c) => c.method.toLowerCase() !== 'get', text: '提交失败', condition: 'the feedback is refused',
  },
  { page: '消息', view: (toast) => <MessagesPage {...ACCOUNT} toast={toast} />, steps: [{ click: '全部标为已读' }], fails: (c) => c.method.toLowerCase() !== 'get', text: '操作失败', condition: 'marking every message read refused' },
  { page: '记忆', view: (toast) => <MemoryPage {...ACCOUNT} toast={toast} />, steps: [{ role: 'switch' }], fails: (c) => c.method.toLowerCase() !== 'get', text: '设置失败', condition: 'the memory switch refused' },
  {
    page: '许愿池', view: (toast) => <WishPage {...ACCOUNT} toast={toast} />,
    steps: [{ type: '功能名称，如：桌面端快捷键唤起 AI 对话', value: '快捷键' }, { type: '描述你希望它怎么用、解决什么问题', value: '一键唤起' }, { click: '发表建议' }],
    fails: (c) => c.method.toLowerCase() !== 'get', text: '提交失败', condition: 'a wish is refused',
  },
  { page: '商品资料库', view: (toast) => <ProductLibraryPage toast={toast} nav={{ setView: () => undefined } as never} />, steps: [], fails: gets('/product/lst'), text: '加载商品资料库失败', condition: 'the product library cannot load' },
  {
    page: '渠道 公众号', view: (toast) => <ChannelView platform="wechat" code="wechat" title="微信公众号" icon="" merId={101} onClose={() => undefined} toast={toast} />,
    steps: [{ click: '生成授权二维码' }], fails: gets('/qr'), text: '生成授权链接失败', condition: 'the authorisation link cannot be made', inline: true,
  },
  {
    page: '店铺配置', view: (toast) => <ConfigForm title="基础配置" load={async () => ({ rule: [{ type: 'input', field: 'site_name', title: '名称', value: 'a' }] })} submit={() => apiRequest({ url: '/config/save', method: 'post' })} toast={toast} />,
    steps: [{ click: '保存配置' }], fails: posts('config/save'), text: '保存失败', condition: '保存配置 refused', inline: true,
  },
  {
    page: '店铺信息 保证金', view: () => <MarginPayPanel onPaid={() => undefined} />,
    steps: [{ click: '去支付保证金' }], fails: gets('margin/code'), text: '获取支付码失败', condition: 'the payment code cannot be read', inline: true,
  },
  { page: '笔记', view: (toast) => <NotesPage toast={toast} />, steps: [], fails: (c) => gets('/lst')(c) && c.params?.status === 0, text: '笔记加载失败', condition: 'the notes cannot load' },
  { page: '笔记 回收站', view: (toast) => <NotesPage toast={toast} />, steps: [{ click: '回收站' }], fails: (c) => gets('/lst')(c) && c.params?.status === 1, text: '回收站加载失败', condition: 'the recycle bin cannot load' },
  { page: '笔记', view: (toast) => <NotesPage toast={toast} />, steps: [{ click: '+' }], fails: posts('save'), text: '新建失败', condition: 'a new note is refused' },
  {
    page: '商品采集', view: (toast) => <CollectDialog row={null} busy={false} close={() => undefined} save={async () => false} page={{ toast, reload: async () => undefined } as never} />,
    steps: [{ fill: 'input[name=collect_url]', value: 'https://item.example.com/1' }, { click: '开始采集' }], fails: gets('/copy'), text: '采集失败', condition: 'the collection refused (the dialog stays open)', inline: true,
  },
  { page: '笔记', view: (toast) => <NotesPage toast={toast} />, steps: [{ label: '移入回收站' }], fails: posts('note/trash'), text: '操作失败', condition: 'moving a note to the bin refused' },
  { page: '笔记', view: (toast) => <NotesPage toast={toast} />, steps: [{ click: '存知识库' }], fails: posts('note/to_kb'), text: '存入失败', condition: 'storing a note in the knowledge base refused' },
  { page: '笔记 回收站', view: (toast) => <NotesPage toast={toast} />, steps: [{ click: '回收站' }, { label: '恢复' }], fails: posts('note/restore'), text: '恢复失败', condition: 'restoring a note refused' },
  { page: '笔记 回收站', view: (toast) => <NotesPage toast={toast} />, steps: [{ click: '回收站' }, { label: '彻底删除' }], fails: posts('note/destroy'), text: '删除失败', condition: 'deleting a note for good refused' },
  { page: '客服智能体', view: (toast) => <ServiceAgentsPage toast={toast} />, steps: [{ role: 'switch' }], fails: posts('cs/status'), text: '操作失败', condition: 'an agent\'s switch refused' },
  { page: '客服智能体', view: (toast) => <ServiceAgentsPage toast={toast} />, steps: [{ click: '置顶' }], fails: posts('cs/top'), text: '操作失败', condition: 'pinning an agent refused' },
  {
    page: '客服智能体', view: (toast) => (
      <AgentDialog def={AGENT_DIALOG} draft={newCsDraft(101)} sources={{ docs: [], rules: [] }} toast={toast} onSaved={() => undefined} onClose={() => undefined}
        save={() => apiRequest({ url: '/agent/save', method: 'post' }).then(() => undefined)} />
    ),
    steps: [{ click: '保存', in: 'dialog' }], fails: posts('agent/save'), text: '保存失败', condition: 'saving an agent refused (the dialog stays open)', inline: true,
  },
  {
    page: '登录 密码', view: () => routed(<PasswordLogin />),
    steps: [{ type: '手机号 / 账号', value: 'alice' }, { type: '登录密码', value: 'wrong' }, { click: '登录' }], fails: posts('auth/login'), text: '登录失败', condition: 'the password is refused',
  },
  {
    page: '登录 短信', view: () => { recordCaptchaPass(PHONE); return routed(<SmsRegister active />); },
    steps: [{ type: '手机号', value: PHONE }, { click: '发送验证码' }], fails: (c) => c.method.toLowerCase() !== 'get', text: '验证码发送失败，请稍后重试', condition: 'the code cannot be sent',
  },
  {
    page: '登录 注册', view: () => routed(<SmsRegister active />),
    steps: [
      { type: '手机号', value: PHONE }, { type: '短信验证码', value: '1234' }, { click: '下一步' },
      { type: '设置密码（至少 6 位）', value: 'secret1' }, { type: '确认密码', value: 'secret1' }, { pick: '.login-agree input' }, { click: '登录/注册' },
    ],
    fails: (c) => c.method.toLowerCase() !== 'get', text: '注册失败，请稍后重试', condition: 'the registration is refused',
  },
  team('stopping a member refused', [{ click: '停用' }], posts('member/update'), '操作失败'),
  team('the user search fails', [{ click: '添加成员' }, { type: '输入手机号或昵称搜索平台用户', value: '小李' }, { click: '搜索' }], gets('user_search'), '搜索失败'),
  team('adding a member refused', [
    { click: '添加成员' }, { type: '输入手机号或昵称搜索平台用户', value: '小李' }, { click: '搜索' }, { pick: '.team-found input[type=radio]' }, { click: '添加', in: 'dialog' },
  ], posts('member/add'), '添加失败'),
  team('saving a department refused', [{ click: '新建部门' }, { type: '如：采购部', value: '财务部' }, { click: '保存', in: 'dialog' }], posts('dept/save'), '保存失败'),
  team('deleting a department refused', [{ click: '删除' }, { click: '删除', in: 'confirm' }], posts('dept/delete'), '删除失败', { roles: [] }),
  team('saving a role refused', [{ click: '新建角色' }, { type: '如：采购主管', value: '店长' }, { click: '保存', in: 'dialog' }], posts('role/save'), '保存失败'),
  team('deleting a role refused', [{ click: '删除' }, { click: '删除', in: 'confirm' }], posts('role/delete'), '删除失败', { depts: [] }),
  team('a role\'s permissions cannot load', [{ click: '店长' }], gets('role/perms'), '权限加载失败'),
  team('saving a role\'s permissions refused', [{ click: '店长' }, { label: '对话 查看' }, { click: '保存权限' }], posts('role/perms/save'), '保存失败'),
  warehouse('the export fails', [{ click: '导出 CSV' }], gets('product/export'), '导出失败'),
  warehouse('the import is refused', [{ file: 'input[data-import]', name: '商品.csv' }], posts('product/import'), '导入失败'),
  warehouse('deleting a product refused', [{ click: '删除' }, { click: '删除', in: 'confirm' }], posts('product/status'), '删除失败'),
  warehouse('pushing to a store refused', [{ click: '配置店铺（1）' }, { tick: '跨境店' }, { click: '保存配置' }], posts('product/push'), '推送失败'),
  // 旗舰店 already holds the product, so only the channel push is sent.
  warehouse('the channel push refused', [{ click: '配置店铺（1）' }, { click: '渠道' }, { tick: '抖音号' }, { click: '保存配置' }], posts('channel/push'), '渠道分发失败'),
  warehouse('the push log cannot load', [{ click: '推送记录' }], gets('push_log'), '加载推送记录失败'),
  warehouse('cancelling a push refused', [{ click: '推送记录' }, { click: '取消推送' }, { click: '取消推送', in: 'confirm' }], posts('product/unbind'), '取消推送失败'),
  ...(['AI 润色', 'AI 总结', 'AI 续写'] as const).flatMap((button): Case[] => (['throws', 'error'] as const).map((agent) => ({
    page: '笔记', view: (toast) => <NotesPage toast={toast} />, row: { body: '<p>备货十箱</p>' }, steps: [{ click: button }], fails: () => false, agent,
    text: 'AI 处理失败', condition: `${button}: the agent ${agent === 'throws' ? 'cannot be reached' : 'answers with an error'}`,
  }))),
  {
    page: '笔记 编辑器', view: (toast) => <NotesPage toast={toast} />, row: { body: '<p>备货</p>' },
    steps: [{ file: '.nt-toolbar ~ input[type=file], input[accept="image/*"]', name: 'a.png' }], fails: posts('upload/image'), text: '上传失败', condition: 'the toolbar\'s picture upload refused',
  },
  {
    page: '笔记 编辑器', view: (toast) => <NotesPage toast={toast} />, row: { body: '<p>备货</p>' },
    steps: [{ paste: '.ProseMirror' }], fails: posts('upload/image'), text: '图片上传失败', condition: 'a pasted picture\'s upload refused',
  },
  {
    page: 'AI 视觉 待确认', view: (toast) => {
      visionStore();
      VisionStore.setState({ intents: [parseExtractRow(INTENT)!], intentsLoading: false, intentsError: '', busyId: null });
      return <WaitingTab toast={toast} />;
    },
    steps: [{ click: '忽略' }], fetched: true, fails: (c) => c.method === 'POST' && c.url.endsWith('/confirm'), text: '剔除失败', condition: 'ignoring an intent refused',
  },
  {
    page: 'AI 视觉 已处理', view: (toast) => { visionStore(); VisionStore.setState({ records: [], draftBusy: null }); return <ProcessedTab toast={toast} />; },
    steps: [{ click: '转正式订单' }], fetched: true, answers: DRAFTS, fails: posts('order/convert'), text: '转单失败：#8', condition: 'converting a draft refused',
  },
  {
    page: 'AI 视觉 已处理', view: (toast) => { visionStore(); VisionStore.setState({ records: [], draftBusy: null }); return <ProcessedTab toast={toast} />; },
    steps: [{ click: '作废' }], fetched: true, answers: DRAFTS, fails: posts('order/draft_cancel_record'), text: '作废失败', condition: 'cancelling a draft refused',
  },
  { page: '客服 工单', view: tickets, answers: TICKETS, steps: [{ click: '受理' }], fails: posts('ticket_update'), text: '更新失败', condition: 'advancing a ticket refused' },
  { page: '客服 工单', view: tickets, answers: TICKETS, steps: [{ click: '删除' }, { click: '删除', in: 'confirm' }], fails: posts('ticket_delete'), text: '删除失败', condition: 'deleting a ticket refused' },
  {
    page: '客服 新建工单', view: () => <TicketDialog draft={emptyTicket()} merId={101} onClose={() => undefined} onCreated={() => undefined} />,
    steps: [{ type: '工单标题', value: '退款未到账' }, { click: '创建', in: 'dialog' }], fails: posts('ticket_create'), text: '创建失败', condition: 'creating a ticket refused',
  },
  ...([['the endpoint refuses', true, '测试连接失败（HTTP 400）'], ['the endpoint cannot be reached', 'unreachable', `测试连接失败：${REASON}`]] as const).map(([condition, fetched, says]): Case => ({
    page: '对话 添加模型', view: (toast) => <AddModelDialog onClose={() => undefined} notice={toast} />,
    steps: [{ fill: 'input[name=base]', value: 'https://llm.example.com/v1/chat/completions' }, { fill: 'input[name=key]', value: 'sk-test' }, { click: '测试连接' }],
    fetched, fails: (c) => c.url.startsWith('https://llm.example.com'), text: '测试连接失败', says, condition,
  })),
  { ...behalf('the product detail cannot load', [{ pick: '.behalf-product' }], '', '商品详情获取失败'), fails: gets('behalf/productDetail') },
  behalf('adding to the cart refused', [{ pick: '.behalf-product' }, { click: '加入' }], 'behalf/cartCreate', '加购失败'),
  behalf('changing a quantity refused', [{ click: '－' }], 'behalf/cartChange', '修改失败'),
  behalf('removing a line refused', [{ click: '删除' }], 'behalf/cartDelete', '删除失败'),
  behalf('clearing the cart refused', [{ click: '清空' }], 'behalf/cartClear', '清空失败'),
  behalf('the order check refused', [{ click: '去结算(2)' }], 'behalf/orderCheck', '校验失败'),
  behalf('creating the order refused', [{ click: '去结算(2)' }, { click: '提交订单' }], 'behalf/orderCreate', '创建失败'),
  { page: 'ERP 预警中心', view: () => <ErpListPage def={alertPage} />, steps: [{ click: '全部已读' }], fails: posts('alert/read'), text: '标记已读失败', condition: 'marking every alert read refused' },
  { page: 'ERP 库存', view: () => <StockPage />, steps: [{ fill: 'select[aria-label=成本算法]', value: 'latest' }], fails: posts('stock/cost_mode'), text: '成本算法保存失败', condition: 'the cost method refused' },
  {
    page: 'ERP 库存明细', view: () => <QtyPage />, row: { unique_key: 'u1', name: '清远鸡', qty: 5 },
    steps: [{ click: '调整' }, { fill: 'input[type=number]', value: '7' }, { click: '确认调整' }], fails: posts('stock/qty_adjust'), text: '调整失败', condition: 'a stock adjustment refused',
  },
  { page: 'ERP 经营报表方案', view: () => <PlanPage shareToken="" onBack={() => undefined} />, steps: [{ click: '导出 Excel' }], fails: posts('report/export'), text: '导出失败', condition: 'the Excel export refused' },
  { page: 'ERP 方案分享', view: () => <PlanPage shareToken="" onBack={() => undefined} />, steps: [{ click: '方案分享' }, { click: '撤回' }], fails: posts('share/delete'), text: '撤回失败', condition: 'revoking a share link refused' },
  { page: 'ERP 方案分享', view: () => <PlanPage shareToken="" onBack={() => undefined} />, steps: [{ click: '方案分享' }, { type: '输入分享 token 预览', value: 'tok1' }, { pick: 'input[placeholder="输入分享 token 预览"] + button' }], fails: gets('share/view'), text: '预览失败', condition: 'a shared plan cannot be previewed' },
  { page: 'ERP 库存流水', view: () => <ErpListPage def={logPage} />, row: { unique_key: 'u1', wh: '主仓库' }, steps: [{ click: '+ 新建调拨单' }, { click: '确认调拨' }], fails: posts('stock/transfer'), text: '调拨失败', condition: 'a transfer refused' },
  { page: 'ERP 库存流水', view: () => <ErpListPage def={logPage} />, steps: [{ click: '调拨记录' }], fails: gets('stock/transfer'), text: '调拨记录加载失败', condition: 'the transfer records cannot load' },
  { page: 'ERP 序列号', view: () => <ErpListPage def={snPage} />, row: { status: '在库', sn: 'SN1' }, steps: [{ click: '出库校验' }, { click: '确认出库' }], fails: posts('sn/out'), text: '出库校验失败', condition: 'an SN check-out refused' },
  { page: 'ERP 序列号', view: () => <ErpListPage def={snPage} />, row: { status: '异常', sn: 'SN1' }, steps: [{ click: '修正绑定' }], fails: posts('sn/fix'), text: '修正失败', condition: 'an SN fix refused' },
  { page: 'ERP 采购订单', view: () => <PoPage />, steps: [{ click: '查看' }], fails: gets('po/detail'), text: '加载采购单失败', condition: 'a purchase order cannot be read' },
  {
    page: 'ERP 商品详情', view: () => <GoodsDetail goods={{ id: 3, name: '清远鸡' }} onClose={() => undefined} onReturn={() => undefined} onSpread={() => undefined} onDeleted={() => undefined} />,
    steps: [], fails: gets('goods/detail'), text: '详情加载失败', condition: 'the goods detail cannot load',
  },
  {
    page: 'ERP 商品 退货', view: () => <ReturnDialog goods={{ id: 3, name: '清远鸡', skus: [{ sku: 's1', stock: 4 }] }} warehouses={[{ id: 1, name: '主仓库' }]} onClose={() => undefined} onDone={() => undefined} />,
    steps: [{ click: '确定' }], fails: posts('goods/return'), text: '退货失败', condition: 'a return refused',
  },
  { page: 'ERP 已铺渠道', view: () => <ChannelsDialog goods={{ id: 3, name: '清远鸡' }} onClose={() => undefined} onSpread={() => undefined} onChanged={() => undefined} />, steps: [], fails: gets('goods/channels'), text: '加载失败', condition: 'the channels cannot load' },
  {
    page: 'ERP 已铺渠道', view: () => <ChannelsDialog goods={{ id: 3, name: '清远鸡' }} onClose={() => undefined} onSpread={() => undefined} onChanged={() => undefined} />,
    steps: [{ click: '下架' }], fails: posts('goods/channel_off'), text: '下架失败', condition: 'taking a channel off refused',
  },
  { page: 'ERP 库存设置', view: () => <InventorySettings />, steps: [], fails: (c) => c.method.toLowerCase() === 'get' && c.url.endsWith('/setting'), text: '配置加载失败', condition: 'the stock settings cannot load' },
  { page: 'ERP 仓库档案', view: () => <InventorySettings />, steps: [], fails: gets('warehouse/list'), text: '仓库列表加载失败', condition: 'the warehouses cannot load' },
  { page: 'ERP 盘点', view: () => <CountDialog onClose={() => undefined} onSaved={() => undefined} />, steps: [{ click: '提交盘点' }], fails: posts('stock/check_save'), text: '盘点提交失败', condition: 'a stock count refused' },
  {
    page: '账号 验证码', view: () => { recordCaptchaPass(PHONE); return <CodeButton type="change_pwd" phone={PHONE} check={() => null} />; },
    steps: [{ click: '获取验证码' }], fails: (c) => c.method.toLowerCase() !== 'get', text: '发送失败', condition: 'the verification code cannot be sent',
  },
  {
    page: 'AI 视觉 确认开单', view: (toast) => {
      visionStore();
      VisionStore.setState({ intents: [parseExtractRow(INTENT)!], intentsLoading: false, intentsError: '', busyId: null });
      return <WaitingTab toast={toast} />;
    },
    steps: [{ click: '确认开单' }, { fill: '.vo-phone', value: PHONE }, { fill: '.vo-address', value: '广州市天河路 1 号' }, { click: '确认开单', in: 'dialog' }],
    fetched: true, fails: (c) => c.method !== 'GET' && c.url.includes('/vision/extracts/4'), text: '开单失败（#4）', condition: 'confirming an intent in its dialog refused',
  },
  {
    page: '商品 编辑', view: (toast) => <ProductEditor mode="edit" type={0} id={11} row={null} page={{ toast, reload: async () => undefined } as never} busy={false} save={async () => true} close={() => undefined} />,
    answers: [['product/edit/11', PRODUCT]], steps: [{ click: '其他设置' }, { click: '保存' }], fails: posts('product/update/11'), text: '保存失败', condition: 'saving a product refused',
  },
  {
    page: '对话 自定义模型', view: (toast) => { resetModelsForTests(); return <ModelPicker notice={toast} />; },
    answers: [['model/lst', { platform: [], custom: [{ id: 9, name: '我的模型' }] }]],
    steps: [{ pick: '.cmp-model-btn' }, { pick: '.cmp-model-del' }], fails: posts('model/custom_delete'), text: '删除失败，请稍后重试', condition: 'deleting a user model refused',
  },
  {
    page: '对话 截图', view: (toast) => {
      window.__w = { toast, openDw: () => undefined, onSearch: () => undefined, onNewTask: () => undefined, onHistory: () => undefined, openTool: () => undefined };
      return <Composer />;
    },
    steps: [{ pick: '.cmp-shot' }], fails: () => false, text: '截图失败', says: '截图失败：截图需在桌面客户端运行', condition: 'the screenshot fails (outside the desktop shell)',
  },
  {
    page: '知识库 表单', view: () => (
      <FieldFormDialog open title="新增文档" fields={[{ key: 'body', label: '正文', type: 'file', accept: '.txt' }]} initial={{}} onSave={() => undefined} onCancel={() => undefined} />
    ),
    steps: [{ file: 'input[data-field=body]', name: '说明.txt', unreadable: true }], fails: () => false, text: '读取文件「说明.txt」失败', says: '读取文件「说明.txt」失败',
    condition: 'the chosen file cannot be read', inline: true,
  },
  {
    page: 'ERP 采购订单', view: () => <PoPage />, row: { unique_key: 'goods:1', src_id: 1, product_name: '清远鸡', price: 5 }, answers: [['setting', { warehouses: [{ id: 1, name: '主仓库', status: 1 }] }]],
    steps: [{ click: '+ 新建采购单' }, { fill: 'select[aria-label="商品 / SKU"]', value: 'goods:1' }, { type: '数量', value: '3' }, { click: '保存采购单' }],
    fails: posts('po/create'), text: '采购单保存失败', condition: 'a new purchase order refused',
  },
  {
    page: 'ERP 采购退货', view: () => <ErpListPage def={pretPage} />, row: { unique_key: 'goods:1' },
    steps: [{ click: '+ 采购退货' }, { click: '确认退货' }], fails: posts('purchase/return/create'), text: '采购退货登记失败', condition: 'a purchase return refused',
  },
  {
    page: 'ERP 库存', view: () => <StockPage />, row: { unique_key: 'u1', stock: 5, is_warn: 1, safe: 10 },
    steps: [{ click: '补货入库' }, { click: '确定', in: 'dialog' }], fails: posts('stock/adjust'), text: '登记失败', condition: 'a stock registration refused',
  },
  {
    page: 'ERP 库位管理', view: () => <Locations />, row: { code: 'A-01', status: '空', qty: 0, unique_key: 'goods:1' },
    steps: [{ click: '上架' }, { click: '确认', in: 'dialog' }], fails: posts('stock/location/put'), text: '上架失败', condition: 'a put-away refused',
  },
  {
    page: 'ERP 库位管理', view: () => <Locations />, row: { code: 'A-01', status: '空', qty: 0 },
    steps: [{ click: '编辑' }, { click: '保存', in: 'dialog' }], fails: posts('stock/location/save'), text: '保存失败', condition: 'saving a location refused',
  },
  {
    page: 'ERP 序列号', view: () => <ErpListPage def={snPage} />, row: { unique_key: 'goods:1', name: '清远鸡', status: '在库' },
    steps: [{ click: '+ 绑定入库' }, { pick: '.erp-dialog option[value="goods:1"]' }, { fill: '.erp-dialog select', value: 'goods:1' }, { type: '扫码或手工输入 SN', value: 'SN9' }, { click: '绑定入库', in: 'dialog' }],
    fails: posts('stock/sn/bind'), text: '绑定失败', condition: 'binding an SN refused',
  },
  {
    page: 'ERP 仓库档案', view: () => <InventorySettings />, row: { name: '二号仓', is_main: 0, on: 1 },
    steps: [{ click: '编辑' }, { click: '保存', in: 'dialog' }], fails: posts('warehouse/save'), text: '保存失败', condition: 'saving a warehouse refused',
  },
  {
    page: 'ERP 仓库档案', view: () => <InventorySettings />, row: { name: '二号仓', is_main: 0, on: 1 },
    steps: [{ click: '删除' }], fails: posts('warehouse/delete'), text: '删除失败', condition: 'deleting a warehouse refused',
  },
  {
    page: 'ERP 组合装', view: () => <Combos />, steps: [{ click: '组装 / 拆分作业' }, { click: '执行作业' }], fails: posts('catalog/combo/assembly'), text: '作业失败', condition: 'an assembly run refused',
  },
  erpView('ERP 商品分类', () => <CategoryManager onClose={() => undefined} onSaved={() => undefined} />, 'catalog/category/list', '分类加载失败'),
  {
    page: 'ERP 商品 编辑', view: () => (
      <GoodsEditor goods={{ id: 3, name: '清远鸡', skus: [{ attr_value: '500g', sku: 'S1' }] }} options={{ categories: [], suppliers: [], warehouses: [] }} onClose={() => undefined} onSaved={() => undefined} />
    ),
    steps: [{ click: '保存', in: 'dialog' }], fails: posts('goods/save'), text: '保存失败', condition: 'saving goods refused',
  },
  {
    page: 'ERP 方案分享', view: () => <PlanPage shareToken="" onBack={() => undefined} />,
    steps: [{ pick: 'select[aria-label=加载方案] option[value="1"]' }, { fill: 'select[aria-label=加载方案]', value: '1' }, { click: '方案分享' }, { click: '生成链接' }],
    fails: posts('share/create'), text: '生成失败', condition: 'a share link refused',
  },
  { page: 'ERP 经营报表方案', view: () => <PlanPage shareToken="" onBack={() => undefined} />, steps: [{ click: '删最近方案' }], fails: posts('report/cfg/delete'), text: '删除失败', condition: 'deleting the latest plan refused' },
  {
    page: 'ERP 订单中心', view: () => <DocList type="all" setType={() => undefined} />,
    steps: [{ label: '全选本页' }, { click: '批量拣货' }], fails: posts('order/status'), text: '批量拣货失败', condition: 'a bulk status change refused',
  },
  { page: 'ERP 零售单', view: () => <DocList type="retail" setType={() => undefined} />, steps: [{ click: '退款' }], fails: posts('retail/refund'), text: '退款失败', condition: 'a retail refund refused' },
  {
    page: 'ERP AI 开单', view: () => <DocList type="ai" setType={() => undefined} />, row: { status: 0 },
    steps: [{ click: '转正式单' }], fails: posts('ai_intent/confirm'), text: '转单失败', condition: 'turning an intent into an order refused',
  },
  { page: 'ERP AI 开单', view: () => <DocList type="ai" setType={() => undefined} />, row: { status: 0 }, steps: [{ click: '作废' }], fails: posts('ai_intent/cancel'), text: '作废失败', condition: 'cancelling an intent refused' },
  {
    page: 'ERP 收银开单', view: () => <CheckoutDialog onClose={() => undefined} onDone={() => undefined} />, row: { price: 5 },
    steps: [{ label: '加入 行一' }, { fill: 'input[aria-label=实收金额]', value: '10' }, { click: '确认收款' }], fails: posts('retail/create'), text: '收银开单失败', condition: 'a retail checkout refused',
  },
  {
    page: 'ERP AI 开单', view: () => <DocList type="ai" setType={() => undefined} />,
    steps: [{ click: '+ 录入意向' }, { fill: 'textarea[aria-label=意向内容]', value: '白切鸡 2 件' }, { click: '解析并保存' }], fails: posts('ai_intent/parse'), text: '意向解析失败', condition: 'parsing an intent refused',
  },
  {
    page: 'ERP AI 开单', view: () => { visionStore(); return <DocList type="ai" setType={() => undefined} />; }, fetched: true,
    steps: [{ click: '同步 Vision 草稿' }], fails: posts('ai_intent/import'), text: '同步意向草稿失败', condition: 'importing the drafts refused',
  },
  { page: 'ERP 客户档案', view: () => <ErpListPage def={customerPage} />, steps: [{ click: '资产' }], fails: gets('customer/detail'), text: '详情加载失败', condition: 'a customer\'s assets cannot load' },
];

let wrapperToasts: ToastWatch['wrapper'] = [];
let pageToasts: ToastWatch['page'] = [];

beforeEach(() => {
  ({ wrapper: wrapperToasts, page: pageToasts } = watchToasts());
  vi.spyOn(window, 'confirm').mockReturnValue(true);
});
afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  setNotices(null);
  delete window.__w;
});

describe('a refused request shows the page\'s text and the reason, once, as an error', () => {
  it.each(FAILURES.map((c) => ({ ...c, name: `${c.page}: ${c.condition} → ${c.text}` })))('$name', async (c) => {
    apiRequest.mockReset();
    callAgentChat.mockReset();
    if (c.agent === 'throws') callAgentChat.mockRejectedValue(new Error(REASON));
    else callAgentChat.mockResolvedValue(c.agent === 'error' ? { error: REASON } : { reply: '' });
    apiRequest.mockImplementation(async (cfg) => {
      if (c.fails(cfg)) throw markShown(new Error(REASON), showErrorToast(REASON));
      const answer = c.answers?.find(([path]) => cfg.url.includes(path));
      if (answer) return answer[1];
      if (cfg.method.toLowerCase() === 'get') return { list: [{ ...ROW, ...c.row }], count: 1, messages: [], templates: [] };
      return null;
    });
    if (c.fetched) {
      vi.stubGlobal('fetch', async (url: string, init?: RequestInit) => {
        const cfg = { url: String(url), method: init?.method ?? 'GET' };
        const json = (body: unknown, status: number) => new Response(JSON.stringify(body), { status, headers: { 'Content-Type': 'application/json' } });
        if (c.fails(cfg) && c.fetched === 'unreachable') throw new TypeError(REASON);
        if (c.fails(cfg)) return json({ status: 400, message: REASON, detail: REASON }, 400);
        return json(c.answers?.find(([path]) => cfg.url.includes(path))?.[1] ?? { status: 200, data: null }, 200);
      });
    }
    const toast = (text: string, kind: ToastKind = 'success') => void pageToasts.push({ text, kind });
    const { container } = render(c.view(toast));
    for (const s of c.steps) {
      if ('type' in s) fireEvent.change(await screen.findByPlaceholderText(s.type), { target: { value: s.value } });
      else if ('fill' in s) fireEvent.change(document.querySelector(s.fill)!, { target: { value: s.value } });
      else if ('label' in s) fireEvent.click((await screen.findAllByLabelText(s.label))[0]);
      else if ('role' in s) fireEvent.click(await screen.findByRole(s.role));
      else if ('hover' in s) fireEvent.mouseEnter(await screen.findByText(s.hover));
      else if ('pick' in s) fireEvent.click(await waitFor(() => document.querySelector(s.pick) ?? Promise.reject(new Error(`no ${s.pick}`))));
      else if ('tick' in s) {
        const box = await waitFor(() => [...document.querySelectorAll('label')].find((l) => l.textContent?.includes(s.tick))?.querySelector('input') ?? Promise.reject(new Error(`no ${s.tick}`)));
        fireEvent.click(box);
      } else if ('file' in s) {
        const input = await waitFor(() => document.querySelector(s.file) ?? Promise.reject(new Error(`no ${s.file}`)));
        const file = new File(['a,b\n'], s.name, { type: 'text/csv' });
        if (s.unreadable) file.text = () => Promise.reject(new DOMException('NotReadableError'));
        fireEvent.change(input, { target: { files: [file] } });
      } else if ('paste' in s) {
        const target = await waitFor(() => document.querySelector(s.paste) ?? Promise.reject(new Error(`no ${s.paste}`)));
        fireEvent.paste(target, { clipboardData: { files: [new File(['png'], 'shot.png', { type: 'image/png' })], getData: () => '', types: ['Files'] } });
      } else if (s.in === 'confirm') {
        const box = await waitFor(() => document.querySelector<HTMLElement>('.ant-modal-confirm-btns') ?? Promise.reject(new Error('no confirmation')));
        fireEvent.click(within(box).getByText(spaced(s.click)));
      } else if (s.in === 'dialog') fireEvent.click(within(await screen.findByRole('dialog')).getByText(spaced(s.click)));
      else fireEvent.click(await screen.findByText(spaced(s.click)));
    }
    const expected = c.says ?? `${c.text}：${REASON}`;
    if (c.inline) {
      await waitFor(() => expect(document.body.textContent).toContain(expected));
      expect(document.body.textContent!.split(c.says ?? REASON)).toHaveLength(2);
      // Error-styled: the line's class says so (red in the page's sheet).
      const line = [...document.body.querySelectorAll('*')].find((x) => x.children.length === 0 && x.textContent === expected);
      expect(line?.className).toMatch(/error|failed/);
    }
    // An error toast of the UI kit counts as the page's own when it carries the page's text.
    const visible = () => [...wrapperToasts.filter((t) => !t.closed).map((t) => ({ text: t.text, kind: 'error' as ToastKind })), ...pageToasts];
    if (!c.inline) await waitFor(() => expect(visible().some((t) => t.text.includes(c.text))).toBe(true));
    expect(visible()).toEqual(c.inline ? [] : [{ text: expected, kind: 'error' }]);
    await waitFor(() => expect(container.textContent ?? '').not.toMatch(/(加载|同步|保存|匹配|生成|提交|执行)中…/));
  });
});
