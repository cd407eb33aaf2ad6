// The channel group's lists as declarations: goods mapping, reconciliation,
// promotions, platform reviews; and the channel configuration's price rules and
// channel templates.
import { num, str } from '../../../list/erp/api';
import { Act, B, choices } from '../../../list/erp/cells';
import { defineErpList, type ErpCtx, type ErpView, type Rec } from '../../../list/erp/erpList';
import { fmtMoney } from '../../../list/erp/format';
import { Hint, KV, StatusChip } from '../../../list/erp/kit';
import { autoMatchText, mean1, PLATFORMS, platformLabel, priceCell, RECON_STATES, reconStep, RULE_TYPES, stars, validity } from './channel';
import { ErpApi, failureNotice, unwrap } from '../../../list/erp/api';
import { notice } from '../../../list/erp/notice';

const ALL_PLATFORMS = [{ value: '', label: '全部渠道' }, ...PLATFORMS];
const SHOP_EXAMPLE = '如 山野旗舰店';
const n = (v: unknown) => num(v).toLocaleString('zh-CN');

export const mappingPage = defineErpList({
  key: 'mapping',
  list: 'channel/mapping/list',
  filters: [
    { key: 'keyword', search: '搜索 ERP 商品 / 平台商品 / 店铺' },
    { key: 'platform', options: ALL_PLATFORMS },
    { key: 'map_status', options: [{ value: '', label: '全部状态' }, { value: '1', label: '已映射' }, { value: '0', label: '待映射' }] },
  ],
  refresh: true,
  csv: {
    file: '商品映射.csv', header: ['ERP 商品', '平台', '店铺', '平台商品ID', '平台SKU', '状态'],
    cells: (r) => [str(r.product_name || r.title), platformLabel(r.platform), r.shop_name, r.outer_id, r.outer_sku, num(r.map_status) === 1 ? '已映射' : '待映射'],
  },
  stats: (k) => {
    const names = Array.isArray(k.platforms) ? (k.platforms as unknown[]).map(platformLabel) : [];
    return [
      { label: '已映射', value: n(k.mapped), unit: '条', note: 'ERP SKU ↔ 平台商品 ID' },
      { label: '待映射', value: n(k.pending), unit: '条', note: '已铺货但未回填平台 ID' },
      { label: '平台数', value: n(k.platform_cnt), unit: '个', note: names.length ? names.join('、') : '暂无渠道商品' },
    ];
  },
  title: '商品映射',
  sub: 'ERP SKU 与平台商品 ID 的对应关系；平台 ID 需发布后回填，用于库存回写与渠道对账',
  links: [{
    text: '自动匹配（本地）',
    async run(ctx) {
      try {
        notice.ok(autoMatchText(unwrap(await ErpApi.post('channel/mapping/auto'))));
        ctx.reload();
      } catch (e) {
        const t = failureNotice(e, '自动匹配失败');
        if (t) notice.error(t);
      }
    },
  }],
  columns: [
    { title: 'ERP 商品 / SKU', render: (r) => (<><B>{str(r.product_name) || str(r.title) || `#${str(r.id)}`}</B><div className="erp-hint">{str(r.product_barcode) || str(r.sku) || '—'}</div></>) },
    { title: '平台', render: (r) => <StatusChip tone="info">{platformLabel(r.platform)}</StatusChip> },
    { title: '店铺', key: 'shop_name' },
    { title: '平台商品ID', render: (r) => (str(r.outer_id) ? <code>{str(r.outer_id)}</code> : '待回填') },
    { title: '平台 SKU', key: 'outer_sku' },
    { title: '状态', render: (r) => (num(r.map_status) === 1 ? <StatusChip tone="ok">已映射</StatusChip> : <StatusChip>待映射</StatusChip>) },
    {
      title: '操作',
      render: (r, ctx) => (<>
        <Act text={num(r.map_status) === 1 ? '编辑' : '匹配'} run={() => ctx.edit(r)} />
        {num(r.map_status) === 1 && <Act text="清空" disabled={ctx.busy !== null} run={() => void ctx.post('channel/mapping/clear', { id: r.id }, '映射已清空', '清空失败')} />}
      </>),
    },
  ],
  empty: '还没有铺货商品，先去铺货向导发布',
  note: '自动匹配仅按本地商品名 / 条码关联 ERP 商品，不会伪造平台商品 ID；平台商品 ID 需发布后人工回填，用于库存回写、售后归集与渠道对账。',
  editor: {
    titles: ['维护商品映射', '维护商品映射'],
    okText: '保存映射',
    blank: () => ({}),
    fields: [
      { key: 'outer_id', label: '平台商品 ID（必填才算已映射）', placeholder: '平台侧真实商品 ID' },
      { key: 'outer_sku', label: '平台 SKU', placeholder: '平台侧 SKU / 规格 ID' },
      { key: 'shop_name', label: '店铺名称', placeholder: SHOP_EXAMPLE },
    ],
    lead: (v: Rec) => `渠道商品：${str(v.title) || `#${str(v.id)}`} · ${platformLabel(v.platform)}`,
    toBody: (v) => ({ id: v.id, outer_id: str(v.outer_id).trim(), outer_sku: str(v.outer_sku).trim(), shop_name: str(v.shop_name).trim() }),
    path: 'channel/mapping/save',
    saved: '商品映射已保存',
  },
});

const reconTone = (s: unknown) => (num(s) >= 1 ? 'ok' : 'warn');

export const reconPage = defineErpList({
  key: 'recon',
  list: 'channel/recon/list',
  filters: [
    { key: 'keyword', search: '搜索渠道 / 账单周期 / 店铺' },
    { key: 'status', options: [{ value: '', label: '全部状态' }, ...RECON_STATES.map((l, i) => ({ value: String(i), label: l }))] },
  ],
  loadFailure: '对账列表加载失败',
  csv: {
    file: '渠道对账.csv', header: ['渠道', '店铺', '账单周期', '成交金额', '平台佣金', '退款', '应结', '状态'],
    cells: (r) => [platformLabel(r.platform), r.shop, r.period, num(r.gmv), num(r.commission), num(r.refund), num(r.payable), RECON_STATES[num(r.status)] ?? ''],
  },
  stats: (k) => [
    { label: '待对账渠道', value: n(k.wait), note: '需尽快对账' },
    { label: '本期应收', value: fmtMoney(k.ar), note: '未结算合计' },
    { label: '平台佣金', value: fmtMoney(k.commission), note: '已扣' },
    { label: '待结算', value: fmtMoney(k.pending), note: '结算后归集私域' },
  ],
  title: '渠道对账',
  sub: '铺货到第三方平台后，按账单周期拉取成交 / 佣金 / 退款，生成对账单并结算到私域小店',
  links: [{ text: '+ 新增对账单', run: (ctx) => ctx.edit(null) }],
  columns: [
    { title: '渠道 / 店铺', render: (r) => <B>{`${platformLabel(r.platform)}·${str(r.shop)}`}</B> },
    { title: '账单周期', key: 'period' },
    { title: '成交金额', key: 'gmv', type: 'yuan' },
    { title: '平台佣金', key: 'commission', type: 'yuan' },
    { title: '退款', key: 'refund', type: 'yuan' },
    { title: '应结', render: (r) => <B>{fmtMoney(r.payable)}</B> },
    { title: '状态', render: (r) => <StatusChip tone={reconTone(r.status)}>{RECON_STATES[num(r.status)] ?? ''}</StatusChip> },
    {
      title: '操作',
      render: (r, ctx) => {
        const step = reconStep(r.status);
        return (<>
          <Act text={step.text} disabled={ctx.busy !== null} run={() => (step.path ? void ctx.post(step.path, { id: r.id }, step.ok!, '操作失败') : ctx.open('view', r))} />
          <Act text="编辑" run={() => ctx.edit(r)} />
          <Act text="删除" run={() => void ctx.remove('channel/recon/delete', r.id, '删除对账单', `确认删除 #${str(r.id)}？`, '操作失败')} />
        </>);
      },
    },
  ],
  empty: '还没有对账单，点右上角「+ 新增对账单」录入',
  note: '对账数据可由平台开放接口拉取，也可手工导入；结算后资金归集到对应私域小店，与「财务」应收应付打通。',
  editor: {
    titles: ['新增对账单', '编辑对账单'],
    width: 680,
    blank: () => ({ platform: '', shop: '', period: '', gmv: 0, commission: 0, refund: 0, payable: 0, status: '0', remark: '' }),
    from: (r) => ({ ...r, status: str(num(r.status)) }),
    fields: [
      { key: 'platform', label: '渠道', kind: 'dict', dict: { type: 'channel', placeholder: '请选择渠道', fixed: PLATFORMS } },
      { key: 'shop', label: '店铺', placeholder: SHOP_EXAMPLE },
      { key: 'period', label: '账单周期', placeholder: '如 11-01~11-13' },
      { key: 'status', label: '状态', kind: 'select', options: RECON_STATES.map((l, i) => ({ value: String(i), label: l })) },
      { key: 'gmv', label: '成交金额', kind: 'number' },
      { key: 'commission', label: '平台佣金', kind: 'number' },
      { key: 'refund', label: '退款', kind: 'number' },
      { key: 'payable', label: '应结', kind: 'number' },
      { key: 'remark', label: '备注' },
    ],
    checks: [(v) => (str(v.platform).trim() ? null : '请填写渠道')],
    toBody: (v, row) => ({
      ...(row ? { id: row.id } : {}), platform: str(v.platform), shop: str(v.shop), period: str(v.period),
      gmv: num(v.gmv), commission: num(v.commission), refund: num(v.refund), payable: num(v.payable), status: num(v.status), remark: str(v.remark),
    }),
    path: 'channel/recon/save',
    saved: '对账单已保存',
  },
  dialogs: {
    view: (r) => ({
      title: `对账单 · ${platformLabel(r.platform)}·${str(r.shop)}`,
      body: (<>
        <KV items={[
          ['渠道 / 店铺', r.platform || r.shop ? `${platformLabel(r.platform)} · ${str(r.shop)}` : '—'],
          ['账单周期', str(r.period)], ['成交金额', fmtMoney(r.gmv)], ['平台佣金', fmtMoney(r.commission)], ['退款', fmtMoney(r.refund)], ['应结', fmtMoney(r.payable)],
          ['状态', `${RECON_STATES[num(r.status)] ?? ''}${str(r.settle_day) ? ` · ${str(r.settle_day)}` : ''}`],
        ]} />
        <Hint>结算后资金归集到对应私域小店，与「财务」应收应付打通；退款经售后单归集到 ERP 售后。</Hint>
      </>),
    }),
  },
});

const PROMO_TYPES = ['满减', '优惠券', '搭售', '秒杀', '折扣'];
const PROMO_STATES = ['草稿', '进行中', '已结束'];
const promoTone = (s: unknown) => (num(s) === 1 ? 'ok' : num(s) === 2 ? 'off' : 'warn');

export const promoPage = defineErpList({
  key: 'promo',
  list: 'channel/promo/list',
  filters: [{ key: 'keyword', search: '搜索活动 / 商品 / 渠道' }, { key: 'type', options: choices('促销类型', PROMO_TYPES) }],
  loadFailure: '活动列表加载失败',
  csv: {
    file: '促销引擎.csv', header: ['活动名称', '类型', '渠道', '规则', '有效期', '状态'],
    cells: (r) => [r.name, r.type, str(r.ch) || '全渠道', r.rule, `${str(r.start_txt)}~${str(r.end_txt)}`, PROMO_STATES[num(r.status)] ?? ''],
  },
  tools: [{ text: '+ 新建活动', run: (ctx) => ctx.edit(null) }],
  stats: (k) => [
    { label: '进行中活动', value: n(k.on), note: '满减/优惠券/赠品…' },
    { label: '优惠券发放', value: n(k.coupons), note: '本月' },
    { label: '本周 GMV 撬动', value: fmtMoney(k.gmv) },
    { label: '赠品商品', value: n(k.gifts), note: '种' },
  ],
  title: '促销引擎',
  sub: '满减 / 优惠券 / 赠品 / 搭售 / 秒杀 / 限时折扣，按渠道与商品圈选人群',
  links: [{
    text: 'ROI 分析',
    run: (ctx) => {
      const r = ctx.rows.find((x) => num(x.status) === 1) ?? ctx.rows[0];
      if (r) ctx.open('roi', r);
    },
  }],
  columns: [
    { title: '活动名称', render: (r) => <B>{str(r.name)}</B> },
    { title: '类型', key: 'type' },
    { title: '渠道', render: (r) => str(r.ch) || '全渠道' },
    { title: '规则', key: 'rule' },
    { title: '有效期', render: (r) => validity(r.start_txt, r.end_txt) },
    { title: '状态', render: (r) => <StatusChip tone={promoTone(r.status)}>{PROMO_STATES[num(r.status)] ?? ''}</StatusChip> },
    {
      title: '操作',
      render: (r, ctx) => (<>
        <Act text="编辑" run={() => ctx.edit(r)} />
        {num(r.status) === 1 && <Act text="停用" run={() => void ctx.post('channel/promo/toggle', { id: r.id, on: 0 }, '状态已更新', '操作失败')} />}
        {num(r.status) === 0 && <Act text="启用" run={() => void ctx.post('channel/promo/toggle', { id: r.id, on: 1 }, '状态已更新', '操作失败')} />}
        <Act text="ROI" run={() => ctx.open('roi', r)} />
        <Act text="删除" run={() => void ctx.remove('channel/promo/delete', r.id, '删除活动', `确认删除活动「${str(r.name)}」？`)} />
      </>),
    },
  ],
  empty: '还没有活动，点右上角「+ 新建活动」创建',
  note: '促销与「渠道价格策略」叠加算最终售价；活动效果回流报表中心做 A/B 与 ROI 分析。',
  editor: {
    titles: ['新建活动', '编辑活动'],
    blank: () => ({ name: '', type: '满减', ch: '全渠道', rule: '', start_txt: '', end_txt: '', status: 1 }),
    fields: [
      { key: 'name', label: '活动名称', placeholder: '如 双12 满减' },
      { key: 'type', label: '类型', kind: 'select', options: PROMO_TYPES.map((t) => ({ value: t, label: t })) },
      { key: 'ch', label: '渠道', kind: 'dict', dict: { type: 'channel', fixed: [{ value: '全渠道', label: '全渠道' }] } },
      { key: 'rule', label: '规则', placeholder: '如 满199-30' },
      { key: 'start_txt', label: '开始', placeholder: '11-01 或 长期' },
      { key: 'end_txt', label: '结束', placeholder: '11-11' },
    ],
    hint: '促销与「渠道价格策略」叠加算最终售价；活动效果回流报表中心做 ROI 分析。',
    checks: [(v) => (str(v.name).trim() ? null : '请填写活动名称')],
    toBody: (v, row) => ({ id: row?.id ?? '', name: str(v.name).trim(), type: str(v.type), ch: str(v.ch), rule: str(v.rule), start_txt: str(v.start_txt), end_txt: str(v.end_txt), status: num(v.status) }),
    path: 'channel/promo/save',
    saved: '活动已保存',
  },
  dialogs: {
    roi: (r) => ({
      title: `活动 ROI · ${str(r.name)}`,
      body: (<>
        <KV items={[
          ['类型 / 渠道', `${str(r.type)} / ${str(r.ch) || '全渠道'}`], ['规则', str(r.rule)], ['GMV 撬动', fmtMoney(r.gmv)],
          ['优惠券发放', `${num(r.coupons)} 张`], ['赠品商品', `${num(r.gifts)} 种`], ['状态', PROMO_STATES[num(r.status)] ?? ''],
        ]} />
        <Hint>ROI = 撬动 GMV ÷ 让利成本；效果回流报表中心做 A/B 与归因分析。</Hint>
      </>),
    }),
  },
});

const REVIEW_STATES = ['待回复', '已回复', '差评预警'];
const reviewTone = (s: unknown) => (num(s) === 1 ? 'ok' : num(s) === 2 ? 'violet' : 'off');

export const reviewPage = defineErpList({
  key: 'review',
  list: 'channel/review/list',
  filters: [
    { key: 'keyword', search: '搜索平台 / 商品 / 评价' },
    { key: 'status', options: [{ value: '', label: '评分' }, { value: '2', label: '差评预警' }, { value: '1', label: '已回复' }, { value: '0', label: '待回复' }] },
  ],
  loadFailure: '评价列表加载失败',
  csv: { file: '平台评价.csv', header: ['平台', '商品', '评分', '内容', '状态'], cells: (r) => [platformLabel(r.platform), r.product, num(r.star), r.content, REVIEW_STATES[num(r.status)] ?? ''] },
  tools: [{ text: '+ 新增评价', run: (ctx) => ctx.edit(null) }],
  stats: (k) => [
    { label: '待回复', value: n(k.wait) }, { label: '差评预警', value: n(k.warn) },
    { label: '平均星', value: str(k.avg_star) || '0' }, { label: '评价营销转化', value: `${num(k.marketing)}%` },
  ],
  title: '平台评价 / 口碑',
  sub: '同步各平台评价，差评触发预警中心，好评一键转种草 / 社群素材',
  columns: [
    { title: '平台', render: (r) => <B>{`${platformLabel(r.platform)}·${str(r.shop)}`}</B> },
    { title: '商品', key: 'product' },
    { title: '评分', render: (r) => { const s = stars(r.star); return <span className={s.bad ? 'erp-stars-bad' : 'erp-stars'}>{s.text}</span>; } },
    { title: '内容摘要', key: 'content' },
    { title: '状态', render: (r) => <StatusChip tone={reviewTone(r.status)}>{REVIEW_STATES[num(r.status)] ?? ''}</StatusChip> },
    {
      title: '操作',
      render: (r, ctx) => (<>
        {num(r.status) === 1 && <Act text="转素材" disabled={ctx.busy !== null} run={() => void ctx.post('channel/review/material', { id: r.id }, '已转为种草素材', '操作失败')} />}
        {num(r.status) !== 1 && <Act text="处理" run={() => ctx.open('handle', r)} />}
        <Act text="编辑" run={() => ctx.edit(r)} />
        <Act text="删除" run={() => void ctx.remove('channel/review/delete', r.id, '删除评价', `确认删除 #${str(r.id)}？`)} />
      </>),
    },
  ],
  empty: '还没有评价记录，点右上角「+ 新增评价」录入',
  note: '评价与「商品映射」按平台商品归并；差评经预警中心联动客服/SCRM 跟进。',
  editor: {
    titles: ['新增评价', '编辑评价'],
    blank: () => ({ platform: '', product: '', shop: '', star: '5', content: '', status: '0' }),
    from: (r) => ({ ...r, star: str(num(r.star) || 5), status: str(num(r.status)) }),
    fields: [
      { key: 'platform', label: '平台', kind: 'dict', dict: { type: 'channel', placeholder: '请选择平台', fixed: PLATFORMS } },
      { key: 'product', label: '商品', placeholder: '如 山茶油500ml' },
      { key: 'shop', label: '店铺' },
      { key: 'star', label: '星级', kind: 'select', options: [5, 4, 3, 2, 1].map((s) => ({ value: String(s), label: `${s} 星` })) },
      { key: 'content', label: '内容摘要' },
      { key: 'status', label: '状态', kind: 'select', options: REVIEW_STATES.map((l, i) => ({ value: String(i), label: l })) },
    ],
    hint: '差评（≤2 星）建议标为「差评预警」，经预警中心联动客服/SCRM 跟进。',
    checks: [(v) => (str(v.platform).trim() ? null : '请填写平台')],
    toBody: (v, row) => ({ id: row?.id ?? '', platform: str(v.platform), product: str(v.product), shop: str(v.shop), star: num(v.star), content: str(v.content), reply: str(v.reply), status: num(v.status) }),
    path: 'channel/review/save',
    saved: '评价已保存',
  },
  dialogs: { handle: (r, ctx) => reviewHandle(r, ctx) },
});

function reviewHandle(r: Rec, ctx: ErpCtx): ErpView {
  return {
    title: '处理评价',
    body: null,
    fields: [{ key: 'reply', label: '回复内容', kind: 'area' }],
    buttons: [{ text: '提交回复', primary: true, run: (v) => ctx.post('channel/review/handle', { id: r.id, reply: str(v.reply) }, '已处理并回复', '操作失败') }],
  };
}

const LEVELS = [{ value: 'default', label: '默认' }, { value: '会员', label: '会员' }, { value: '经销商', label: '经销商' }];
const ENABLED = [{ value: '1', label: '启用' }, { value: '0', label: '停用' }];

export const pricePage = defineErpList({
  key: 'price',
  list: 'channel/price/list',
  filters: [
    { key: 'keyword', search: '搜索渠道 / 定价方式 / 活动' },
    { key: 'platform', dict: { type: 'channel', placeholder: '全部渠道', fixed: PLATFORMS } },
    { key: 'status', options: [{ value: '', label: '全部状态' }, ...ENABLED] },
  ],
  refresh: true,
  csv: {
    file: '渠道价格策略.csv', header: ['渠道', '定价方式', '加价率', '活动/折扣', '覆盖商品', '状态'],
    cells: (r) => [platformLabel(r.platform), RULE_TYPES[num(r.rule_type)]?.name ?? '', priceCell(r), r.promo, num(r.cover_cnt), num(r.status) === 1 ? '启用' : '停用'],
  },
  stats: (_k, rows) => [
    { label: '价格规则', value: rows.length, unit: '条', note: '按渠道 + 客户等级' },
    { label: '启用中', value: rows.filter((r) => num(r.status) === 1).length, unit: '条', note: '铺货时参与售价推导' },
    { label: '覆盖渠道', value: new Set(rows.map((r) => str(r.platform))).size, unit: '个', note: '已配置规则的平台' },
    { label: '平均加价率', value: `${mean1(rows.map((r) => num(r.rate)))}%`, note: '含折扣规则口径' },
  ],
  title: '渠道价格策略',
  sub: '仓库不含售价；铺货时按这些规则由采购价推导出各渠道售价',
  links: [{ text: '+ 新增规则', run: (ctx) => ctx.edit(null) }],
  columns: [
    { title: '渠道', render: (r) => <B>{platformLabel(r.platform)}</B> },
    { title: '定价方式', render: (r) => RULE_TYPES[num(r.rule_type)]?.name ?? '' },
    { title: '加价率', render: (r) => priceCell(r) },
    { title: '活动 / 折扣', key: 'promo' },
    { title: '覆盖商品', render: (r) => `${num(r.cover_cnt)} 件` },
    { title: '状态', render: (r) => (num(r.status) === 1 ? <StatusChip tone="ok">启用</StatusChip> : <StatusChip>停用</StatusChip>) },
    {
      title: '操作',
      render: (r, ctx) => (<>
        <Act text="编辑" run={() => ctx.edit(r)} />
        <Act text="删除" run={() => void ctx.post('channel/price/delete', { id: r.id }, '已删除', '删除失败')} />
      </>),
    },
  ],
  empty: '还没有价格规则，点右上角「+ 新增规则」配置',
  note: '仓库只维护采购成本，不含售价；渠道售价由这里启用的规则在铺货时推导。',
  editor: {
    titles: ['新增价格策略', '编辑价格策略'],
    width: 560,
    blank: () => ({ platform: 'douyin', level: 'default', rule_type: '1', rate: 0, price: 0, promo: '', priority: 0, status: '1' }),
    from: (r) => ({ ...r, rule_type: str(num(r.rule_type) || 1), status: str(num(r.status)) }),
    fields: [
      { key: 'platform', label: '渠道平台', kind: 'dict', dict: { type: 'channel', placeholder: '请选择', fixed: PLATFORMS } },
      { key: 'level', label: '客户等级', kind: 'select', options: LEVELS },
      { key: 'rule_type', label: '定价方式', kind: 'select', options: [{ value: '1', label: '加价率' }, { value: '2', label: '固定专属价' }, { value: '3', label: '折扣率' }] },
      { key: 'price', label: '专属价（元）', kind: 'number', when: (v) => str(v.rule_type) === '2' },
      { key: 'rate', label: '比率（%）', kind: 'number', when: (v) => str(v.rule_type) !== '2' },
      { key: 'promo', label: '活动 / 折扣说明', placeholder: '如：直播专属价' },
      { key: 'priority', label: '优先级', kind: 'number' },
      { key: 'status', label: '状态', kind: 'select', options: ENABLED },
    ],
    checks: [(v) => (str(v.platform) ? null : '请选择渠道平台')],
    toBody: (v, row) => ({
      id: row?.id ?? '', platform: str(v.platform), level: str(v.level), rule_type: num(v.rule_type), rate: num(v.rate), price: num(v.price),
      promo: str(v.promo), priority: num(v.priority), status: num(v.status),
    }),
    path: 'channel/price/save',
    saved: '价格策略已保存',
  },
});

const DESC_SOURCES = ['商品卖点', '商品描述', '自定义'];
const platformsOf = (r: Rec): string[] => (Array.isArray(r.platforms_arr) ? r.platforms_arr : Array.isArray(r.platforms) ? r.platforms : []).map(String);

export const tplPage = (openCategories: () => void) => defineErpList({
  key: 'tpl',
  list: 'channel/tpl/list',
  filters: [{ key: 'keyword', search: '搜索模板 / 渠道 / 标题格式' }, { key: 'status', options: [{ value: '', label: '全部状态' }, ...ENABLED] }],
  refresh: true,
  csv: {
    file: '渠道模板.csv', header: ['模板名称', '适用渠道', '标题格式', '描述来源', '主图数', '类目映射', '状态'],
    cells: (r) => [r.name, platformsOf(r).map(platformLabel).join('、') || '全部渠道', r.title_fmt, r.desc_source, num(r.img_count), str(r.cat_map) || '自动匹配', num(r.status) === 1 ? '启用' : '停用'],
  },
  stats: (_k, rows) => [
    { label: '渠道模板', value: rows.length, unit: '套', note: '标题/描述/主图/类目规则' },
    { label: '启用中', value: rows.filter((r) => num(r.status) === 1).length, note: '铺货向导可选' },
    { label: '全渠道模板', value: rows.filter((r) => platformsOf(r).length === 0).length, note: '未限定平台' },
    { label: '平均主图数', value: `${mean1(rows.map((r) => num(r.img_count)))}张`, note: '单商品套用图片数' },
  ],
  title: '渠道模板',
  sub: '铺货向导第 3 步读取这里启用的模板；标题占位符发布时替换为 ERP 商品实际字段',
  links: [{ text: '分类→渠道类目映射', run: openCategories }, { text: '+ 新增模板', run: (ctx) => ctx.edit(null) }],
  columns: [
    { title: '模板名称', render: (r) => <B>{str(r.name)}</B> },
    { title: '适用渠道', render: (r) => platformsOf(r).map(platformLabel).join('、') || '全部渠道' },
    { title: '标题格式', key: 'title_fmt' },
    { title: '描述 / 卖点', render: (r) => (str(r.desc_source) === '自定义' ? str(r.desc_text) : str(r.desc_source)) },
    { title: '主图', render: (r) => `${num(r.img_count)} 张` },
    { title: '类目映射', render: (r) => str(r.cat_map) || '自动匹配' },
    { title: '状态', render: (r) => (num(r.status) === 1 ? <StatusChip tone="ok">启用</StatusChip> : <StatusChip>停用</StatusChip>) },
    {
      title: '操作',
      render: (r, ctx) => (<>
        <Act text="编辑" run={() => ctx.edit(r)} />
        <Act text="删除" run={() => void ctx.post('channel/tpl/delete', { id: r.id }, '已删除', '删除失败')} />
      </>),
    },
  ],
  empty: '还没有渠道模板，点右上角「+ 新增模板」配置',
  note: (<>铺货向导第 3 步会读取这里启用的模板；<code>{'{品名}'}</code>、<code>{'{规格}'}</code>、<code>{'{品牌}'}</code> 为标题占位符，发布时替换为 ERP 商品实际字段。</>),
  editor: {
    titles: ['新增渠道模板', '编辑渠道模板'],
    width: 620,
    blank: () => ({ name: '', platforms: [], title_fmt: '{品牌} {品名} {规格}', desc_source: '商品卖点', desc_text: '', img_count: 1, cat_map: '自动匹配', status: '1' }),
    from: (r) => ({ ...r, platforms: platformsOf(r), status: str(num(r.status)) }),
    fields: [
      { key: 'name', label: '模板名称', placeholder: '如：抖音详情模板' },
      { key: 'platforms', label: '适用渠道（不选=全部渠道）', kind: 'multi', options: PLATFORMS, placeholder: '可多选' },
      { key: 'title_fmt', label: '标题格式', placeholder: '{品牌} {品名} {规格}' },
      { key: 'desc_source', label: '描述来源', kind: 'select', options: DESC_SOURCES.map((d) => ({ value: d, label: d })) },
      { key: 'img_count', label: '主图数量', kind: 'number', min: 1 },
      { key: 'desc_text', label: '自定义描述', kind: 'area', when: (v) => str(v.desc_source) === '自定义' },
      { key: 'cat_map', label: '类目映射', placeholder: '自动匹配 / 手工类目' },
      { key: 'status', label: '状态', kind: 'select', options: ENABLED },
    ],
    checks: [(v) => (str(v.name).trim() ? null : '请填写模板名称')],
    toBody: (v, row) => ({
      id: row?.id ?? '', name: str(v.name).trim(), platforms: Array.isArray(v.platforms) ? v.platforms : [], title_fmt: str(v.title_fmt),
      desc_source: str(v.desc_source), desc_text: str(v.desc_text), img_count: Math.max(1, num(v.img_count)), cat_map: str(v.cat_map), status: num(v.status),
    }),
    path: 'channel/tpl/save',
    saved: '渠道模板已保存',
  },
});
