// The new stock count: the quantity rows of one warehouse with their system
// quantities, a counted quantity per row, and the rows shown are those sent.
import { useEffect, useMemo, useState } from 'react';
import { ErpApi, listOf, str, unwrap } from '../../../list/erp/api';
import { ErpDialog, ErpTable, Field, FieldRow, Hint } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { countLines, shownCountLines, type CountLine } from './stockMath';
import { failWith, useBusy } from '../../../list/erp/useLoad';

type Rec = Record<string, unknown>;

export function CountDialog({ onClose, onSaved }: { onClose(): void; onSaved(): void }) {
  const [rows, setRows] = useState<Rec[]>([]);
  const [whs, setWhs] = useState<string[]>(['主仓库']);
  const [wh, setWh] = useState('主仓库');
  const [by, setBy] = useState('');
  const [lines, setLines] = useState<CountLine[]>([]);
  const [search, setSearch] = useState('');
  const [onlyStocked, setOnlyStocked] = useState(false);
  const { busy, run } = useBusy();

  useEffect(() => {
    void ErpApi.get('stock/qty').then((r) => {
      const d = unwrap(r);
      const list = listOf(d);
      const names = Array.isArray(d.list_warehouses) && d.list_warehouses.length ? d.list_warehouses.map(str) : ['主仓库'];
      setRows(list);
      setWhs(names);
      setLines(countLines(list, '主仓库'));
    }, () => undefined);
  }, []);
  const pickWh = (w: string) => {
    setWh(w);
    setLines(countLines(rows, w));
  };
  const shown = useMemo(() => shownCountLines(lines, search, onlyStocked), [lines, search, onlyStocked]);
  const setReal = (key: string, v: string) => setLines((ls) => ls.map((l) => (l.unique_key === key ? { ...l, real_qty: Math.max(0, Number(v) || 0) } : l)));

  const submit = () => run(async () => {
    try {
      await ErpApi.post('stock/check_save', { by: by.trim(), wh: wh || '主仓库', items: shown });
      notice.ok('盘点单已提交，差异已回写库存与批次');
      onSaved();
    } catch (e) {
      failWith(e, '盘点提交失败');
    }
  });

  return (
    <ErpDialog open title="新建盘点单" width={680} onClose={onClose} okText="提交盘点" onOk={() => void submit()} busy={busy}>
      <FieldRow>
        <Field label="盘点仓库">
          <select value={wh} onChange={(e) => pickWh(e.target.value)}>{whs.map((w) => <option key={w} value={w}>{w}</option>)}</select>
        </Field>
        <Field label="盘点人"><input value={by} placeholder="盘点人姓名" onChange={(e) => setBy(e.target.value)} /></Field>
      </FieldRow>
      <Hint>按仓库生成盘点清单：系统数量已带出，填写实盘数量后提交，差异自动生成盘盈 / 盘亏流水并回写库存。SKU 较多时可用下方搜索与「仅看有系统库存」快速定位。</Hint>
      <div className="erp-toolbar">
        <input className="erp-inp erp-inp-wide" aria-label="搜索 SKU" value={search} placeholder="搜索商品名称 / 规格 / SKU 编码 / 条码" onChange={(e) => setSearch(e.target.value)} />
        <label><input type="checkbox" checked={onlyStocked} onChange={(e) => setOnlyStocked(e.target.checked)} /> 仅看有系统库存</label>
        <span className="erp-card-sub">{`${shown.length} / ${lines.length} 个 SKU`}</span>
      </div>
      <ErpTable minWidth={600} rows={shown} rowKey={(l) => l.unique_key} empty="没有符合条件的 SKU" columns={[
        { title: '商品', render: (l) => l.name },
        { title: '规格', render: (l) => l.spec || '—' },
        { title: '编码', render: (l) => l.code || l.unique_key },
        { title: '系统数量', render: (l) => l.sys_qty },
        { title: '实盘数量', render: (l) => <input className="erp-inp" type="number" min={0} aria-label={`实盘 ${l.name}`} value={l.real_qty} onChange={(e) => setReal(l.unique_key, e.target.value)} /> },
      ]} />
    </ErpDialog>
  );
}
