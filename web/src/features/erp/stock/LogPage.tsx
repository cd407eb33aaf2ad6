// The movement log (module `log`) with new transfers and the transfer records.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv, fmtTime } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { movementTone } from './stockMath';
import { failWith, useBusy, useLoad } from './useLoad';

type Rec = Record<string, unknown>;
const TYPES = ['采购入库', '销售出库', '退货入库', '盘盈', '盘亏', '移位', '期初入库', '其他入库', '其他出库'];
const fmtNum = (v: unknown) => num(v).toLocaleString('zh-CN');

function TransferDialog({ whs, skus, onClose, onSaved }: { whs: string[]; skus: Rec[]; onClose(): void; onSaved(): void }) {
  const [from, setFrom] = useState(whs[0] ?? '主仓库');
  const [to, setTo] = useState(whs[1] ?? whs[0] ?? '主仓库');
  const [key, setKey] = useState(str(skus[0]?.unique_key));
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
        { title: '数量', render: (t) => fmtNum(t.qty) },
        { title: '状态', render: (t) => <StatusChip tone="ok">{str(t.status) || '已调拨'}</StatusChip> },
        { title: '日期', render: (t) => str(t.day) },
      ]} />
    </ErpDialog>
  );
}

export function LogPage() {
  const [keyword, setKeyword] = useState('');
  const [type, setType] = useState('');
  const { data, reload } = useLoad('stock/log', { keyword, type }, '流水列表加载失败');
  const [whs, setWhs] = useState<string[]>(['主仓库']);
  const [skus, setSkus] = useState<Rec[]>([]);
  const [dialog, setDialog] = useState<'transfer' | 'records' | null>(null);
  // The transfer's choices: the warehouses seen in all movements and the quantity rows.
  useEffect(() => {
    // The quantity reply's warehouses join them: a warehouse without movements yet can still receive a transfer.
    void Promise.all([ErpApi.get('stock/log').catch(() => ({})), ErpApi.get('stock/qty').catch(() => ({}))]).then(([log, qty]) => {
      const q = unwrap(qty);
      const names = [...new Set([...listOf(log).map((m) => str(m.wh) || '主仓库'), ...(Array.isArray(q.warehouses) ? q.warehouses.map(str) : [])])];
      if (names.length) setWhs(names);
      setSkus(listOf(q));
    });
  }, []);
  const rows = listOf(data);
  const kpi = (data.kpi ?? {}) as Rec;
  const exportAll = () => downloadCsv('出入库流水.csv', ['时间', '单号', '类型', '商品', '数量', '仓库', '操作人'],
    rows.map((m) => [fmtTime(m.time), str(m.no), str(m.type), str(m.name), num(m.qty), str(m.wh), str(m.by)]));
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索单号 / 商品 / 操作人" onChange={setKeyword} />
        <select className="erp-inp" aria-label="类型" value={type} onChange={(e) => setType(e.target.value)}>
          <option value="">全部类型</option>
          {TYPES.map((t) => <option key={t}>{t}</option>)}
        </select>
        <button type="button" className="erp-btn" onClick={exportAll}>导出</button>
      </div>
      <StatGrid stats={[
        { label: '流水总数', value: fmtNum(kpi.total), unit: '笔', note: '全部留痕可追溯' },
        { label: '入库', value: fmtNum(kpi.in), unit: '笔', note: '采购 / 退货 / 其他入库' },
        { label: '出库', value: fmtNum(kpi.out), unit: '笔', note: '销售 / 退货 / 其他出库' },
        { label: '盘点差异', value: fmtNum(kpi.adj), unit: '笔', note: '盘盈 / 盘亏' },
      ]} />
      <Card title="出入库流水" sub="采购入库 / 销售出库 / 退货 / 盘点 / 调拨，全部留痕可追溯" actions={(
        <>
          <button type="button" className="erp-link" onClick={() => setDialog('transfer')}>+ 新建调拨单</button>
          <button type="button" className="erp-link" onClick={() => setDialog('records')}>调拨记录</button>
        </>
      )}>
        <ErpTable rows={rows} rowKey={(m) => str(m.id)} empty="暂无该类型的流水" columns={[
          { title: '时间', render: (m) => fmtTime(m.time) },
          { title: '单号', render: (m) => str(m.no) || '—' },
          { title: '类型', render: (m) => <StatusChip tone={movementTone(str(m.type))}>{str(m.type)}</StatusChip> },
          { title: '商品', render: (m) => <div><div>{str(m.name)}</div>{str(m.memo) && <div className="erp-card-sub">{str(m.memo)}</div>}</div> },
          { title: '数量', render: (m) => <span className="hv-num" style={{ color: num(m.qty) > 0 ? '#12934a' : '#e5484d' }}>{num(m.qty) > 0 ? `+${fmtNum(m.qty)}` : fmtNum(m.qty)}</span> },
          { title: '仓库', render: (m) => str(m.wh) },
          { title: '操作人', render: (m) => str(m.by) },
        ]} />
        <div className="erp-card-sub">{str(data.foot) || '共 0 条流水 · 采购入库 0 笔 · 盘点差异 0 笔'}</div>
      </Card>
      {dialog === 'transfer' && <TransferDialog whs={whs} skus={skus} onClose={() => setDialog(null)} onSaved={() => { setDialog(null); void reload(); }} />}
      {dialog === 'records' && <TransferRecords onClose={() => setDialog(null)} />}
    </div>
  );
}
