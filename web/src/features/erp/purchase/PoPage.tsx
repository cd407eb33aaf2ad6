// Purchase orders (module `po`): the list by state, the create dialog with its
// lines, review, receipt into stock, delete, and the view (also the print).
import '../../../assets/assets.css';
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { DocLines } from '../../../list/erp/DocLines';
import { downloadCsv, fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, KV, SearchField, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { ArchivePicker } from '../../../list/erp/Pickers';
import { loadSettings } from '../../../list/erp/settings';
import { failWith, useBusy } from '../../../list/erp/useLoad';
import { ACTION_TEXT, blankLine, linesTotal, poBody, poState, type PoLine } from './po';

type Rec = Record<string, unknown>;

const dateTime = (sec: unknown) => (num(sec) > 0 ? new Date(num(sec) * 1000).toLocaleString('zh-CN') : '—');
const okText = (r: unknown, fallback: string) => str(unwrap(r).message) || fallback;

function CreateDialog({ suppliers, stock, warehouses, onClose, onSaved }: { suppliers: Rec[]; stock: Rec[]; warehouses: string[]; onClose(): void; onSaved(): void }) {
  const [supplier, setSupplier] = useState(str(suppliers[0]?.name));
  const [wh, setWh] = useState(warehouses[0] ?? '');
  const [eta, setEta] = useState('');
  const [remark, setRemark] = useState('');
  const [lines, setLines] = useState<PoLine[]>([blankLine()]);
  const { busy, run } = useBusy();
  // The lists may arrive after the dialog opened: preselect the first ones then.
  useEffect(() => { if (!wh && warehouses[0]) setWh(warehouses[0]); }, [warehouses]); // eslint-disable-line react-hooks/exhaustive-deps
  useEffect(() => { if (!supplier && suppliers[0]) setSupplier(str(suppliers[0].name)); }, [suppliers]); // eslint-disable-line react-hooks/exhaustive-deps
  const pick = (key: string): Partial<PoLine> => {
    const r = stock.find((s) => str(s.unique_key) === key);
    return r ? { product_id: num(r.src_id), unique_key: key, product_name: str(r.product_name), spec: key || '默认SKU', price: num(r.price) } : { product_id: 0, unique_key: '' };
  };
  const save = () => run(async () => {
    const made = poBody({ supplier_name: supplier, warehouse_name: wh, eta, remark }, lines);
    if ('warn' in made) return notice.warn(made.warn);
    try {
      const r = unwrap(await ErpApi.post('po/create', made.body));
      notice.ok(str(r.message) || `采购单 ${str(r.order_sn)} 已创建（待审核）`);
      onSaved();
    } catch (e) {
      failWith(e, '采购单保存失败');
    }
  });
  return (
    <ErpDialog open title="新建采购单" width={780} onClose={onClose} okText="保存采购单" onOk={() => void save()} busy={busy}>
      <FieldRow>
        <Field label="供应商">
          {suppliers.length ? (
            <select value={supplier} onChange={(e) => setSupplier(e.target.value)}>
              <option value="">请选择供应商</option>
              {suppliers.map((s) => <option key={str(s.id)} value={str(s.name)}>{str(s.name)}</option>)}
            </select>
          ) : <input value={supplier} placeholder="供应商名称" onChange={(e) => setSupplier(e.target.value)} />}
        </Field>
        <Field label="收货仓"><ArchivePicker kind="warehouses" label="收货仓" value={wh} onChange={setWh} placeholder="请选择仓库" /></Field>
        <Field label="预计到货"><input value={eta} placeholder="如：11-20" onChange={(e) => setEta(e.target.value)} /></Field>
        <Field label="备注"><input value={remark} placeholder="选填" onChange={(e) => setRemark(e.target.value)} /></Field>
      </FieldRow>
      <DocLines<PoLine>
        title="采购明细（按 SKU）" addText="+ 加一行" lines={lines} blank={blankLine}
        onChange={(ls) => setLines(ls.length ? ls : lines)}
        columns={[
          { key: 'unique_key', title: '商品 / SKU', render: (l, change) => (
            <select className="erp-inp" aria-label="商品 / SKU" value={l.unique_key} onChange={(e) => change(pick(e.target.value))}>
              <option value="">选择商品 / SKU</option>
              {stock.map((s) => <option key={str(s.unique_key)} value={str(s.unique_key)}>{`${str(s.product_name)} · ${str(s.unique_key) || '默认SKU'}`}</option>)}
            </select>
          ) },
          { key: 'qty', title: '数量', type: 'number', placeholder: '数量' },
          { key: 'price', title: '采购价', type: 'number', placeholder: '单价' },
        ]}
        totals={<span>合计金额（入库后计入库存成本） <b className="hv-num">{fmtMoney(linesTotal(lines))}</b></span>}
      />
      <Hint>保存后进入「待审核」，审核通过转「在途」，到货点「确认入库」库存才增加，并生成采购入库流水。</Hint>
    </ErpDialog>
  );
}

function PoView({ id, seq, onClose }: { id: number; seq: number; onClose(): void }) {
  const [data, setData] = useState<Rec | null>(null);
  useEffect(() => {
    ErpApi.get('po/detail', { id }).then((r) => setData(unwrap(r)), (e) => { failWith(e, '加载采购单失败', true); onClose(); });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [id, seq]);
  const po = (data?.po ?? {}) as Rec;
  const items = data ? listOf(data, 'items') : [];
  return (
    <ErpDialog open title={`采购单 · ${str(po.order_sn)}`} width={760} onClose={onClose} footer={null}>
      <div className="erp-section-title">单据信息</div>
      <KV items={[
        ['供应商', str(po.supplier_name)], ['收货仓', str(po.warehouse_name)], ['预计到货', str(po.eta)], ['状态', poState(po.status).label],
        ['创建时间', dateTime(po.created_at)], ['入库时间', dateTime(po.receive_at)], ...(str(po.remark) ? [['备注', str(po.remark)] as [string, string]] : []),
      ]} />
      <div className="erp-section-title">采购明细</div>
      <ErpTable minWidth={600} rows={items} rowKey={(i, k) => `${str(i.unique_key)}-${k}`} columns={[
        { title: '商品', render: (i) => str(i.product_name) },
        { title: 'SKU', render: (i) => str(i.spec) || str(i.unique_key) },
        { title: '数量', render: (i) => num(i.qty) },
        { title: '单价', render: (i) => fmtMoney(i.price) },
        { title: '小计', render: (i) => fmtMoney(linesTotal([{ qty: i.qty, price: i.price }])) },
      ]} />
      <div className="erp-doc-totals">合计 <b className="hv-num">{fmtMoney(linesTotal(items.map((i) => ({ qty: i.qty, price: i.price }))))}</b></div>
    </ErpDialog>
  );
}

export function PoPage() {
  const [keyword, setKeyword] = useState('');
  const [status, setStatus] = useState('');
  const [orders, setOrders] = useState<Rec[]>([]);
  const [stock, setStock] = useState<Rec[]>([]);
  const [suppliers, setSuppliers] = useState<Rec[]>([]);
  const [warehouses, setWarehouses] = useState<string[]>([]);
  const [creating, setCreating] = useState(false);
  const [viewing, setViewing] = useState<{ id: number; seq: number } | null>(null);
  const [running, setRunning] = useState<number | null>(null);

  const load = useCallback(async () => {
    try {
      const [o, s, sup] = await Promise.all([
        ErpApi.get('po/list', { page: 1, limit: 100, keyword, ...(status ? { status } : {}) }),
        ErpApi.get('stock/list', { page: 1, limit: 100 }),
        ErpApi.get('purchase/suppliers').catch(() => ({ list: [] })),
      ]);
      setOrders([...listOf(o)].sort((a, b) => num(b.id) - num(a.id)));
      setStock(listOf(s));
      setSuppliers(listOf(sup));
    } catch {
      setOrders([]);
      setStock([]);
    }
  }, [keyword, status]);
  useEffect(() => void load(), [load]);
  useEffect(() => {
    loadSettings().then((s) => setWarehouses(s.warehouses.filter((w) => w.status !== 0).map((w) => str(w.name))), () => undefined);
  }, []);

  // One request per order at a time: a second click on 确认入库 would book the stock twice.
  const act = async (o: Rec, path: string, fallbackOk: string, failText: string) => {
    if (running !== null) return;
    setRunning(num(o.id));
    try {
      notice.ok(okText(await ErpApi.post(path, { id: o.id }), fallbackOk));
      if (path === 'po/receive' && viewing?.id === num(o.id)) setViewing({ id: viewing.id, seq: viewing.seq + 1 });
      await load();
    } catch (e) {
      failWith(e, failText);
    } finally {
      setRunning(null);
    }
  };
  const received = orders.filter((o) => num(o.status) === 3).reduce((t, o) => t + Math.round(num(o.total_price) * 100), 0) / 100;
  const exportAll = () => downloadCsv('采购单列表.csv', ['采购单号', '供应商', '收货仓', 'SKU数', '金额', '预计到货', '状态'],
    orders.map((o) => [str(o.order_sn), str(o.supplier_name), str(o.warehouse_name), num(o.item_count), num(o.total_price), str(o.eta), poState(o.status).label]));

  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索采购单号 / 供应商 / 商品" onChange={setKeyword} />
        <select className="erp-inp" aria-label="状态" value={status} onChange={(e) => setStatus(e.target.value)}>
          <option value="">全部状态</option><option value="1">待审核</option><option value="2">在途</option><option value="3">已入库</option>
        </select>
        <button type="button" className="erp-btn" onClick={exportAll}>导出</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => setCreating(true)}>+ 新建采购单</button>
      </div>
      <Card title="采购订单">
        <ErpTable rows={orders} rowKey={(o) => str(o.id)} empty="还没有采购单，点右上角「+ 新建采购单」发起一次采购" columns={[
          { title: '采购单号', render: (o) => str(o.order_sn) },
          { title: '供应商', render: (o) => str(o.supplier_name) },
          { title: '收货仓', render: (o) => str(o.warehouse_name) },
          { title: 'SKU数', render: (o) => num(o.item_count) },
          { title: '金额', render: (o) => fmtMoney(o.total_price) },
          { title: '预计到货', render: (o) => str(o.eta) || '—' },
          { title: '状态', render: (o) => <StatusChip tone={poState(o.status).tone}>{poState(o.status).label}</StatusChip> },
          { title: '操作', render: (o) => (
            <span>
              {poState(o.status).actions.map((a) => (
                <button
                  type="button" key={a} className="erp-link" disabled={(a === 'audit' || a === 'receive' || a === 'delete') && running !== null}
                  onClick={() => {
                    if (a === 'view' || a === 'print') setViewing({ id: num(o.id), seq: 0 });
                    else if (a === 'audit') void act(o, 'po/audit', '审核通过，已转「在途」', '审核失败');
                    else if (a === 'receive') void act(o, 'po/receive', '确认入库完成，库存流水已更新', '确认入库失败');
                    else void act(o, 'po/delete', '采购单已删除', '删除失败');
                  }}
                >{ACTION_TEXT[a]}</button>
              ))}
              {poState(o.status).actions.length === 0 && '—'}
            </span>
          ) },
        ]} />
        <div className="erp-card-sub">{`共 ${orders.length} 条采购单 · 已入库采购额 ${fmtMoney(received)}`}</div>
      </Card>
      {creating && <CreateDialog suppliers={suppliers} stock={stock} warehouses={warehouses} onClose={() => setCreating(false)} onSaved={() => { setCreating(false); void load(); }} />}
      {viewing && <PoView id={viewing.id} seq={viewing.seq} onClose={() => setViewing(null)} />}
    </div>
  );
}
