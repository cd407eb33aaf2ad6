// Serial numbers (module `sn`): bind on receipt, outbound check, fix a
// duplicate; only the ERP's own SKUs carry serial numbers.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, str, unwrap } from '../../../list/erp/api';
import { fmtCount } from '../../../list/erp/format';
import { defineErpList, type Rec } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { ErpDialog, Field, Hint, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith, useBusy } from '../../../list/erp/useLoad';

const own = (r: Rec) => str(r.unique_key).startsWith('goods:');

// The ERP's own SKUs and the warehouses (the reply's and those holding them).
function useBindChoices() {
  const [skus, setSkus] = useState<Rec[]>([]);
  const [whs, setWhs] = useState<string[]>(['主仓库']);
  useEffect(() => {
    void ErpApi.get('stock/qty').then((r) => {
      const d = unwrap(r);
      const mine = listOf(d).filter(own);
      setSkus(mine);
      const names = [...new Set([...(Array.isArray(d.warehouses) ? d.warehouses.map(str) : []), ...mine.map((s) => str(s.warehouse)).filter(Boolean)])];
      setWhs(names.length ? names : ['主仓库']);
    }, () => undefined);
  }, []);
  return { skus, whs };
}

function BindDialog({ onClose, onSaved }: { onClose(): void; onSaved(): void }) {
  const { skus, whs } = useBindChoices();
  const [key, setKey] = useState('');
  const [picked, setWh] = useState('');
  const wh = picked || whs[0];
  const [sn, setSn] = useState('');
  const { busy, run } = useBusy();
  const save = () => run(async () => {
    if (!key) return notice.warn('请选择商品 / SKU');
    if (!sn.trim()) return notice.warn('请填写序列号');
    try {
      await ErpApi.post('stock/sn/bind', { unique_key: key, wh, sn: sn.trim() });
      notice.ok('SN 已绑定入库');
      onSaved();
    } catch (e) {
      failWith(e, '绑定失败');
    }
  });
  return (
    <ErpDialog open title="SN 入库绑定" onClose={onClose} okText="绑定入库" onOk={() => void save()} busy={busy}>
      <Field label="商品 / SKU">
        <select value={key} onChange={(e) => setKey(e.target.value)}>
          <option value="">{skus.length ? '请选择商品 / SKU' : '暂无 ERP 自有 SKU（SN 仅支持自有商品）'}</option>
          {skus.map((s) => <option key={str(s.unique_key)} value={str(s.unique_key)}>{`${str(s.name)} ${str(s.spec)}`.trim()}</option>)}
        </select>
      </Field>
      <Field label="入库仓库"><select value={wh} onChange={(e) => setWh(e.target.value)}>{whs.map((w) => <option key={w}>{w}</option>)}</select></Field>
      <Field label="序列号"><input value={sn} placeholder="扫码或手工输入 SN" onChange={(e) => setSn(e.target.value)} /></Field>
      <Hint>SN 与条码二码合一；出库校验不通过将拦截发货，售后凭 SN 反查批次与质保。</Hint>
    </ErpDialog>
  );
}

const tone = (s: string) => (s === '在库' ? 'ok' : s === '异常' ? 'danger' : 'off');

export const snPage = defineErpList({
  key: 'sn',
  list: 'stock/sn',
  filters: [
    { key: 'keyword', search: '搜索商品 / SKU / 序列号', live: true },
    { key: 'status', label: '状态', options: ['', '在库', '已售', '异常'].map((v) => ({ value: v, label: v || '全部状态' })) },
  ],
  loadFailure: '序列号列表加载失败',
  fixedFailure: true,
  csv: {
    file: '序列号SN.csv',
    header: ['商品', '规格', '仓库', '序列号', '状态', '绑定单号'],
    cells: (r) => [str(r.name), str(r.spec), str(r.wh), str(r.sn), str(r.status), str(r.order)],
  },
  tools: [{ text: '+ 绑定入库', run: (ctx) => ctx.open('bind', {}) }],
  stats: (kpi) => [
    { label: '启用 SN 商品', value: fmtCount(kpi.sku_n), unit: 'SKU' },
    { label: '序列号总数', value: fmtCount(kpi.total), unit: '个' },
    { label: '在库', value: fmtCount(kpi.in), unit: '个', note: '可出库' },
    { label: '异常', value: fmtCount(kpi.bad), unit: '个', note: '重复 / 未入库' },
  ],
  title: '序列号 / SN 管理',
  sub: '高值 / 电子 / 礼盒级商品启用一物一码，入库绑定、出库校验、售后凭 SN 追溯',
  columns: [
    { title: '商品 / SKU', render: (r) => `${str(r.name)} ${str(r.spec)}`.trim() },
    { title: '仓库', key: 'wh' },
    { title: '序列号', key: 'sn' },
    { title: '状态', render: (r) => <StatusChip tone={tone(str(r.status))}>{str(r.status)}</StatusChip> },
    { title: '绑定单号', render: (r) => str(r.order) || '—' },
    { title: '操作', render: (r, ctx) => (str(r.status) === '在库'
      ? <button type="button" className="erp-link" onClick={() => ctx.open('out', r)}>出库校验</button>
      : str(r.status) === '异常'
        ? <button type="button" className="erp-link" disabled={ctx.busy !== null} onClick={() => void ctx.post('stock/sn/fix', { id: r.id }, () => '已修正为在库', '修正失败', true)}>修正绑定</button>
        : '—') },
  ],
  empty: '暂无序列号记录，点「+ 绑定入库」录入',
  note: 'SN 与条码二码合一；退货 / 换货凭 SN 反查批次与质保，避免窜货。',
  foot: (reply) => str(reply.foot) || '共 0 条序列号',
  dialogs: {
    out: (r, ctx) => ({
      title: `出库校验 · ${str(r.sn)}`,
      body: <p>{`确认对 SN ${str(r.sn)} 执行出库校验？将从 ${str(r.wh) || '主仓库'} 扣减 1 件， 并生成一条「销售出库」流水，同时关联订单号。`}</p>,
      ok: { text: '确认出库', run: () => ctx.post('stock/sn/out', { id: r.id }, (got) => `出库校验通过，已关联订单 ${str(got.order)}`, '出库校验失败', true) },
    }),
  },
  panels: {
    bind: (_, ctx) => <BindDialog onClose={ctx.close} onSaved={() => { ctx.close(); ctx.reload(); }} />,
  },
});

export const SnPage = () => <ErpListPage def={snPage} />;
