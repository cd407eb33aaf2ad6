// The five group overviews (goods, purchase, channel, finance, reports): title,
// subtitle, four figures, the module-centre cards and the note, as data over the
// facts the overview loads. Every failed read counts as zero or empty.
import { ErpApi, listOf, num, unwrap } from '../../list/erp/api';
import { fmtMoney } from '../../list/erp/format';
import { CONFIG_KEY, type SubTab } from './nav';

type Rec = Record<string, unknown>;

export interface Facts {
  dashboard: Rec;
  goods: number;
  purchase: number;
  sup: number;
  pret: number;
  kpi: Rec;
  pushes: number;
  channelGoods: number;
  fin: Rec;
  authorised: number;
}

export type Source = 'dashboard' | 'goods' | 'purchase' | 'sup' | 'pret' | 'kpi' | 'push' | 'fin' | 'auth';

const zero = () => 0;
const count = (r: unknown) => num(unwrap(r).count);

export async function loadFacts(sources: readonly Source[]): Promise<Facts> {
  const want = (s: Source) => sources.includes(s);
  const read = <T>(s: Source, run: () => Promise<T>, empty: T): Promise<T> => (want(s) ? run().catch(() => empty) : Promise.resolve(empty));
  const [dashboard, goods, purchase, sup, pret, kpi, push, fin, auth] = await Promise.all([
    read('dashboard', async () => unwrap(await ErpApi.get('dashboard')), {} as Rec),
    read('goods', async () => count(await ErpApi.get('goods/list', { page: 1, limit: 1 })), 0),
    read('purchase', async () => count(await ErpApi.get('purchase/list', { page: 1, limit: 1 })), 0),
    read('sup', async () => count(await ErpApi.get('extra/list', { module: 'sup', limit: 1 })), 0),
    read('pret', async () => count(await ErpApi.get('extra/list', { module: 'pret', limit: 1 })), 0),
    read('kpi', async () => unwrap(unwrap(await ErpApi.get('report/overview', { days: 30 })).kpi), {} as Rec),
    read('push', async () => unwrap(await ErpApi.get('push/list')), {} as Rec),
    read('fin', async () => unwrap(await ErpApi.get('fin/summary')), {} as Rec),
    read('auth', async () => listOf(await ErpApi.get('channel/auth/list')).filter((a) => num(a.auth_status) === 1).length, 0),
  ]);
  const p = push as Rec;
  return {
    dashboard: dashboard as Rec, goods, purchase, sup, pret, kpi: kpi as Rec, fin: fin as Rec, authorised: auth,
    pushes: Array.isArray(p.pushes) ? p.pushes.length : zero(),
    channelGoods: Array.isArray(p.channel_goods) ? p.channel_goods.length : zero(),
  };
}

export interface Figure { label: string; value(f: Facts): string | number; note: string }
export interface CardTarget { module: string; subTab?: SubTab }
export interface OverviewCard { target: CardTarget; title: string; desc: string }
export interface Overview { title: string; sub: string; sources: Source[]; figures: Figure[]; cards: OverviewCard[]; note: string }

const biz = (f: Facts, k: string) => num(unwrap(f.dashboard.business)[k]);
const op = (f: Facts, k: string) => num(unwrap(f.dashboard.operation)[k]);
const kpi = (f: Facts, k: string) => num(f.kpi[k]);
const to = (module: string, title: string, desc: string): OverviewCard => ({ target: { module }, title, desc });
const config = (subTab: SubTab, title: string, desc: string): OverviewCard => ({ target: { module: CONFIG_KEY, subTab }, title, desc });

export const OVERVIEWS: Record<string, Overview> = {
  goods: {
    title: '商品概览', sub: 'ERP 商品主数据、分类与铺货状态，数据来自 ERP 自有商品表（只读）', sources: ['dashboard', 'goods'],
    figures: [
      { label: '可铺货商品', value: (f) => biz(f, 'purable_goods'), note: 'ERP 主数据中可铺货' },
      { label: '商品档案', value: (f) => f.goods, note: 'ERP 自建商品条目' },
      { label: '知识库分片', value: (f) => biz(f, 'kb_chunks'), note: '客服 / 培训 / 售后内容' },
      { label: '铺货渠道商品', value: (f) => biz(f, 'shop_running'), note: '在营私域小店数' },
    ],
    cards: [
      to('list', '商品档案', 'ERP 自有商品主数据与 SKU'), to('prodtpl', '商品模板', '新建商品时的预设规格模板'),
      to('combo', '组合装商品', '多商品组合与拆分'), to('barcode', '条码管理', 'SKU 条码绑定与打印'),
      config('cat', '分类管理', '商品分类与平台类目映射（在商品配置中维护）'),
    ],
    note: '商品为 ERP 独立主数据（owner_uid 隔离），与店铺在售商品解耦；铺货到小店 / 渠道后仍独立维护本处主数据。',
  },
  purchase: {
    title: '采购概览', sub: '采购订单、供应商与采购退货，数据来自 ERP 自有单据表（只读）', sources: ['dashboard', 'purchase', 'sup', 'pret'],
    figures: [
      { label: '待采购', value: (f) => op(f, 'purchase_pending'), note: '待补货 / 待下单' },
      { label: '采购订单', value: (f) => f.purchase, note: 'ERP 自建采购单' },
      { label: '供应商', value: (f) => f.sup, note: '合作供应商档案' },
      { label: '采购退货', value: (f) => f.pret, note: '待处理退货单' },
    ],
    cards: [to('po', '采购订单', '下单 → 收货 → 入库'), to('sup', '供应商', '供应商档案与结算方式'), to('pret', '采购退货', '退货给供应商并回冲库存')],
    note: '采购单入库后增加 ERP 库存；供应商结算方式由采购档案维护，退货单独立成单。',
  },
  channel: {
    title: '渠道概览', sub: '渠道授权、铺货与指标，数据来自 ERP 渠道镜像与授权表（只读）', sources: ['auth', 'kpi', 'push'],
    figures: [
      { label: '授权渠道', value: (f) => f.authorised, note: '已授权服务商店铺' },
      { label: '渠道成交额', value: (f) => fmtMoney(kpi(f, 'channel_gmv')), note: '近 30 天渠道 GMV' },
      { label: '铺货渠道商品', value: (f) => f.channelGoods, note: '已分发到第三方平台' },
      { label: '铺货记录', value: (f) => f.pushes, note: '小店 / 渠道分发流水' },
    ],
    cards: [
      config('price', '渠道价格策略', '加价率与渠道售价（在渠道配置中维护）'), config('tpl', '渠道模板', '商品映射与发布模板（在渠道配置中维护）'),
      to('mapping', '商品映射', 'ERP 商品对渠道 SKU'), to('recon', '渠道对账', '订单与佣金对账'), to('promo', '促销引擎', '渠道促销活动'),
      to('review', '平台评价', '各平台评价汇总'), to('metric', '渠道指标', 'ETL 指标看板'),
    ],
    note: '渠道价格 / 模板 / 对账均基于 ERP 自有镜像表；真实平台数据依赖服务商授权后同步。',
  },
  finance: {
    title: '财务概览', sub: '应收应付、毛利与存货核算，数据来自 ERP 自有财务表（只读）', sources: ['fin', 'kpi'],
    figures: [
      { label: '应收账款', value: (f) => fmtMoney(f.fin.ar), note: '客户未结账款' },
      { label: '应付账款', value: (f) => fmtMoney(f.fin.ap), note: '供应商未结货款' },
      { label: '毛利', value: (f) => fmtMoney(f.fin.gross), note: '销售减存货成本' },
      { label: '已收款', value: (f) => fmtMoney(kpi(f, 'received')), note: '近 30 天回款' },
    ],
    cards: [to('fin', '财务', '应收应付 / 发票登记'), to('cust', '客户', '客户档案与账期'), to('after', '售后管理', '退款 / 退货处理'), to('cost', '存货核算', '成本计算方法'), to('reverse', '逆向物流', '退回入库与追溯')],
    note: '财务与销售 / 采购单据共用 ERP 自有数据源；发票、售后、核算各自成单，不写原业务表。',
  },
  reports: {
    title: '报表概览', sub: '经营报表、预警与 AI 分析，数据来自 ERP 自有报表聚合（只读）', sources: ['kpi'],
    figures: [
      { label: '销售额', value: (f) => fmtMoney(kpi(f, 'sales_gmv')), note: '近 30 天 GMV' },
      { label: '销售订单', value: (f) => kpi(f, 'sales_orders'), note: '近 30 天订单数' },
      { label: '库存预警', value: (f) => kpi(f, 'stock_warn'), note: '低于预警线的商品' },
      { label: '应收余额', value: (f) => fmtMoney(kpi(f, 'receivable')), note: '客户未结账款' },
    ],
    cards: [to('report', '报表中心', '经营数据报表与导出'), to('alert', '预警中心', '库存 / 效期 / 履约预警'), to('ai', 'AI 能力', '基于自有数据的经营问答')],
    note: '报表按近 30 天口径聚合；预警中心与消息通知共用同一套事件源，AI 分析仅依据 ERP 自有数据回答。',
  },
};
