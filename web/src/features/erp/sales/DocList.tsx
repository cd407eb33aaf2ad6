// The sales document list: five sources read at once (each capped), merged
// into one row shape, filtered by type, state and the toolbar, paged on the
// page, with row actions, bulk status changes and the export.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv, fmtMoney, fmtTime, fromCents, toCents } from '../../../list/erp/format';
import { Card, ErpTable, Note, PagerFooter, SearchField, SelectionBar, StatGrid, StatusChip, type Column, type Stat } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith } from '../../../list/erp/useLoad';
import { CheckoutDialog } from './CheckoutDialog';
import {
  applyFilters, bulkIds, choicesOf, mergeSources, NO_FILTERS, ofType, PAGE_SIZE, shortProduct, SOURCE_CAP, stateChips,
  type DocFilters, type DocRow, type DocType, type Source,
} from './docs';
import { IntentDialog, syncDrafts } from './Intents';

type Rec = Record<string, unknown>;

export const TYPE_HEAD: Record<DocType, [string, string]> = {
  all: ['全部单据', '平台订单 / 私域小店 / ERP 自建单 / 零售收银 / AI 意向统一在此处理'],
  sale: ['销售订单', '平台订单 / 私域小店 / 手工建单统一在此处理 · 审核 → 拣货 → 发货 → 退款全流程'],
  ai: ['AI 开单', 'Vision / 消息开单草稿同步为 ERP 意向，本地商品召回后确认转 ERP 自有正式订单'],
  retail: ['零售单', '收银台当场结清的单据 · 已扣减 ERP 库存流水，不写原业务订单'],
  after: ['售后单', '退款 / 退货单 · 与财务「售后管理」共用 ERP 自有售后表'],
};
const SOURCE_NAME: Record<Source, string> = { mirror: '店铺订单', erp: 'ERP 自有单', retail: '零售单', ai: 'AI 意向', aftersale: '售后单' };
const PAYS = ['微信', '支付宝', '现金', '银行卡', '在线支付', '账期'];
const TIMES = ['今日', '近 7 天', '近 30 天', '近 90 天'];
const BULK = { pick: '拣货', ship: '发货', cancel: '取消' } as const;

interface Loaded { rows: DocRow[]; capped: Source[] }

async function loadSources(): Promise<Loaded> {
  const read = (path: string, params: Rec) => ErpApi.get(path, params).then((r) => listOf(r), () => [] as Rec[]);
  const paged = { page: 1, limit: SOURCE_CAP };
  const [mirror, erp, retail, ai, aftersale] = await Promise.all([
    read('sales/list', paged), read('order/erpList', paged), read('retail/list', paged), read('ai_intent/list', paged),
    read('extra/list', { module: 'after', limit: 100 }),
  ]);
  const lists = { mirror, erp, retail, ai, aftersale };
  const capped = (Object.keys(lists) as Source[]).filter((k) => lists[k].length >= (k === 'aftersale' ? 100 : SOURCE_CAP));
  return { rows: mergeSources(lists), capped };
}

const stateTone = (s: string) => (s === '已完成' ? 'ok' : s === '已取消' || s === '已退款' ? 'danger' : 'info');
const todayOf = (rows: readonly DocRow[], now: number) => {
  const d = new Date(now * 1000);
  return rows.filter((r) => { const x = new Date(r.time * 1000); return r.time && x.toDateString() === d.toDateString(); });
};

export function DocList({ type, setType }: { type: DocType; setType(t: DocType): void }) {
  const [loaded, setLoaded] = useState<Loaded>({ rows: [], capped: [] });
  const [loading, setLoading] = useState(false);
  const [changes, setChanges] = useState(0);
  const [f, setF] = useState<DocFilters>(NO_FILTERS);
  const [page, setPage] = useState(1);
  const [selected, setSelected] = useState<Set<string>>(new Set());
  const [checkout, setCheckout] = useState(false);
  const [intent, setIntent] = useState(false);
  const [syncing, setSyncing] = useState(false);
  const [busy, setBusy] = useState<string | null>(null);

  const reload = useCallback(() => setChanges((c) => c + 1), []);
  useEffect(() => {
    let live = true;
    setLoading(true);
    void loadSources().then((l) => { if (live) { setLoaded(l); setLoading(false); } });
    return () => { live = false; };
  }, [changes]);
  // A new type starts on "全部", page 1 and no selection; search and selects stay.
  useEffect(() => {
    setF((x) => ({ ...x, state: '全部' }));
    setPage(1);
    setSelected(new Set());
  }, [type]);

  const now = Math.floor(Date.now() / 1000);
  const typed = useMemo(() => ofType(loaded.rows, type), [loaded.rows, type]);
  const shown = useMemo(() => applyFilters(typed, f, now), [typed, f, now]);
  const pages = Math.max(1, Math.ceil(shown.length / PAGE_SIZE));
  const pageRows = shown.slice((page - 1) * PAGE_SIZE, page * PAGE_SIZE);
  const chips = stateChips(type);
  const set = (patch: Partial<DocFilters>) => { setF((x) => ({ ...x, ...patch })); setPage(1); };
  const setState = (state: string) => { set({ state }); setSelected(new Set()); };
  const offered = (s: string) => chips.includes(s) ? () => setState(s) : undefined;

  const count = (s: string) => typed.filter((r) => r.state === s).length;
  const today = todayOf(typed, now);
  const todayCents = today.reduce((t, r) => t + toCents(r.amount), 0);
  const todayStat: Stat = { label: '今日销售额', value: fmtMoney(fromCents(todayCents)), note: `今日 ${today.length} 单 · 客单价 ${fmtMoney(today.length ? fromCents(Math.round(todayCents / today.length)) : 0)}` };
  const refunded = typed.filter((r) => r.state === '已退款');
  const refundedMoney = fmtMoney(fromCents(refunded.reduce((t, r) => t + toCents(r.amount), 0)));
  const stats: Stat[] = type === 'retail' ? [
    { label: '零售单', value: typed.length, note: '收银台自有单据' },
    { label: '已完成', value: count('已完成'), note: '已结清单据', onClick: offered('已完成') },
    { label: '退款单', value: refunded.length, note: '已退款单据', onClick: offered('已退款') },
    { label: '退款额', value: refundedMoney, note: '按订单实付口径' },
    todayStat,
  ] : type === 'after' ? [
    { label: '退款单', value: refunded.length, onClick: offered('已退款') },
    { label: '退款额', value: refundedMoney },
    { label: '已完成', value: count('已完成'), note: '已结清单据' },
    { label: '已取消', value: count('已取消'), note: '已作废单据' },
    todayStat,
  ] : [
    { label: '待处理', value: count('待处理'), note: '未付款 / 未确认', onClick: offered(type === 'ai' ? '待确认' : '待处理') },
    { label: '待拣货', value: count('待拣货'), note: '需仓库配货', onClick: offered('待拣货') },
    { label: '待发货', value: count('待发货'), note: '已拣货待出库', onClick: offered('待发货') },
    { label: '已完成', value: count('已完成'), note: '含已评价订单', onClick: offered('已完成') },
    todayStat,
  ];

  const run = async (key: string, act: () => Promise<void>) => {
    if (busy) return;
    setBusy(key);
    try { await act(); } finally { setBusy(null); }
  };
  const bulk = (act: keyof typeof BULK) => run(`bulk-${act}`, async () => {
    if (selected.size === 0) return notice.warn('请先勾选单据');
    const ids = bulkIds(loaded.rows, selected);
    if (ids.length === 0) return notice.warn('仅 ERP 自有单支持状态流转，店面镜像单 / 售后单为只读');
    try {
      const r = unwrap(await ErpApi.post('order/status', { act, ids }));
      const skip = Array.isArray(r.skip) ? r.skip.length : 0;
      notice.ok(`批量${BULK[act]}成功 ${num(r.ok)} 单${skip ? `，跳过 ${skip} 单` : ''}`);
      setSelected(new Set());
      reload();
    } catch (e) {
      failWith(e, `批量${BULK[act]}失败`);
    }
  });
  const refund = (r: DocRow) => run(r.key, async () => {
    try {
      const got = unwrap(await ErpApi.post('retail/refund', { id: r.raw.id, reason: `零售单 ${r.no} 退款` }));
      notice.ok(`已退款 ${fmtMoney(got.amount)}，库存回补 ${num(got.stock_logs)} 条`);
      reload();
    } catch (e) {
      failWith(e, '退款失败');
    }
  });
  const confirmIntent = (r: DocRow) => run(r.key, async () => {
    try {
      const got = unwrap(await ErpApi.post('ai_intent/confirm', { id: r.raw.id, items: [] }));
      notice.ok(`意向已转正式订单 ${str(got.order_no)}`);
      reload();
    } catch (e) {
      failWith(e, '转单失败');
    }
  });
  const cancelIntent = (r: DocRow) => run(r.key, async () => {
    try {
      await ErpApi.post('ai_intent/cancel', { id: r.raw.id });
      notice.ok('意向已作废');
      reload();
    } catch (e) {
      failWith(e, '作废失败');
    }
  });
  const sync = async () => {
    setSyncing(true);
    try {
      if (await syncDrafts()) reload();
    } finally {
      setSyncing(false);
    }
  };
  const exportRows = (rows: readonly DocRow[]) => downloadCsv('订单中心.csv', ['订单号', '店铺', '商品', '数量', '金额', '支付', '状态', '时间'],
    rows.map((r) => [r.no, r.store, r.product, r.qty, r.amount, r.pay, r.state, r.time ? fmtTime(r.time) : '—']));
  const reset = () => {
    setF(NO_FILTERS);
    setType('all');
    setSelected(new Set());
    setPage(1);
    notice.ok('已重置筛选条件');
  };
  const detail = (r: DocRow) => notice.ok(`${r.no}：${r.product}×${r.qty} · ${fmtMoney(r.amount)}`);

  const allOnPage = pageRows.length > 0 && pageRows.every((r) => selected.has(r.key));
  const togglePage = () => setSelected((s) => {
    const n = new Set(s);
    for (const r of pageRows) if (allOnPage) n.delete(r.key); else n.add(r.key);
    return n;
  });
  const toggle = (key: string) => setSelected((s) => { const n = new Set(s); if (n.has(key)) n.delete(key); else n.add(key); return n; });

  const actions = (r: DocRow) => {
    if (r.source === 'ai') {
      if (num(r.raw.status) === 0) return (
        <span>
          <button type="button" className="erp-link" disabled={busy !== null} onClick={() => void confirmIntent(r)}>转正式单</button>
          <button type="button" className="erp-link" disabled={busy !== null} onClick={() => void cancelIntent(r)}>作废</button>
        </span>
      );
      return <span className="erp-card-sub">{str(r.raw.order_no) || '已处理'}</span>;
    }
    if (r.source === 'retail') return (
      <span>
        <button type="button" className="erp-link" onClick={() => detail(r)}>明细</button>
        {r.state === '已退款' ? <span className="erp-card-sub">已退款</span> : <button type="button" className="erp-link" disabled={busy !== null} onClick={() => void refund(r)}>退款</button>}
      </span>
    );
    return <button type="button" className="erp-link" onClick={() => detail(r)}>明细</button>;
  };
  const columns: Column<DocRow>[] = [
    { title: <input type="checkbox" aria-label="全选本页" checked={allOnPage} onChange={togglePage} />, width: 36, render: (r) => <input type="checkbox" aria-label={`选择 ${r.no}`} checked={selected.has(r.key)} onChange={() => toggle(r.key)} /> },
    { title: '订单号', render: (r) => r.no },
    { title: '店铺', render: (r) => r.store },
    { title: '商品', render: (r) => <span title={r.product.length > 18 ? r.product : undefined}>{shortProduct(r.product)}</span> },
    { title: '数量', render: (r) => r.qty },
    { title: '金额', render: (r) => fmtMoney(r.amount) },
    { title: '支付', render: (r) => r.pay },
    { title: '仓库', render: (r) => r.warehouse || '—' },
    { title: '状态', render: (r) => <StatusChip tone={stateTone(r.state)}>{r.state}</StatusChip> },
    { title: '时间', render: (r) => fmtTime(r.time) },
    { title: '操作', render: actions },
  ];
  const selectOf = (label: string, value: string, options: string[], key: keyof DocFilters) => (
    <select className="erp-inp" aria-label={label} value={value} onChange={(e) => set({ [key]: e.target.value })}>
      <option value="">{label}</option>
      {options.map((o) => <option key={o} value={o}>{o}</option>)}
    </select>
  );
  const [title, sub] = TYPE_HEAD[type];
  return (
    <div>
      <div className="erp-tabs" role="tablist" aria-label="订单状态">
        {chips.map((c) => <button type="button" key={c} className={f.state === c ? 'on' : ''} onClick={() => setState(c)}>{c}</button>)}
      </div>
      <div className="erp-toolbar">
        <SearchField value={f.search} placeholder="订单号 / 店铺 / 商品 / 收货人 / 运单号" onChange={(v) => set({ search: v })} />
        {selectOf('全部店铺', f.store, choicesOf(typed, (r) => r.store), 'store')}
        {selectOf('全部仓库', f.warehouse, choicesOf(typed, (r) => r.warehouse), 'warehouse')}
        {selectOf('全部渠道', f.channel, choicesOf(typed, (r) => str(r.raw.channel)), 'channel')}
        {selectOf('全部支付', f.pay, PAYS, 'pay')}
        {selectOf('全部时间', f.time, TIMES, 'time')}
        <button type="button" className="erp-btn" onClick={() => exportRows(shown)}>导出</button>
        {type === 'ai' && (
          <>
            <button type="button" className="erp-btn" onClick={() => setIntent(true)}>+ 录入意向</button>
            <button type="button" className="erp-btn" disabled={syncing} onClick={() => void sync()}>{syncing ? '同步中…' : '同步 Vision 草稿'}</button>
          </>
        )}
        {type !== 'ai' && type !== 'after' && <button type="button" className="erp-btn erp-primary" onClick={() => setCheckout(true)}>+ 收银开单</button>}
        {loading && <span className="erp-card-sub">加载中…</span>}
      </div>
      <StatGrid stats={stats} columns={5} />
      <Card title={title} sub={sub} actions={<button type="button" className="erp-link" onClick={reset}>重置筛选</button>}>
        {loaded.capped.length > 0 && (
          <Note>{`${loaded.capped.map((s) => SOURCE_NAME[s]).join('、')}只读取了最近 ${loaded.capped.includes('aftersale') && loaded.capped.length === 1 ? 100 : SOURCE_CAP} 条，更早的单据未列出`}</Note>
        )}
        <SelectionBar count={selected.size} unit="单">
          {type !== 'retail' && type !== 'after' && (Object.keys(BULK) as Array<keyof typeof BULK>).map((a) => (
            <button type="button" key={a} className="erp-btn" disabled={busy !== null} onClick={() => void bulk(a)}>{`批量${BULK[a]}`}</button>
          ))}
          <button type="button" className="erp-btn" onClick={() => exportRows(loaded.rows.filter((r) => selected.has(r.key)))}>导出所选</button>
          <span className="erp-sep">|</span>
          <button type="button" className="erp-link" onClick={() => setSelected(new Set())}>清空选择</button>
        </SelectionBar>
        {type === 'ai' && typed.length === 0 && <Note>暂无 AI 开单意向。可粘贴客户消息解析，或同步 Vision / 消息开单草稿。</Note>}
        <ErpTable rows={pageRows} rowKey={(r) => r.key} columns={columns} minWidth={1100} />
        <PagerFooter total={shown.length} page={page} pages={pages} onPage={setPage} />
      </Card>
      {checkout && <CheckoutDialog onClose={() => setCheckout(false)} onDone={() => { setCheckout(false); reload(); }} />}
      {intent && <IntentDialog onClose={() => setIntent(false)} onDone={() => { setIntent(false); reload(); }} />}
    </div>
  );
}
