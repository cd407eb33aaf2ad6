// The stock overview (module `stock`): figures, the cost method, the main
// warehouse tile, replenishment warnings, batches with expiry, and the register,
// view and count dialogs.
import { useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { downloadCsv, fmtCount, fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, KV, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { CountDialog } from './CountDialog';
import { batchState, fresh, gapOf, REGISTER_TYPES, registerBody, type RegisterType } from './stockMath';
import { failWith, useBusy, useLoad } from '../../../list/erp/useLoad';

type Rec = Record<string, unknown>;
const COST = { weight: '现行采购价', latest: '最近批次价', batch: '批次加权' } as const;
const nameOf = (r: Rec) => str(r.product_name) || `商品 #${str(r.src_id)}`;
const skuOf = (r: Rec) => str(r.bar_code) || str(r.unique_key);

function RegisterDialog({ rows, start, onClose, onSaved }: { rows: Rec[]; start: { key: string; qty: number }; onClose(): void; onSaved(): void }) {
  const [type, setType] = useState<RegisterType>('其他入库');
  const [key, setKey] = useState(start.key || str(rows[0]?.unique_key));
  const [qty, setQty] = useState(String(start.qty));
  const [party, setParty] = useState('');
  const { busy, run } = useBusy();
  const save = () => run(async () => {
    const row = rows.find((r) => str(r.unique_key) === key);
    if (!row) return;
    try {
      // The target is absolute: refuse when the stock moved since the list was read.
      const now = fresh(listOf(await ErpApi.get('stock/list', { page: 1, limit: 100 })), key);
      if (!now || num(now.stock) !== num(row.stock)) {
        notice.warn(`库存已变动（当前 ${num(now?.stock)}），请刷新后重新登记`);
        onSaved();
        return;
      }
      await ErpApi.post('stock/adjust', registerBody(now, type, qty, party));
      notice.ok('已登记出入库，差额已记流水');
      onSaved();
    } catch (e) {
      failWith(e, '登记失败');
    }
  });
  return (
    <ErpDialog open title="登记出入库" onClose={onClose} okText="确定" onOk={() => void save()} busy={busy}>
      <FieldRow>
        <Field label="单据类型"><select value={type} onChange={(e) => setType(e.target.value as RegisterType)}>{REGISTER_TYPES.map((t) => <option key={t}>{t}</option>)}</select></Field>
        <Field label="仓库"><select value="主仓库" onChange={() => undefined}><option>主仓库</option></select></Field>
      </FieldRow>
      <Field label="商品 / SKU">
        <select value={key} onChange={(e) => setKey(e.target.value)}>{rows.map((r) => <option key={str(r.unique_key)} value={str(r.unique_key)}>{`${nameOf(r)} ${str(r.bar_code)}`}</option>)}</select>
      </Field>
      <FieldRow>
        <Field label="数量"><input type="number" min={1} value={qty} onChange={(e) => setQty(e.target.value)} /></Field>
        <Field label="来源 / 去向"><input value={party} placeholder="如 赠品入库 / 报废 / 部门领用" onChange={(e) => setParty(e.target.value)} /></Field>
      </FieldRow>
      <Hint>入库计入库存并生成批次；出库按效期先进先出扣减批次。采购入库由采购订单「确认入库」产生，本登记单用于期初建账 / 赠品 / 报溢等无单入库；销售出库由订单发货产生。</Hint>
    </ErpDialog>
  );
}

export function StockPage() {
  const [keyword, setKeyword] = useState('');
  const { data, reload } = useLoad('stock/list', { page: 1, limit: 100, keyword }, '库存列表加载失败');
  const [register, setRegister] = useState<{ key: string; qty: number } | null>(null);
  const [viewing, setViewing] = useState<Rec | null>(null);
  const [counting, setCounting] = useState(false);
  const rows = listOf(data);
  const kpi = (data.kpi ?? {}) as Rec;
  const batches = (data.batches ?? {}) as Rec;
  const warn = rows.filter((r) => num(r.is_warn));
  const total = rows.reduce((t, r) => t + num(r.stock), 0);
  const transit = rows.reduce((t, r) => t + num(r.in_transit), 0);

  const openRegister = (key: string, qty: number) => (rows.length === 0 ? notice.warn('暂无库存记录') : setRegister({ key, qty }));
  const setCost = async (mode: keyof typeof COST) => {
    try {
      await ErpApi.post('stock/cost_mode', { mode });
      notice.ok(`成本算法：${COST[mode]}`);
      await reload();
    } catch (e) {
      failWith(e, '成本算法保存失败', true);
    }
  };
  const exportWarn = () => downloadCsv('补货预警.csv', ['商品', 'SKU', '当前库存', '安全库存', '在途', '缺口', '建议补货'],
    warn.map((r) => [nameOf(r), skuOf(r), num(r.stock), num(r.safe), num(r.in_transit), gapOf(r), gapOf(r)]));

  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={keyword} placeholder="搜索商品 / SKU / 批次号" onChange={setKeyword} />
        <button type="button" className="erp-btn" onClick={exportWarn}>导出</button>
      </div>
      <StatGrid stats={[
        { label: '仓库', value: fmtCount(kpi.whs ?? 1), unit: '个', note: '多仓协同' },
        { label: '在库总量', value: fmtCount(total), unit: '件', note: '全仓合计' },
        { label: '采购在途', value: fmtCount(kpi.in_transit), unit: '件', note: '未入库采购单在途量' },
        { label: '库存货值', value: fmtMoney(kpi.stock_val), note: `成本口径：${str(kpi.cost_name) || '现行采购价'}` },
      ]} />
      <Card title="仓库" sub="查看可用 / SKU / 批次，支持库存盘点单" actions={(
        <>
          <label className="erp-card-sub">成本算法 <select className="erp-inp" aria-label="成本算法" value={str(data.cost_mode) || 'weight'} onChange={(e) => void setCost(e.target.value as keyof typeof COST)}>
            {Object.entries(COST).map(([k, v]) => <option key={k} value={k}>{v}</option>)}
          </select></label>
          <button type="button" className="erp-link" onClick={() => setCounting(true)}>新建盘点单</button>
        </>
      )}>
        <div className="erp-tiles">
          <div className="erp-tile">
            <div>
              <div><b>主仓库</b> <StatusChip tone="info">总仓</StatusChip></div>
              <div className="erp-card-sub">{`可用 ${fmtCount(total)} · SKU ${rows.length} · 在途 ${fmtCount(transit)}`}</div>
              <div className="erp-card-sub">{`在库 ${fmtCount(total)} · 占用 0`}</div>
            </div>
          </div>
        </div>
      </Card>
      <Card title="补货预警" sub="低于安全库存自动提示">
        <ErpTable rows={warn} rowKey={(r) => str(r.unique_key)} empty="所有商品库存都在安全线以上" columns={[
          { title: '商品', render: nameOf },
          { title: 'SKU', render: skuOf },
          { title: '当前库存', render: (r) => <b style={{ color: num(r.stock) === 0 ? '#e5484d' : '#c87800' }}>{fmtCount(r.stock)}</b> },
          { title: '安全库存', render: (r) => (num(r.safe) ? fmtCount(r.safe) : '—') },
          { title: '在途', render: (r) => fmtCount(r.in_transit) },
          { title: '缺口', render: (r) => fmtCount(gapOf(r)) },
          { title: '建议补货', render: (r) => fmtCount(gapOf(r)) },
          { title: '操作', render: (r) => (
            <span>
              <button type="button" className="erp-link" onClick={() => openRegister(str(r.unique_key), gapOf(r) || 1)}>补货入库</button>
              <button type="button" className="erp-link" onClick={() => setViewing(r)}>查看</button>
            </span>
          ) },
        ]} />
      </Card>
      <Card title="批次与效期" sub="生鲜必看：采购入库自动生成批次，临期 / 过期会标红，先进先出">
        <ErpTable rows={listOf(batches)} rowKey={(b, i) => `${str(b.batch_no)}-${i}`} empty="暂无批次记录，采购入库后会按生产/到期日生成批次" columns={[
          { title: '商品', render: (b) => str(b.name) },
          { title: '规格', render: (b) => str(b.spec) || '—' },
          { title: '批次号', render: (b) => str(b.batch_no) },
          { title: '数量', render: (b) => fmtCount(b.qty) },
          { title: '到期日', render: (b) => str(b.exp) || '—' },
          { title: '生产日', render: (b) => str(b.mfg) || '—' },
          { title: '状态', render: (b) => { const st = batchState(b.days); return <StatusChip tone={st.tone}>{st.text}</StatusChip>; } },
        ]} />
        <div className="erp-card-sub">{`共 ${num(batches.total)} 条批次 · 临期/过期 ${num(batches.expiring)} 条（生鲜务必先进先出）`}</div>
      </Card>
      {register && <RegisterDialog rows={rows} start={register} onClose={() => setRegister(null)} onSaved={() => { setRegister(null); void reload(); }} />}
      {viewing && (
        <ErpDialog open title="库存查看" onClose={() => setViewing(null)} footer={[
          <button key="r" type="button" className="erp-btn erp-primary" onClick={() => { const k = str(viewing.unique_key); setViewing(null); openRegister(k, 1); }}>补货入库</button>,
          <button key="c" type="button" className="erp-btn" onClick={() => setViewing(null)}>关闭</button>,
        ]}>
          <KV items={[['商品', nameOf(viewing)], ['SKU', skuOf(viewing)], ['当前库存', fmtCount(viewing.stock)], ['安全库存', fmtCount(viewing.safe)], ['采购在途', fmtCount(viewing.in_transit)], ['缺口 / 建议补货', fmtCount(gapOf(viewing))]]} />
          <Hint>完整商品详情（SKU / 批次 / 渠道 / 流水子表）在「商品档案」页查看。</Hint>
        </ErpDialog>
      )}
      {counting && <CountDialog onClose={() => setCounting(false)} onSaved={() => { setCounting(false); void reload(); }} />}
    </div>
  );
}
