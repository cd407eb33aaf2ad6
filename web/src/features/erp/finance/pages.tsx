// The finance group's lists as declarations: invoices (inside the finance
// overview), customers, after-sales, inventory costing and reverse logistics.
import { ErpApi, failureNotice, num, str, unwrap } from '../../../list/erp/api';
import { Act, B, choices } from '../../../list/erp/cells';
import { defineErpList, erpFields, type ErpCtx, type Rec } from '../../../list/erp/erpList';
import { fmtMoney } from '../../../list/erp/format';
import { Hint, KV, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { AFTER_STATES, afterAction, customerCheck, QC_RESULTS, REVERSE_STATES, reverseAction, tagsOf } from './finance';

const INVOICE_STATES = [{ label: '已登记', tone: 'warn' }, { label: '已开票', tone: 'ok' }, { label: '作废', tone: 'off' }];
const invoiceTypeTone = (t: unknown) => (t === '采购进项' ? 'warn' : 'ok');

const INVOICE = erpFields([
  { key: 'invoice_no', label: '发票号', render: (r) => <B>{str(r.invoice_no)}</B>, form: { placeholder: '发票号码' } },
  {
    key: 'type', label: '类型', render: (r) => <StatusChip tone={invoiceTypeTone(r.type)}>{str(r.type)}</StatusChip>,
    form: { kind: 'dict', dict: { type: 'invoice_type', fixed: [{ value: '采购进项', label: '采购进项' }, { value: '销售销项', label: '销售销项' }] } },
  },
  { key: 'rel_no', label: '关联单', form: { placeholder: '如采购单/订单号' } },
  { key: 'party', label: '对方', form: { placeholder: '供应商 / 客户' } },
  { key: 'amount', label: '金额', type: 'yuan', form: { kind: 'number' } },
  { key: 'tax', label: '税额', type: 'yuan', form: { kind: 'number' } },
  {
    key: 'status', label: '状态', render: (r) => { const s = INVOICE_STATES[num(r.status)]; return <StatusChip tone={s?.tone}>{s?.label ?? ''}</StatusChip>; },
    form: { kind: 'select', options: INVOICE_STATES.map((s, i) => ({ value: String(i), label: s.label })) },
  },
]);

export const invoicePage = defineErpList({
  key: 'fin',
  list: 'fin/invoice/list',
  filters: [{ key: 'keyword', search: '搜索客户 / 供应商 / 发票号' }],
  loadFailure: '财务数据加载失败',
  csv: {
    file: '发票管理.csv', header: ['发票号', '类型', '关联单', '对方', '金额', '税额', '状态'],
    cells: (r) => [r.invoice_no, r.type, r.rel_no, r.party, num(r.amount), num(r.tax), INVOICE_STATES[num(r.status)]?.label ?? ''],
  },
  title: '发票管理',
  sub: '采购进项 / 销售销项登记与核对',
  links: [{ text: '+ 登记发票', run: (ctx) => ctx.edit(null) }],
  columns: [
    ...INVOICE.columns,
    {
      title: '操作',
      render: (r, ctx) => (<>
        {num(r.status) !== 1 && <Act text="开票" disabled={ctx.busy !== null} run={() => void ctx.post('fin/invoice/status', { id: r.id, status: 1 }, '状态已更新', '操作失败')} />}
        <Act text="编辑" run={() => ctx.edit(r)} />
        <Act text="删除" run={() => void ctx.remove('fin/invoice/delete', r.id, '删除发票', `确认删除发票 ${str(r.invoice_no)}？`)} />
      </>),
    },
  ],
  empty: '暂无发票，点击「+ 登记发票」登记采购进项或销售销项',
  editor: {
    titles: ['登记发票', '编辑发票'],
    width: 620,
    blank: () => ({ invoice_no: '', type: '采购进项', rel_no: '', party: '', amount: 0, tax: 0, status: '0' }),
    from: (r) => ({ ...r, status: str(num(r.status)) }),
    fields: INVOICE.form,
    hint: '采购进项与销售销项的税额差额计入「应交增值税」；开票后状态更新为已开票。',
    checks: [(v) => (str(v.invoice_no).trim() ? null : '请填写发票号')],
    toBody: (v, row) => ({
      ...(row ? { id: row.id } : {}), invoice_no: str(v.invoice_no).trim(), type: str(v.type), rel_no: str(v.rel_no), party: str(v.party),
      amount: num(v.amount), tax: num(v.tax), status: num(v.status),
    }),
    path: 'fin/invoice/save',
    saved: '发票已登记',
  },
});

const LEVEL_TONE: Record<string, string> = { A: 'ok', B: 'warn' };
const CUST_TYPES = ['商超', '团长', '自营', '经销商', '其他'].map((t) => ({ value: t, label: t }));
const levelOf = (r: Rec) => str(r.level) || 'C';

async function openAssets(r: Rec, ctx: ErpCtx) {
  try {
    ctx.open('assets', unwrap(unwrap(await ErpApi.get('customer/detail', { id: r.id })).customer));
  } catch (e) {
    const t = failureNotice(e, '详情加载失败', true);
    if (t) notice.error(t);
  }
}

export const customerPage = defineErpList({
  key: 'cust',
  list: 'customer/list',
  pageSize: 20,
  filters: [
    { key: 'keyword', search: '搜索客户 / 联系人 / 类型' },
    { key: 'level', options: [{ value: '', label: '全部等级' }, ...['A', 'B', 'C'].map((l) => ({ value: l, label: `${l} 级` }))] },
  ],
  csv: {
    file: '客户档案.csv', header: ['客户', '类型', '联系人', '等级', '应收余额', '账期', '状态'],
    cells: (r) => [r.name, r.cust_type, r.contact, levelOf(r), num(r.ar_balance ?? r.remain_amount), str(r.term ?? r.period), num(r.status) === 1 ? '正常' : '停用'],
  },
  stats: (k, _rows, total) => [
    { label: '客户总数', value: k.total === undefined ? total : num(k.total), unit: '位' },
    { label: '企业客户', value: num(k.enterprise), unit: '位', note: '商超/团长/自营' },
    { label: '应收余额', value: fmtMoney(k.unpaid), note: '未结清' },
    { label: '停用客户', value: num(k.disabled), unit: '位' },
  ],
  title: '客户档案',
  sub: '商超 / 团长 / 自营，含应收余额与账期',
  links: [{ text: ' + 新增客户', run: (ctx) => ctx.edit(null) }],
  columns: [
    { title: '客户', render: (r) => <B>{str(r.name)}</B> },
    { title: '类型', key: 'cust_type' },
    { title: '联系人', key: 'contact' },
    { title: '等级', render: (r) => <StatusChip tone={LEVEL_TONE[levelOf(r)]}>{levelOf(r)}</StatusChip> },
    { title: '应收余额', render: (r) => fmtMoney(r.ar_balance ?? r.remain_amount) },
    { title: '账期', render: (r) => str(r.term ?? r.period) },
    { title: '状态', render: (r) => (num(r.status) === 1 ? '正常' : '停用') },
    {
      title: '操作',
      render: (r, ctx) => (<>
        <Act text="资产" run={() => void openAssets(r, ctx)} />
        <Act text="编辑" run={() => ctx.edit(r)} />
        <Act text="删除" run={() => void ctx.remove('customer/delete', r.id, '删除客户档案', `确认删除「${str(r.name)}」的档案？相关账单与记录保留。`)} />
      </>),
    },
  ],
  empty: '暂无客户，点击「+ 新增客户」建档',
  editor: {
    titles: ['新增客户', '编辑客户'],
    width: 620,
    blank: () => ({ uid: 0, name: '', cust_type: '', contact: '', phone: '', level: 'A', term: '', status: 1 }),
    from: (r) => ({ ...r, term: r.term ?? r.period ?? '' }),
    fields: [
      { key: 'name', label: '客户名称' },
      { key: 'uid', label: '客户 UID', kind: 'number' },
      { key: 'cust_type', label: '类型', kind: 'dict', dict: { type: 'customer_type', placeholder: '未分类', fixed: CUST_TYPES } },
      { key: 'contact', label: '联系人' },
      { key: 'level', label: '等级', kind: 'dict', dict: { type: 'customer_level', placeholder: '请选择等级', fixed: ['A', 'B', 'C'].map((l) => ({ value: l, label: l })) } },
      { key: 'term', label: '账期', kind: 'dict', dict: { type: 'customer_term', placeholder: '请选择账期' } },
      { key: 'phone', label: '手机' },
    ],
    checks: [customerCheck],
    toBody: (v, row) => ({
      id: row?.id ?? '', uid: num(v.uid), name: str(v.name).trim(), cust_type: str(v.cust_type), contact: str(v.contact), phone: str(v.phone),
      term: str(v.term), level: str(v.level) || 'A', tags: tagsOf(v), remark: str(v.remark), status: v.status === undefined || v.status === '' ? 1 : num(v.status),
    }),
    path: 'customer/save',
    saved: '客户已保存',
  },
  dialogs: {
    assets: (c) => ({
      title: `客户资产 · ${str(c.name)}`,
      body: (<>
        <p>{`应收余额 ${fmtMoney(c.remain_amount)} · 账期 ${str(c.period) || '未设'}`}</p>
        <Hint>账单与收款按账期归集；应收余额 = 账单未结清部分。</Hint>
      </>),
    }),
  },
});

const afterState = (s: unknown) => AFTER_STATES[num(s)] ?? AFTER_STATES[0];

export const afterPage = defineErpList({
  key: 'after',
  list: 'after/list',
  filters: [
    { key: 'keyword', search: '搜索售后单 / 订单 / 客户' },
    { key: 'status', options: [{ value: '', label: '全部状态' }, ...AFTER_STATES.map((s, i) => ({ value: String(i), label: s.label }))] },
  ],
  loadFailure: '售后单加载失败',
  csv: {
    file: '售后管理.csv', header: ['售后单号', '关联订单', '类型', '客户', '金额', '状态'],
    cells: (r) => [r.after_no, r.order_no, r.type, r.cust, num(r.amount), afterState(r.status).label],
  },
  tools: [{ text: '+ 新建售后', run: (ctx) => ctx.edit(null) }],
  stats: (k) => [
    { label: '待处理', value: num(k.wait), unit: '单', note: '需尽快响应' },
    { label: '退款中', value: num(k.refunding), unit: '单', note: '等待渠道回执' },
    { label: '退货待入库', value: num(k.to_in), unit: '单', note: '到仓需质检上架' },
    { label: '待退款金额', value: fmtMoney(k.amount), note: '未完结合计' },
  ],
  title: '售后管理',
  sub: '退款 / 退货退款 / 换货，单据自动生成，退货入库回写库存，退款走财务对账',
  columns: [
    { title: '售后单号', render: (r) => <B>{str(r.after_no)}</B> },
    { title: '关联订单', key: 'order_no' },
    { title: '类型', key: 'type' },
    { title: '客户', key: 'cust' },
    { title: '金额', key: 'amount', type: 'yuan' },
    { title: '状态', render: (r) => { const s = afterState(r.status); return <StatusChip tone={s.tone}>{s.label}</StatusChip>; } },
    {
      title: '操作',
      render: (r, ctx) => {
        const a = afterAction(r.status);
        const run = () => {
          if (a.kind === 'deal') return ctx.open('deal', r);
          if (a.kind === 'view') return ctx.open('detail', r);
          if (a.kind === 'in') return void ctx.post('after/in', { id: r.id }, '已入库', '操作失败');
          return void ctx.post('after/refund', { id: r.id }, '退款已完成', '操作失败');
        };
        return (<>
          <Act text={a.text} disabled={(a.kind === 'in' || a.kind === 'refund') && ctx.busy !== null} run={run} />
          <Act text="删除" run={() => void ctx.remove('after/delete', r.id, '删除售后单', `确认删除 ${str(r.after_no)}？`, '操作失败')} />
        </>);
      },
    },
  ],
  empty: '暂无售后单',
  note: '支持平台售后单同步；退货入库生成其他入库并回写库存；退款与「渠道对账 / 财务」联动。',
  editor: {
    titles: ['新建售后单', '新建售后单'],
    okText: '创建',
    blank: () => ({ type: '退货退款', order_no: '', cust: '', amount: 0, sku: '', qty: 1, reason: '' }),
    fields: [
      { key: 'type', label: '售后类型', kind: 'dict', dict: { type: 'after_type', fixed: ['退货退款', '仅退款', '换货'].map((t) => ({ value: t, label: t })) } },
      { key: 'order_no', label: '关联订单', placeholder: '如 20261110-9915' },
      { key: 'cust', label: '客户', placeholder: '客户昵称 / 手机号后四位' },
      { key: 'amount', label: '退款金额', kind: 'number' },
      { key: 'sku', label: '关联SKU', placeholder: 'goods:商品ID:SKU（退货入库用）' },
      { key: 'qty', label: '数量', kind: 'number' },
      { key: 'reason', label: '售后原因', kind: 'dict', dict: { type: 'after_reason', placeholder: '请选择售后原因' } },
    ],
    hint: '创建后进入「待处理」，同意退货将生成退货入库单并回写库存；退款联动财务与渠道对账。',
    checks: [(v) => (str(v.order_no).trim() ? null : '请填写关联订单号')],
    toBody: (v) => ({ order_no: str(v.order_no).trim(), type: str(v.type), cust: str(v.cust), amount: num(v.amount), sku: str(v.sku), qty: num(v.qty), reason: str(v.reason) }),
    path: 'after/create',
    saved: '售后单已创建',
    failed: '创建失败',
  },
  dialogs: {
    deal: (r, ctx) => ({
      title: `处理售后 · ${str(r.after_no)}`,
      body: (<>
        <KV items={[['关联订单', str(r.order_no)], ['类型 / 客户', `${str(r.type)} / ${str(r.cust)}`], ['退款金额', fmtMoney(r.amount)], ['申请原因', str(r.reason)]]} />
        <Hint>同意退货后进入「退货待入库」，到仓确认入库时回写库存并生成其他入库单；驳回将直接完结。</Hint>
      </>),
      buttons: [
        { text: '驳回', run: () => ctx.post('after/deal', { id: r.id, to: 3 }, '已处理', '操作失败') },
        { text: '同意退货', run: () => ctx.post('after/deal', { id: r.id, to: 1 }, '已处理', '操作失败') },
        { text: '同意退款', primary: true, run: () => ctx.post('after/deal', { id: r.id, to: 2 }, '已处理', '操作失败') },
      ],
    }),
    detail: (r) => ({
      title: `售后详情 · ${str(r.after_no)}`,
      body: <KV items={[['售后单号', str(r.after_no)], ['关联订单', str(r.order_no)], ['类型 / 状态', `${str(r.type)} / ${afterState(r.status).label}`], ['客户', str(r.cust)], ['退款金额', fmtMoney(r.amount)], ['申请日期', str(r.day)], ['申请原因', str(r.reason)]]} />,
    }),
  },
});

async function openCost(r: Rec, ctx: ErpCtx) {
  let row = r;
  try {
    const got = unwrap(unwrap(await ErpApi.get('cost/detail', { id: r.id })).row);
    if (Object.keys(got).length) row = got;
  } catch {
    // The list row has the same figures.
  }
  ctx.open('detail', row);
}

const costName = (r: Rec) => str(r.product_name) || str(r.unique_key);

export const costPage = defineErpList({
  key: 'cost',
  list: 'cost/list',
  filters: [{ key: 'keyword', search: '搜索商品 / 仓库 / 期间' }, { key: 'method', options: choices('计价方法', ['移动加权', '批次加权', '先进先出']) }],
  loadFailure: '核算数据加载失败',
  csv: {
    file: '存货核算.csv', header: ['商品/SKU', '计价方法', '期初成本', '入库成本', '发出成本', '期末结存'],
    cells: (r) => [costName(r), r.method, num(r.begin_amount), num(r.in_amount), num(r.out_amount), num(r.end_amount)],
  },
  stats: (k) => [
    { label: '核算期间', value: str(k.period) || '—', note: '本月' },
    { label: '发出成本', value: fmtMoney(k.out), note: '本月' },
    { label: '期末结存', value: fmtMoney(k.end) },
    { label: '毛利', value: fmtMoney(k.gross), note: '本月' },
  ],
  title: '存货核算',
  sub: '按 SKU 核算存货成本，支持移动加权 / 批次加权，与财务联动出利润表',
  columns: [
    { title: '商品 / SKU', render: (r) => <B>{costName(r)}</B> },
    { title: '计价方法', key: 'method' },
    { title: '期初成本', key: 'begin_amount', type: 'yuan' },
    { title: '入库成本', key: 'in_amount', type: 'yuan' },
    { title: '发出成本', key: 'out_amount', type: 'yuan' },
    { title: '期末结存', key: 'end_amount', type: 'yuan' },
    { title: '操作', render: (r, ctx) => <Act text="明细" run={() => void openCost(r, ctx)} /> },
  ],
  empty: '暂无核算记录',
  note: '成本口径统一为采购价（不含售价）；渠道售价由「渠道价格策略」在铺货时推导，不在此核算。',
  dialogs: {
    detail: (r) => ({
      title: `存货核算明细 · ${costName(r)}`,
      body: (<>
        <KV items={[['商品 / SKU', costName(r)], ['计价方法', str(r.method)], ['期初成本', fmtMoney(r.begin_amount)], ['入库成本', fmtMoney(r.in_amount)], ['发出成本', fmtMoney(r.out_amount)], ['期末结存', fmtMoney(r.end_amount)]]} />
        <Hint>成本口径统一为采购价；期末结存 = 期初 + 入库 - 发出。</Hint>
      </>),
    }),
  },
});

const reverseNo = (r: Rec) => str(r.reverse_no) || `#${str(r.id)}`;
const reverseState = (r: Rec) => {
  const s = REVERSE_STATES[num(r.status)] ?? REVERSE_STATES[0];
  return { ...s, text: `${s.label}${str(r.result) ? ` · ${str(r.result)}` : ''}` };
};

export const reversePage = defineErpList({
  key: 'reverse',
  list: 'reverse/list',
  filters: [{ key: 'keyword', search: '搜索单号 / 关联单' }, { key: 'type', options: choices('类型', ['退货上架', '退款质检', '供应商RMA']) }],
  loadFailure: '逆向单加载失败',
  csv: { file: '逆向物流.csv', header: ['单号', '类型', '关联', '数量', '状态'], cells: (r) => [r.reverse_no, r.rv_type, r.ref, num(r.qty), reverseState(r).label] },
  stats: (k) => [
    { label: '待上架退货', value: num(k.wait), unit: '单', note: '到仓待质检' },
    { label: '退款质检中', value: num(k.qc), unit: '单', note: '良品/次品分级' },
    { label: '供应商 RMA', value: num(k.rma), unit: '单', note: '待供应商确认' },
    { label: '逆向件合计', value: num(k.total), unit: '件', note: '在途+在库' },
  ],
  title: '逆向物流',
  sub: '退货上架 / 退款质检 / 供应商 RMA，退款与财务对账联动',
  columns: [
    { title: '单号', render: (r) => <B>{str(r.reverse_no) || `-${str(r.id)}`}</B> },
    { title: '类型', key: 'rv_type' },
    { title: '关联', key: 'ref' },
    { title: '数量', render: (r) => num(r.qty) },
    { title: '状态', render: (r) => { const s = reverseState(r); return <StatusChip tone={s.tone}>{s.text}</StatusChip>; } },
    {
      title: '操作',
      render: (r, ctx) => {
        const a = reverseAction(r.status);
        const run = () => (a.kind === 'follow' ? void ctx.post('reverse/follow', { id: r.id }, '已跟进', '操作失败') : ctx.open(a.kind, r));
        return (<>
          <Act text={a.text} run={run} />
          <Act text="删除" run={() => void ctx.remove('reverse/delete', r.id, '删除逆向单', `确认删除 ${reverseNo(r)}？`)} />
        </>);
      },
    },
  ],
  empty: '暂无逆向单',
  note: '退货到仓先质检分级（良品上架 / 次品报废 / 供应商退），退款单据联动「售后 / 财务」。',
  dialogs: {
    qc: (r, ctx) => ({
      title: `退货质检 · ${reverseNo(r)}`,
      body: (<>
        <KV items={[['类型 / 关联', `${str(r.rv_type)} / ${str(r.ref)}`], ['数量', `${num(r.qty)} 件`], ['当前状态', reverseState(r).text]]} />
        <Hint>质检结论：良品上架（回写库存）、次品报废（计入损耗成本）、供应商退（生成 RMA 单）。</Hint>
      </>),
      buttons: QC_RESULTS.map((result) => ({ text: result, primary: result === '良品上架', run: () => ctx.post('reverse/qc', { id: r.id, result }, '质检完成', '操作失败') })),
    }),
    view: (r) => ({
      title: `逆向单详情 · ${reverseNo(r)}`,
      body: <KV items={[['单号', reverseNo(r)], ['类型', str(r.rv_type)], ['关联单 / 供应商', str(r.ref)], ['数量', num(r.qty)], ['状态', reverseState(r).text], ['登记日期', str(r.day)]]} />,
    }),
  },
});
