// The movement log (module `log`) with new transfers and the transfer records.
import '../../../assets/assets.css';
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { defineErpList, type Rec } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { fmtCount, fmtTime } from '../../../list/erp/format';
import { ErpDialog, ErpTable, Field, FieldRow, Hint, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { movementTone } from './stockMath';
import { failWith, useBusy, useLoad } from '../../../list/erp/useLoad';

const TYPES = ['采购入库', '销售出库', '退货入库', '盘盈', '盘亏', '移位', '期初入库', '其他入库', '其他出库'];

// The transfer's choices: the warehouses seen in all movements and the quantity rows.
function useTransferChoices() {
  const [whs, setWhs] = useState<string[]>(['主仓库']);
  const [skus, setSkus] = useState<Rec[]>([]);
  useEffect(() => {
    // The quantity reply's warehouses join them: a warehouse without movements yet can still receive a transfer.
    void Promise.all([ErpApi.get('stock/log').catch(() => ({})), ErpApi.get('stock/qty').catch(() => ({}))]).then(([log, qty]) => {
      const q = unwrap(qty);
      const names = [...new Set([...listOf(log).map((m) => str(m.wh) || '主仓库'), ...(Array.isArray(q.warehouses) ? q.warehouses.map(str) : [])])];
      if (names.length) setWhs(names);
      setSkus(listOf(q));
    });
  }, []);
  return { whs, skus };
}

function TransferDialog({ onClose, onSaved }: { onClose(): void; onSaved(): void }) {
  const { whs, skus } = useTransferChoices();
  const [fromPick, setFrom] = useState('');
  const [toPick, setTo] = useState('');
  const [keyPick, setKey] = useState<string | null>(null);
  // Until picked, the first warehouse gives, the second receives and the first SKU moves.
  const from = fromPick || whs[0];
  const to = toPick || (whs[1] ?? whs[0]);
  const key = keyPick ?? str(skus[0]?.unique_key);
  const [qty, setQty] = useState('1');
  const { busy, run } = useBusy();
  const save = () => run(async () => {
    if (!key) return notice.warn('请选择商品 / SKU');
    try {
      await ErpApi.post('stock/transfer', { from_wh: from, to_wh: to, unique_key: key, qty: Math.max(1, Math.floor(Number(qty)) || 1) });
      notice.ok('调拨完成');
      onSaved();
    } catch (e) {
      failWith(e, '调拨失败');
    }
  });
  return (
    <ErpDialog open title="新建调拨单" onClose={onClose} okText="确认调拨" onOk={() => void save()} busy={busy}>
      <FieldRow>
        <Field label="调出仓库"><select value={from} onChange={(e) => setFrom(e.target.value)}>{whs.map((w) => <option key={w}>{w}</option>)}</select></Field>
        <Field label="调入仓库"><select value={to} onChange={(e) => setTo(e.target.value)}>{whs.map((w) => <option key={w}>{w}</option>)}</select></Field>
      </FieldRow>
      <FieldRow>
        <Field label="商品 / SKU">
          <select value={key} onChange={(e) => setKey(e.target.value)}>
            <option value="">请选择商品</option>
            {skus.map((s) => <option key={str(s.unique_key)} value={str(s.unique_key)}>{`${str(s.name)} ${str(s.spec)}`.trim()}</option>)}
          </select>
        </Field>
        <Field label="调拨数量"><input type="number" min={1} value={qty} onChange={(e) => setQty(e.target.value)} /></Field>
      </FieldRow>
      <Hint>调拨按仓库联动库存：调出仓扣减、调入仓增加，并各记一笔流水（调拨出库 / 调拨入库）。</Hint>
    </ErpDialog>
  );
}

function TransferRecords({ onClose }: { onClose(): void }) {
  const { data } = useLoad('stock/transfer', undefined, '调拨记录加载失败');
  return (
    <ErpDialog open title="调拨记录" width={720} onClose={onClose} footer={null}>
      <ErpTable minWidth={640} rows={listOf(data)} rowKey={(t) => str(t.id)} empty="暂无调拨记录" columns={[
        { title: '单号', render: (t) => str(t.no) },
        { title: '调拨', render: (t) => `${str(t.from_wh)} → ${str(t.to_wh)}` },
        { title: '商品', render: (t) => str(t.product_name) },
        { title: '数量', render: (t) => fmtCount(t.qty) },
        { title: '状态', render: (t) => <StatusChip tone="ok">{str(t.status) || '已调拨'}</StatusChip> },
        { title: '日期', render: (t) => str(t.day) },
      ]} />
    </ErpDialog>
  );
}

export const logPage = defineErpList({
  key: 'log',
  list: 'stock/log',
  filters: [
    { key: 'keyword', search: '搜索单号 / 商品 / 操作人', live: true },
    { key: 'type', label: '类型', options: [{ value: '', label: '全部类型' }, ...TYPES.map((t) => ({ value: t, label: t }))] },
  ],
  loadFailure: '流水列表加载失败',
  fixedFailure: true,
  csv: {
    file: '出入库流水.csv',
    header: ['时间', '单号', '类型', '商品', '数量', '仓库', '操作人'],
    cells: (m) => [fmtTime(m.time), str(m.no), str(m.type), str(m.name), num(m.qty), str(m.wh), str(m.by)],
  },
  stats: (kpi) => [
    { label: '流水总数', value: fmtCount(kpi.total), unit: '笔', note: '全部留痕可追溯' },
    { label: '入库', value: fmtCount(kpi.in), unit: '笔', note: '采购 / 退货 / 其他入库' },
    { label: '出库', value: fmtCount(kpi.out), unit: '笔', note: '销售 / 退货 / 其他出库' },
    { label: '盘点差异', value: fmtCount(kpi.adj), unit: '笔', note: '盘盈 / 盘亏' },
  ],
  title: '出入库流水',
  sub: '采购入库 / 销售出库 / 退货 / 盘点 / 调拨，全部留痕可追溯',
  links: [
    { text: '+ 新建调拨单', run: (ctx) => ctx.open('transfer', {}) },
    { text: '调拨记录', run: (ctx) => ctx.open('records', {}) },
  ],
  columns: [
    { title: '时间', render: (m) => fmtTime(m.time) },
    { title: '单号', render: (m) => str(m.no) || '—' },
    { title: '类型', render: (m) => <StatusChip tone={movementTone(str(m.type))}>{str(m.type)}</StatusChip> },
    { title: '商品', render: (m) => <div><div>{str(m.name)}</div>{str(m.memo) && <div className="erp-card-sub">{str(m.memo)}</div>}</div> },
    { title: '数量', render: (m) => <span className="hv-num" style={{ color: num(m.qty) > 0 ? '#12934a' : '#e5484d' }}>{num(m.qty) > 0 ? `+${fmtCount(m.qty)}` : fmtCount(m.qty)}</span> },
    { title: '仓库', render: (m) => str(m.wh) },
    { title: '操作人', render: (m) => str(m.by) },
  ],
  empty: '暂无该类型的流水',
  foot: (reply) => str(reply.foot) || '共 0 条流水 · 采购入库 0 笔 · 盘点差异 0 笔',
  panels: {
    transfer: (_, ctx) => <TransferDialog onClose={ctx.close} onSaved={() => { ctx.close(); ctx.reload(); }} />,
    records: (_, ctx) => <TransferRecords onClose={ctx.close} />,
  },
});

export const LogPage = () => <ErpListPage def={logPage} />;
