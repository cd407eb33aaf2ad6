// Storage locations (configuration tab "库位管理"): locations per warehouse,
// put-away and moves (booked as movements by the server), lock, edit, delete
// an empty one, and the location view by warehouse.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, Hint, Note, SearchField, StatGrid, StatusChip, type Stat } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { failWith, useBusy, useLoad } from '../../../list/erp/useLoad';

type Rec = Record<string, unknown>;
type Dialog = { kind: 'edit'; loc: Rec | null } | { kind: 'put'; loc: Rec } | { kind: 'delete'; loc: Rec } | { kind: 'map' };
const tone = (s: string) => (s === '占用' ? 'ok' : s === '锁定' ? 'danger' : 'off');

export function Locations() {
  const [keyword, setKeyword] = useState('');
  const [status, setStatus] = useState('');
  const [wh, setWh] = useState('');
  const { data, reload } = useLoad('stock/location', { keyword, status, wh }, '库位列表加载失败');
  const [seen, setSeen] = useState<string[]>([]);
  const [skus, setSkus] = useState<Rec[]>([]);
  const [dialog, setDialog] = useState<Dialog | null>(null);
  const [form, setForm] = useState<Rec>({});
  const { busy, run } = useBusy();
  const rows = listOf(data);
  const kpi = (data.kpi ?? {}) as Rec;
  useEffect(() => {
    const names = [...(Array.isArray(data.warehouses) ? data.warehouses.map(str) : []), ...rows.map((r) => str(r.wh))].filter(Boolean);
    setSeen((s) => [...new Set([...s, ...names])]);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [data]);
  useEffect(() => {
    void ErpApi.get('stock/qty').then((r) => setSkus(listOf(r).filter((s) => str(s.unique_key).startsWith('goods:'))), () => undefined);
  }, []);

  const act = (fn: () => Promise<void>) => run(async () => { await fn(); });
  const open = (d: Dialog) => {
    if (d.kind === 'edit') setForm({ wh: str(d.loc?.wh) || wh || seen[0] || '主仓库', code: str(d.loc?.code) });
    if (d.kind === 'put') setForm({ unique_key: str(d.loc.unique_key), qty: num(d.loc.qty) || 1 });
    setDialog(d);
  };
  const saveLoc = (loc: Rec | null) => act(async () => {
    if (!str(form.code).trim()) return notice.warn('请填写货位编码');
    try {
      await ErpApi.post('stock/location/save', { ...(loc ? { id: loc.id } : {}), wh: form.wh, code: str(form.code).trim() });
      notice.ok(loc ? '货位已保存' : '货位已创建');
      setDialog(null);
      await reload();
    } catch (e) {
      failWith(e, '保存失败', true);
    }
  });
  const put = (loc: Rec) => act(async () => {
    if (!str(form.unique_key)) return notice.warn('请选择商品 / SKU');
    try {
      const r = unwrap(await ErpApi.post('stock/location/put', { id: loc.id, unique_key: form.unique_key, qty: Math.max(1, Math.floor(num(form.qty)) || 1) }));
      notice.ok(str(r.doc_no) ? `已写入流水 ${str(r.doc_no)}` : '已写入流水');
      setDialog(null);
      await reload();
    } catch (e) {
      failWith(e, '上架失败', true);
    }
  });
  const lock = (loc: Rec) => act(async () => {
    const locking = str(loc.status) !== '锁定';
    try {
      await ErpApi.post('stock/location/lock', { id: loc.id, lock: locking ? 1 : 0 });
      notice.ok(locking ? '货位已锁定' : '货位已解锁');
      await reload();
    } catch (e) {
      failWith(e, '操作失败', true);
    }
  });
  const remove = (loc: Rec) => act(async () => {
    try {
      await ErpApi.post('stock/location/delete', { id: loc.id });
      notice.ok('货位已删除');
      setDialog(null);
      await reload();
    } catch (e) {
      failWith(e, '删除失败', true);
    }
  });
  const stats: Stat[] = [
    { label: '仓库', value: num(kpi.wh_n), unit: '个', note: wh ? `当前 ${wh}` : '全部仓库' },
    { label: '货位', value: num(kpi.loc_n), unit: '个', note: `${wh ? '本仓' : '全仓'}占用率 ${num(kpi.rate)}%` },
    { label: '异常货位', value: num(kpi.bad), unit: '个', note: '锁定 / 错放' },
    ...(wh ? [{ label: '全仓货位', value: num(kpi.all_loc_n), unit: '个', note: `${num(kpi.wh_n)}仓合计 · 占用率 ${num(kpi.all_rate)}%` }] : []),
  ];
  const exportAll = () => downloadCsv('库位管理.csv', ['货位编码', '仓库', '商品', '规格', '数量', '状态'],
    rows.map((r) => [str(r.code), str(r.wh), str(r.name), str(r.spec), num(r.qty), str(r.status)]));
  const skuLabel = (s: Rec) => `${str(s.name)} ${str(s.spec)}（${str(s.warehouse) || '主仓库'} 库存 ${num(s.stock)}）`;

  return (
    <Card title="库位管理" sub="库存精确到货位，上架 / 拣货 / 移位 / 理库按货位执行，支持 PDA 扫码" actions={(
      <>
        <button type="button" className="erp-link" onClick={() => open({ kind: 'map' })}>库位视图</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => open({ kind: 'edit', loc: null })}>新增货位</button>
      </>
    )}>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索货位 / 商品 / 仓库" onChange={setKeyword} />
        <select className="erp-inp" aria-label="状态" value={status} onChange={(e) => setStatus(e.target.value)}><option value="">全部状态</option><option>空</option><option>占用</option><option>锁定</option></select>
        <select className="erp-inp" aria-label="仓库" value={wh} onChange={(e) => setWh(e.target.value)}><option value="">全部仓库</option>{seen.map((w) => <option key={w}>{w}</option>)}</select>
        <button type="button" className="erp-btn" onClick={exportAll}>导出</button>
      </div>
      <StatGrid stats={stats} />
      <ErpTable rows={rows} rowKey={(r) => str(r.id)} empty={wh ? '该仓库暂无货位' : '暂无货位，点「新增货位」创建'} columns={[
        { title: '货位编码', render: (r) => <div><b>{str(r.code)}</b>{!wh && <div className="erp-card-sub">{str(r.wh)}</div>}</div> },
        { title: '商品 / SKU', render: (r) => (str(r.name) ? `${str(r.name)} ${str(r.spec)}`.trim() : <span className="erp-card-sub">空货位</span>) },
        { title: '数量', render: (r) => num(r.qty) },
        { title: '状态', render: (r) => <StatusChip tone={tone(str(r.status))}>{str(r.status)}</StatusChip> },
        { title: '操作', render: (r) => (
          <span>
            <button type="button" className="erp-link" onClick={() => open({ kind: 'put', loc: r })}>{num(r.qty) > 0 ? '移位' : '上架'}</button>
            <button type="button" className="erp-link" onClick={() => open({ kind: 'edit', loc: r })}>编辑</button>
            <button type="button" className="erp-link" disabled={busy} onClick={() => void lock(r)}>{str(r.status) === '锁定' ? '解锁' : '锁定'}</button>
            {str(r.status) === '空' && <button type="button" className="erp-link" onClick={() => open({ kind: 'delete', loc: r })}>删除</button>}
          </span>
        ) },
      ]} />
      <Note>库存落到货位层级；拣货路径按物理距离生成，错放 / 锁定货位需盘点或移位修正。</Note>
      <div className="erp-card-sub">{str(data.foot) || '共 0 个货位'}</div>
      {dialog?.kind === 'edit' && (
        <ErpDialog open title={dialog.loc ? `编辑货位 · ${str(dialog.loc.code)}` : '新增货位'} onClose={() => setDialog(null)} okText={dialog.loc ? '保存' : '创建'} onOk={() => void saveLoc(dialog.loc)} busy={busy}>
          <Field label="所属仓库"><select value={str(form.wh)} onChange={(e) => setForm({ ...form, wh: e.target.value })}>{(seen.length ? seen : ['主仓库']).map((w) => <option key={w}>{w}</option>)}</select></Field>
          <Field label="货位编码"><input value={str(form.code)} placeholder="如 A-04-02" onChange={(e) => setForm({ ...form, code: e.target.value })} /></Field>
          <Hint>编码建议「库区-巷道-层位」，同一仓库内不可重复。新建货位初始为空位，之后在列表里「上架」放货，或由出入库单指定货位。</Hint>
        </ErpDialog>
      )}
      {dialog?.kind === 'put' && (
        <ErpDialog open title={`${num(dialog.loc.qty) > 0 ? '货位移库' : '货位上架'} · ${str(dialog.loc.code)}`} onClose={() => setDialog(null)} okText="确认" onOk={() => void put(dialog.loc)} busy={busy}>
          <Field label="商品 / SKU">
            <select value={str(form.unique_key)} onChange={(e) => setForm({ ...form, unique_key: e.target.value })}>
              <option value="">{skus.length ? '请选择商品 / SKU' : '暂无 ERP 自有 SKU（库位仅支持自有商品的仓级库存）'}</option>
              {skus.map((s) => <option key={str(s.unique_key)} value={str(s.unique_key)}>{skuLabel(s)}</option>)}
            </select>
          </Field>
          <Field label="数量"><input type="number" min={1} step={1} value={str(form.qty)} onChange={(e) => setForm({ ...form, qty: e.target.value })} /></Field>
          <Hint>上架 / 移位会同步写入「出入库流水」，并按仓库回写可用库存。</Hint>
        </ErpDialog>
      )}
      {dialog?.kind === 'delete' && (
        <ErpDialog open title={`删除货位 · ${str(dialog.loc.code)}`} onClose={() => setDialog(null)} okText="确认删除" onOk={() => void remove(dialog.loc)} busy={busy}>
          <p>只删除货位档案（当前为空位），不影响库存数量。</p>
        </ErpDialog>
      )}
      {dialog?.kind === 'map' && (
        <ErpDialog open title="库位视图（货位分布）" width={720} onClose={() => setDialog(null)} footer={null}>
          {[...new Set([...seen, ...rows.map((r) => str(r.wh) || '主仓库')])].map((w) => {
            const locs = rows.filter((r) => (str(r.wh) || '主仓库') === w);
            return (
              <div key={w}>
                <div className="erp-section-title">{`${w}（${locs.length} 货位）`}</div>
                {locs.length === 0 ? <div className="erp-card-sub">暂无货位</div> : locs.map((r) => (
                  <div key={str(r.id)}>{`${str(r.code)} `}{str(r.name) ? `${str(r.name)} ${str(r.spec)} × ${num(r.qty)}` : <span className="erp-card-sub">空位</span>}</div>
                ))}
              </div>
            );
          })}
          <Hint>按物理货位展示占用情况；上架 / 拣货 / 移位均落货位，支持 PDA 扫码作业。</Hint>
        </ErpDialog>
      )}
    </Card>
  );
}
