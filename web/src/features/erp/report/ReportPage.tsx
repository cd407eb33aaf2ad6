// The report centre (module `report`): figures, the five sections with search
// and type, the CSV export; "方案管理 ›" switches to the plan page, which keeps
// its state until the module is left. An `erp_share` address opens the plan page.
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv, fmtMoney } from '../../../list/erp/format';
import { Card, ErpTable, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { PlanPage } from './PlanPage';
import { grossTotal, matches, reportCsvRows, type Cards, type Section } from './report';

type Rec = Record<string, unknown>;

const TYPES: ReadonlyArray<[string, string]> = [['', '全部类型'], ['warn', '库存预警'], ['gross', '毛利汇总'], ['aging', '库龄分析'], ['abc', 'ABC 分析'], ['top', '销售排行']];
const GRADE_TONE: Record<string, string> = { A: 'ok', B: 'warn' };

// The share token of the page address counts until its dialog is closed once:
// coming back to the reports later shows the report centre.
let shareDone = false;
const sharedToken = (): string => (shareDone || typeof location === 'undefined' ? '' : new URLSearchParams(location.search).get('erp_share') ?? '');
const shareClosed = () => { shareDone = true; };

export function ReportPage() {
  const [token] = useState(sharedToken);
  const [plans, setPlans] = useState(token !== '');
  return (
    <>
      <div hidden={plans}><Centre onPlans={() => setPlans(true)} /></div>
      {plans && <PlanPage shareToken={token} onShareClosed={shareClosed} onBack={() => setPlans(false)} />}
    </>
  );
}

function Centre({ onPlans }: { onPlans(): void }) {
  const [kpi, setKpi] = useState<Rec>({});
  const [cards, setCards] = useState<Cards>({ gross: [], aging: [], abc: [], top_sales: [] });
  const [warn, setWarn] = useState<{ list: Rec[]; line: number }>({ list: [], line: 0 });
  const [q, setQ] = useState('');
  const [type, setType] = useState<'' | Section>('');
  const [loading, setLoading] = useState(false);
  const load = useCallback(async () => {
    setLoading(true);
    try {
      const [c, w] = await Promise.all([ErpApi.get('report/cards'), ErpApi.get('stock/warning')]);
      const r = unwrap(c);
      setKpi(unwrap(r.kpi));
      setCards({ gross: listOf(r, 'gross'), aging: listOf(r, 'aging'), abc: listOf(r, 'abc'), top_sales: listOf(r, 'top_sales') });
      setWarn({ list: listOf(w), line: num(unwrap(w).warn_line) });
    } catch {
      // A failed load keeps the page as it was.
    } finally {
      setLoading(false);
    }
  }, []);
  useEffect(() => void load(), [load]);

  const on = (s: Section) => type === '' || type === s;
  const gross = cards.gross.filter((r) => matches(r.name, q));
  const total = grossTotal(gross);
  const warns = warn.list.filter((r) => matches(r.product_name, q));
  return (
    <div className="erp-page" data-page="report">
      <div className="erp-toolbar">
        <SearchField value={q} onChange={setQ} placeholder="搜索报表内容 / 商品" />
        <select className="erp-inp" aria-label="全部类型" value={type} onChange={(e) => setType(e.target.value as '' | Section)}>
          {TYPES.map(([v, l]) => <option key={v} value={v}>{l}</option>)}
        </select>
        <button type="button" className="erp-btn" disabled={loading} onClick={() => void load()}>{loading ? '加载中…' : '刷新'}</button>
        <button type="button" className="erp-btn" onClick={() => downloadCsv('报表中心.csv', ['项目', '数据'], reportCsvRows(cards, type, q))}>导出报表</button>
      </div>
      <StatGrid stats={[
        { label: '预警条数', value: num(kpi.warn_count), unit: '条', note: '低库存 + 临期/过期' },
        { label: '已售销售额', value: fmtMoney(kpi.sold_amount), note: '售价×销量口径' },
        { label: '总毛利', value: fmtMoney(kpi.gross), note: '销售额 − 成本' },
        { label: '毛利率', value: `${num(kpi.gross_rate)}%`, note: '整体毛利水平' },
      ]} />
      <Card title="报表中心" sub="库存预警 / 毛利 / 库龄 / ABC / 销售排行，基于在库、批次、订单、流水实时计算"
        actions={<button type="button" className="erp-link" onClick={onPlans}>方案管理 ›</button>} />
      {on('warn') && (
        <Card title="库存预警" sub={`共 ${warns.length} 条 · 低于预警线的在库商品`}>
          <ErpTable rows={warns} rowKey={(_r, i) => i} empty="暂无预警" columns={[
            { title: '商品', render: (r) => str(r.product_name) },
            { title: '类型', render: () => <StatusChip tone="danger">低库存</StatusChip> },
            { title: '说明', render: (r) => `可用 ${num(r.stock)} < 预警线 ${warn.line}${num(r.safe) > 0 ? `（安全库存 ${num(r.safe)}）` : ''}` },
          ]} />
        </Card>
      )}
      {on('gross') && (
        <Card title="毛利汇总" sub={`总毛利 ${fmtMoney(total.profit)}（${total.rate}%）`}>
          <GrossTable rows={gross} />
        </Card>
      )}
      {on('aging') && (
        <Card title="库龄分析" sub="按生产批次 mfg 计算">
          <ErpTable rows={cards.aging} rowKey={(_r, i) => i} empty="暂无批次数据" columns={[
            { title: '库龄区间', render: (r) => str(r.range) }, { title: '数量', render: (r) => num(r.qty) }, { title: '金额', render: (r) => fmtMoney(r.amount) },
          ]} />
        </Card>
      )}
      {on('abc') && (
        <Card title="ABC 分析" sub="按库存金额占比 · A≤70% / B≤90% / C 其余">
          <ErpTable rows={cards.abc.filter((r) => matches(r.name, q))} rowKey={(_r, i) => i} empty="暂无库存数据" columns={[
            { title: '商品', render: (r) => str(r.name) }, { title: '库存金额', render: (r) => fmtMoney(r.value) },
            { title: '累计占比', render: (r) => `${num(r.pct)}%` }, { title: '等级', render: (r) => <StatusChip tone={GRADE_TONE[str(r.grade)]}>{str(r.grade)}</StatusChip> },
          ]} />
        </Card>
      )}
      {on('top') && (
        <Card title="销售排行 Top10" sub="来自已付订单 · 按销量排序">
          <ErpTable rows={cards.top_sales.filter((r) => matches(r.name, q))} rowKey={(_r, i) => i} empty="暂无销售数据" columns={[
            { title: '排名', render: (_r, i) => i + 1 }, { title: '商品', render: (r) => str(r.name) },
            { title: '销量', render: (r) => num(r.qty) }, { title: '销售额', render: (r) => fmtMoney(r.amount) },
          ]} />
        </Card>
      )}
    </div>
  );
}

function marginChip(m: number) {
  if (m === 0) return '—';
  return <StatusChip tone={m > 0 ? 'ok' : 'danger'}>{`${m}%`}</StatusChip>;
}

export function GrossTable({ rows }: { rows: readonly Rec[] }) {
  const t = grossTotal(rows);
  return (
    <div className="erp-table-wrap">
      <table className="erp-table">
        <thead><tr>{['商品', '销量', '销售额', '成本', '毛利', '毛利率'].map((h) => <th key={h}>{h}</th>)}</tr></thead>
        <tbody>
          {rows.map((r, i) => (
            <tr key={i}><td>{str(r.name)}</td><td>{num(r.qty)}</td><td>{fmtMoney(r.amount)}</td><td>{fmtMoney(r.cost)}</td><td>{fmtMoney(r.profit)}</td><td>{marginChip(num(r.margin))}</td></tr>
          ))}
          {rows.length > 0 && (
            <tr className="erp-total"><td><b>合计</b></td><td /><td>{fmtMoney(t.amount)}</td><td>{fmtMoney(t.cost)}</td><td>{fmtMoney(t.profit)}</td><td>{`${t.margin}%`}</td></tr>
          )}
        </tbody>
      </table>
      {rows.length === 0 && <div className="erp-empty">暂无已售数据</div>}
    </div>
  );
}
