// Stock by warehouse (module `qty`): one column per warehouse, a click on a
// quantity opens the adjustment on that warehouse; the difference is booked by
// the server as a movement.
import '../../../assets/assets.css';
import { useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { downloadCsv, fmtCount, fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, SearchField, StatGrid, StatusChip, type Column } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { adjustTarget, fresh, qtyIn } from './stockMath';
import { failWith, useBusy, useLoad } from '../../../list/erp/useLoad';

type Rec = Record<string, unknown>;
const REASONS = ['盘盈盘亏调整', '报损', '领用出库', '赠品入库', '退货补录', '其他'];

function AdjustDialog({ row, wh: startWh, whs, onClose, onSaved }: { row: Rec; wh: string; whs: string[]; onClose(): void; onSaved(): void }) {
  const [wh, setWh] = useState(startWh);
  const [current, setCurrent] = useState(qtyIn(row, startWh));
  const [target, setTarget] = useState(String(qtyIn(row, startWh)));
  const [reason, setReason] = useState(REASONS[0]);
  const [memo, setMemo] = useState('');
  const { busy, run } = useBusy();
  const pickWh = (w: string) => {
    setWh(w);
    setCurrent(qtyIn(row, w));
    setTarget(String(qtyIn(row, w)));
  };
  const diff = Math.max(0, Math.floor(Number(target) || 0)) - current;
  const save = () => run(async () => {
    const t = adjustTarget(current, target);
    if ('warn' in t) return notice.warn(t.warn);
    try {
      // The target is absolute: refuse when the quantity moved since it was shown.
      const now = fresh(listOf(await ErpApi.get('stock/qty', { keyword: '', wh: '' })), row.unique_key);
      if (!now || qtyIn(now, wh) !== current) {
        notice.warn(`${wh}库存已变动（当前 ${now ? qtyIn(now, wh) : 0}），请刷新后重新调整`);
        onSaved();
        return;
      }
      await ErpApi.post('stock/qty_adjust', { unique_key: row.unique_key, wh, next_qty: t.target, reason, memo: memo.trim() });
      notice.ok(`已调整 ${wh}：${current} → ${t.target}`);
      onSaved();
    } catch (e) {
      failWith(e, '调整失败', true);
    }
  });
  return (
    <ErpDialog open title={`库存调整 · ${str(row.name)} ${str(row.spec)}`.trim()} onClose={onClose} okText="确认调整" onOk={() => void save()} busy={busy}>
      <div className="erp-section-title">调整目标</div>
      <FieldRow cols={2}>
        <Field label="仓库"><select value={wh} onChange={(e) => pickWh(e.target.value)}>{whs.map((w) => <option key={w}>{w}</option>)}</select></Field>
        <Field label="当前数量"><input readOnly value={current} /></Field>
        <Field label="调整后数量"><input type="number" min={0} step={1} value={target} onChange={(e) => setTarget(e.target.value)} /></Field>
        <Field label="差异"><span className="hv-num">{diff > 0 ? `+${diff}` : diff}</span></Field>
      </FieldRow>
      <div className="erp-section-title">调整原因 <span className="erp-hint">写入流水备注，便于追溯</span></div>
      <FieldRow cols={2}>
        <Field label="原因"><select value={reason} onChange={(e) => setReason(e.target.value)}>{REASONS.map((r) => <option key={r}>{r}</option>)}</select></Field>
        <Field label="备注"><input value={memo} placeholder="选填，如 盘点差异复核" onChange={(e) => setMemo(e.target.value)} /></Field>
      </FieldRow>
      <Hint>差额自动生成流水：增加记「其他入库」、减少记「其他出库」，并同步批次数量；不会调成负数。</Hint>
    </ErpDialog>
  );
}

export function QtyPage() {
  const [keyword, setKeyword] = useState('');
  const [wh, setWh] = useState('');
  const { data, reload } = useLoad('stock/qty', { keyword, wh }, '库存明细加载失败');
  const [adjusting, setAdjusting] = useState<{ row: Rec; wh: string } | null>(null);
  const rows = listOf(data);
  const kpi = (data.kpi ?? {}) as Rec;
  const whs = Array.isArray(data.warehouses) ? data.warehouses.map(str) : [];
  const cols = Array.isArray(data.list_warehouses) ? data.list_warehouses.map(str) : [];
  const whOf = (r: Rec) => str(r.warehouse) || cols[0] || '主仓库';

  const columns: Column<Rec>[] = [
    { title: '商品 / SKU', render: (r) => <div><div>{str(r.name)}</div><div className="erp-card-sub">{`${str(r.spec)} ${str(r.code) || str(r.unique_key)}`.trim()}</div></div> },
    ...cols.map((w): Column<Rec> => ({
      title: w, render: (r) => {
        const q = qtyIn(r, w);
        return <button type="button" className="erp-link hv-num" title={`点击调整 ${w}库存`} style={q === 0 ? { color: '#bbb' } : undefined} onClick={() => setAdjusting({ row: r, wh: w })}>{fmtCount(q)}</button>;
      },
    })),
    { title: '合计', render: (r) => fmtCount(r.total) },
    { title: '安全库存', render: (r) => fmtCount(r.safe) },
    { title: '状态', render: (r) => <StatusChip tone={str(r.status_cls) === 'ok' ? 'ok' : str(r.status_cls) === 'danger' ? 'danger' : 'warn'}>{str(r.status)}</StatusChip> },
    { title: '操作', render: (r) => <button type="button" className="erp-link" onClick={() => setAdjusting({ row: r, wh: whOf(r) })}>调整</button> },
  ];
  const exportAll = () => downloadCsv('库存明细.csv', ['商品', '规格', 'SKU码', ...cols, '合计', '安全库存'],
    rows.map((r) => [str(r.name), str(r.spec), str(r.code) || str(r.unique_key), ...cols.map((w) => qtyIn(r, w)), num(r.total), num(r.safe)]));

  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索商品 / SKU / 货号" onChange={setKeyword} />
        <select className="erp-inp" aria-label="仓库" value={wh} onChange={(e) => setWh(e.target.value)}>
          <option value="">全部仓库</option>
          {whs.map((w) => <option key={w} value={w}>{w}</option>)}
        </select>
        <button type="button" className="erp-btn" onClick={exportAll}>导出</button>
      </div>
      <StatGrid stats={[
        { label: 'SKU 数', value: fmtCount(kpi.sku_n), note: '含多规格' },
        { label: '库存总量', value: fmtCount(kpi.total), note: str(kpi.scope) || '所选仓库合计' },
        { label: '低于安全线', value: fmtCount(kpi.warn), note: '含缺货' },
        { label: '库存货值', value: fmtMoney(kpi.val), note: '按当前成本算法' },
      ]} />
      <Card title="库存明细" sub="按 SKU 查看各仓数量，点任意仓的数字即可直接调整" actions={<span className="erp-card-sub">点各仓数字即可调整 · 差额自动记流水</span>}>
        <ErpTable minWidth={760 + 100 * cols.length} rows={rows} rowKey={(r) => str(r.unique_key)} columns={columns} empty="没有匹配的商品" />
        <div className="erp-card-sub">{str(data.foot) || '共 0 个 SKU · 点击任意仓的数量可直接调整，差额自动生成流水'}</div>
      </Card>
      {adjusting && (
        <AdjustDialog row={adjusting.row} wh={adjusting.wh} whs={whs.length ? whs : ['主仓库']} onClose={() => setAdjusting(null)} onSaved={() => { setAdjusting(null); void reload(); }} />
      )}
    </div>
  );
}
