// Serial numbers (module `sn`): bind on receipt, outbound check, fix a
// duplicate; only the ERP's own SKUs carry serial numbers.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, Hint, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith, useBusy, useLoad } from './useLoad';

type Rec = Record<string, unknown>;
const fmtNum = (v: unknown) => num(v).toLocaleString('zh-CN');
const own = (r: Rec) => str(r.unique_key).startsWith('goods:');

function BindDialog({ skus, whs, onClose, onSaved }: { skus: Rec[]; whs: string[]; onClose(): void; onSaved(): void }) {
  const [key, setKey] = useState('');
  const [wh, setWh] = useState(whs[0] ?? '主仓库');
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

export function SnPage() {
  const [keyword, setKeyword] = useState('');
  const [status, setStatus] = useState('');
  const { data, reload } = useLoad('stock/sn', { keyword, status }, '序列号列表加载失败');
  const [skus, setSkus] = useState<Rec[]>([]);
  const [whs, setWhs] = useState<string[]>(['主仓库']);
  const [binding, setBinding] = useState(false);
  const [checking, setChecking] = useState<Rec | null>(null);
  const { busy, run } = useBusy();
  useEffect(() => {
    void ErpApi.get('stock/qty').then((r) => {
      const d = unwrap(r);
      const mine = listOf(d).filter(own);
      setSkus(mine);
      const names = [...new Set([...(Array.isArray(d.warehouses) ? d.warehouses.map(str) : []), ...mine.map((s) => str(s.warehouse)).filter(Boolean)])];
      setWhs(names.length ? names : ['主仓库']);
    }, () => undefined);
  }, []);
  const rows = listOf(data);
  const kpi = (data.kpi ?? {}) as Rec;
  const fix = (r: Rec) => run(async () => {
    try {
      await ErpApi.post('stock/sn/fix', { id: r.id });
      notice.ok('已修正为在库');
      await reload();
    } catch (e) {
      failWith(e, '修正失败', true);
    }
  });
  const outCheck = (r: Rec) => run(async () => {
    try {
      const got = unwrap(await ErpApi.post('stock/sn/out', { id: r.id }));
      notice.ok(`出库校验通过，已关联订单 ${str(got.order)}`);
      setChecking(null);
      await reload();
    } catch (e) {
      failWith(e, '出库校验失败', true);
    }
  });
  const exportAll = () => downloadCsv('序列号SN.csv', ['商品', '规格', '仓库', '序列号', '状态', '绑定单号'],
    rows.map((r) => [str(r.name), str(r.spec), str(r.wh), str(r.sn), str(r.status), str(r.order)]));
  const tone = (s: string) => (s === '在库' ? 'ok' : s === '异常' ? 'danger' : 'off');
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索商品 / SKU / 序列号" onChange={setKeyword} />
        <select className="erp-inp" aria-label="状态" value={status} onChange={(e) => setStatus(e.target.value)}>
          <option value="">全部状态</option><option>在库</option><option>已售</option><option>异常</option>
        </select>
        <button type="button" className="erp-btn" onClick={exportAll}>导出</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => setBinding(true)}>+ 绑定入库</button>
      </div>
      <StatGrid stats={[
        { label: '启用 SN 商品', value: fmtNum(kpi.sku_n), unit: 'SKU' },
        { label: '序列号总数', value: fmtNum(kpi.total), unit: '个' },
        { label: '在库', value: fmtNum(kpi.in), unit: '个', note: '可出库' },
        { label: '异常', value: fmtNum(kpi.bad), unit: '个', note: '重复 / 未入库' },
      ]} />
      <Card title="序列号 / SN 管理" sub="高值 / 电子 / 礼盒级商品启用一物一码，入库绑定、出库校验、售后凭 SN 追溯">
        <ErpTable rows={rows} rowKey={(r) => str(r.id)} empty="暂无序列号记录，点「+ 绑定入库」录入" columns={[
          { title: '商品 / SKU', render: (r) => `${str(r.name)} ${str(r.spec)}`.trim() },
          { title: '仓库', render: (r) => str(r.wh) },
          { title: '序列号', render: (r) => str(r.sn) },
          { title: '状态', render: (r) => <StatusChip tone={tone(str(r.status))}>{str(r.status)}</StatusChip> },
          { title: '绑定单号', render: (r) => str(r.order) || '—' },
          { title: '操作', render: (r) => (str(r.status) === '在库'
            ? <button type="button" className="erp-link" onClick={() => setChecking(r)}>出库校验</button>
            : str(r.status) === '异常' ? <button type="button" className="erp-link" disabled={busy} onClick={() => void fix(r)}>修正绑定</button> : '—') },
        ]} />
        <Note>SN 与条码二码合一；退货 / 换货凭 SN 反查批次与质保，避免窜货。</Note>
        <div className="erp-card-sub">{str(data.foot) || '共 0 条序列号'}</div>
      </Card>
      {binding && <BindDialog skus={skus} whs={whs} onClose={() => setBinding(false)} onSaved={() => { setBinding(false); void reload(); }} />}
      {checking && (
        <ErpDialog open title={`出库校验 · ${str(checking.sn)}`} onClose={() => setChecking(null)} okText="确认出库" onOk={() => void outCheck(checking)} busy={busy}>
          <p>{`确认对 SN ${str(checking.sn)} 执行出库校验？将从 ${str(checking.wh) || '主仓库'} 扣减 1 件， 并生成一条「销售出库」流水，同时关联订单号。`}</p>
        </ErpDialog>
      )}
    </div>
  );
}
