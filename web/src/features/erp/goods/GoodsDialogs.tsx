// The goods list's row dialogs: the detail (with delete), the return, and the
// distributed channels with taking one off.
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, KV, Note } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { basics, channelPrices, localDate, localDateTime, lowestLine, masterData, signed, snStatus } from './detail';
import { ask } from '../../../list/erp/ask';

type Rec = Record<string, unknown>;

const fail = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};

interface Detail { product: Rec; channels: Rec[]; specs: Rec[]; warehouses: Rec[]; sns: Rec[]; batches: Rec[]; logs: Rec[] }

export function GoodsDetail({ goods, onClose, onReturn, onSpread, onDeleted }: {
  goods: Rec; onClose(): void; onReturn(g: Rec): void; onSpread(): void; onDeleted(): void;
}) {
  const [d, setD] = useState<Detail | null>(null);
  useEffect(() => {
    ErpApi.get('goods/detail', { id: num(goods.id) }).then((r) => {
      const o = unwrap(r);
      setD({
        product: { ...goods, ...unwrap(o.product) }, channels: listOf(o, 'channels'), specs: listOf(o, 'specs'),
        warehouses: listOf(o, 'warehouses'), sns: listOf(o, 'sns'), batches: listOf(o, 'batches'), logs: listOf(o, 'logs'),
      });
    }, (e) => fail(e, '详情加载失败', true));
  }, [goods]);
  const p = d?.product ?? goods;
  const remove = async () => {
    if (!(await ask('删除商品', `确定删除「${str(p.name)}」？库存 ${num(p.in_stock ?? p.avail)} 件将一并清空，历史流水保留。`, { ok: '确定删除', danger: true }))) return;
    try {
      await ErpApi.post('goods/delete', { product_id: num(p.id) });
      notice.ok('已删除该商品');
      onDeleted();
    } catch (e) {
      fail(e, '删除失败', true);
    }
  };
  const footer = [
    <button key="d" type="button" className="erp-btn" onClick={() => void remove()}>删除</button>,
    <button key="r" type="button" className="erp-btn" onClick={() => onReturn(p)}>退货</button>,
    <button key="s" type="button" className="erp-btn erp-primary" onClick={onSpread}>去铺货</button>,
  ];
  return (
    <ErpDialog open title={`商品详情 · ${str(p.name)}`} width={1180} onClose={onClose} footer={footer}>
      <Card title="基本信息"><KV items={basics(p)} /></Card>
      <Card title="主数据"><KV items={masterData(p, d?.channels ?? [])} /></Card>
      <Card title="规格与渠道售价 / 毛利（按当前价格策略推导）">
        <ErpTable minWidth={600} rows={d?.specs ?? []} rowKey={(_r, i) => i} empty="暂无规格" columns={[
          { title: '规格', render: (s) => str(s.attr_value) || '—' },
          { title: 'SKU', render: (s) => str(s.sku) || '—' },
          { title: '采购价', render: (s) => fmtMoney(s.cost) },
          { title: '库存', render: (s) => num(s.stock) },
          { title: '各渠道售价', render: channelPrices },
          { title: '最低渠道价 / 毛利', render: lowestLine },
        ]} />
      </Card>
      <Card title="库存分布（可用 = 在库 − 订单占用；货位为已上架部分）">
        <ErpTable minWidth={600} rows={d?.warehouses ?? []} rowKey={(_r, i) => i} empty="暂无仓库档案，可在「基础档案」中配置" columns={[
          { title: '仓库', render: (w) => str(w.name) },
          { title: '可用', render: (_w, i) => (i === 0 ? num(p.avail) : 0) },
          { title: '锁定', render: () => num(p.locked) },
          { title: '在途', render: () => 0 },
          { title: '货位', render: () => '未上架货位' },
        ]} />
      </Card>
      <Card title="序列号（SN，启用 SN 管理的商品才有记录）">
        <ErpTable minWidth={600} rows={d?.sns ?? []} rowKey={(_r, i) => i} empty="该商品未启用序列号管理，可在「序列号/SN」中绑定" columns={[
          { title: 'SN', render: (s) => str(s.sn) },
          { title: '仓库', render: (s) => str(s.warehouse_name) || '—' },
          { title: '规格', render: (s) => str(s.attr_value ?? s.sku) || '—' },
          { title: '状态', render: snStatus },
          { title: '关联订单', render: (s) => str(s.order_sn) || '—' },
          { title: '入库日', render: (s) => localDate(s.in_time ?? s.add_time) },
        ]} />
      </Card>
      <Card title="批次与效期（出库按效期先进先出）">
        <ErpTable minWidth={600} rows={d?.batches ?? []} rowKey={(_r, i) => i} empty="暂无批次" columns={[
          { title: '规格', render: (b) => str(b.attr_value ?? b.sku) || '—' },
          { title: '批次号', render: (b) => str(b.batch_no) },
          { title: '数量', render: (b) => num(b.qty) },
          { title: '到期', render: (b) => str(b.expire_date) || '—' },
          { title: '生产', render: (b) => str(b.produce_date) || '—' },
          { title: '状态', render: (b) => str(b.status) || '—' },
        ]} />
      </Card>
      <Card title="最近流水">
        <ErpTable minWidth={600} rows={d?.logs ?? []} rowKey={(_r, i) => i} empty="暂无流水" columns={[
          { title: '时间', render: (l) => localDateTime(l.add_time) },
          { title: '类型', render: (l) => str(l.type) },
          { title: '数量', render: (l) => signed(l.qty) },
          { title: '单据', render: (l) => str(l.doc_no) || '—' },
          { title: '备注', render: (l) => str(l.note) || '—' },
        ]} />
      </Card>
    </ErpDialog>
  );
}

const RETURN_TYPES = [['采购退货', '采购退货（退给供应商 · 出仓扣批次）'], ['销售退货', '销售退货（客户退回 · 入仓回写批次）']] as const;

export function ReturnDialog({ goods, warehouses, onClose, onDone }: { goods: Rec; warehouses: readonly Rec[]; onClose(): void; onDone(): void }) {
  const skus = Array.isArray(goods.skus) ? goods.skus.map((s) => unwrap(s)) : [];
  const [sku, setSku] = useState(str(skus[0]?.sku));
  const [wh, setWh] = useState(num(warehouses[0]?.id));
  const [qty, setQty] = useState(1);
  const [type, setType] = useState<string>(RETURN_TYPES[0][0]);
  const [note, setNote] = useState('');
  const [busy, setBusy] = useState(false);
  const submit = async () => {
    setBusy(true);
    try {
      await ErpApi.post('goods/return', {
        product_id: num(goods.id), sku, qty: Math.max(1, Math.floor(qty)), type, warehouse_id: wh,
        warehouse_name: str(warehouses.find((w) => num(w.id) === wh)?.name), note: note.trim(),
      });
      notice.ok('退货完成');
      onDone();
    } catch (e) {
      fail(e, '退货失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <ErpDialog open title={`退货 / 退库 · ${str(goods.name)}`} width={600} onClose={onClose} okText="确定" onOk={() => void submit()} busy={busy}>
      <Field label="规格 / SKU">
        <select value={sku} onChange={(e) => setSku(e.target.value)}>
          {skus.map((s, i) => <option key={i} value={str(s.sku)}>{`${str(s.attr_value) || str(s.sku)}（库存 ${num(s.stock)}）`}</option>)}
        </select>
      </Field>
      <Field label="仓库">
        <select value={wh} onChange={(e) => setWh(Number(e.target.value))}>
          {warehouses.map((w) => <option key={num(w.id)} value={num(w.id)}>{str(w.name)}</option>)}
        </select>
      </Field>
      <Field label="数量"><input type="number" min={1} value={qty} onChange={(e) => setQty(Math.max(1, Number(e.target.value) || 1))} /></Field>
      <Field label="退货类型">
        <select value={type} onChange={(e) => setType(e.target.value)}>
          {RETURN_TYPES.map(([v, label]) => <option key={v} value={v}>{label}</option>)}
        </select>
      </Field>
      <Field label="备注"><input value={note} placeholder="如 质量问题 / 客户取消" onChange={(e) => setNote(e.target.value)} /></Field>
      <Note>采购退货按效期先进先出扣减批次；销售退货增加库存并回写一条批次与「退货入库」流水。</Note>
    </ErpDialog>
  );
}

export function ChannelsDialog({ goods, onClose, onSpread, onChanged }: { goods: Rec; onClose(): void; onSpread(): void; onChanged(): void }) {
  const [list, setList] = useState<Rec[]>([]);
  const load = useCallback(() => ErpApi.get('goods/channels', { product_id: num(goods.id) }).then((r) => setList(listOf(r)), (e) => fail(e, '加载失败')), [goods]);
  useEffect(() => void load(), [load]);
  const takeOff = async (c: Rec) => {
    try {
      await ErpApi.post('goods/channel_off', { id: num(c.id), product_id: num(goods.id) });
      notice.ok('已下架该渠道');
      void load();
      onChanged();
    } catch (e) {
      fail(e, '下架失败', true);
    }
  };
  const footer = [
    <button key="c" type="button" className="erp-btn" onClick={onClose}>关闭</button>,
    <button key="s" type="button" className="erp-btn erp-primary" onClick={onSpread}>去铺货</button>,
  ];
  return (
    <ErpDialog open title={`已铺渠道 · ${str(goods.name)}`} onClose={onClose} footer={footer}>
      <p>该商品已铺货到以下渠道；可在铺货向导追加，或在此下架单个渠道。</p>
      {list.length === 0 ? <div className="erp-empty">尚未铺货到任何渠道</div> : list.map((c) => (
        <div key={num(c.id)} className="erp-tile" style={{ marginBottom: 6 }}>
          <span style={{ flex: 1 }}>{`${str(c.platform)} · ${str(c.title) || str(c.outer_id)}`}</span>
          <button type="button" className="erp-link" onClick={() => void takeOff(c)}>下架</button>
        </div>
      ))}
    </ErpDialog>
  );
}
