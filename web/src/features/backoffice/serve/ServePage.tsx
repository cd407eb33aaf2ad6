// 一号通: the platform's one-number service for this store: quotas, the
// package lists (buying happens outside), usage records and purchase records.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import { formatTime, toListPage } from '../../../list/backoffice/format';
import { pageCount } from '../../../list/read';
import type { PageProps } from '../types';
import { copyUrl, dumpCells, mealCount, mealName, mealPrice, packageButtons, purchaseText } from './serve';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

function usePage(path: string, params: Rec) {
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<Rec[]>([]);
  const [total, setTotal] = useState(0);
  const key = JSON.stringify(params);
  useEffect(() => setPage(1), [key]);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path, params: { ...params, page, limit: 10 } }).then((r) => {
      if (!live) return;
      const got = toListPage<Rec>(r, true);
      setRows(got.list);
      setTotal(got.count);
    }, () => live && (setRows([]), setTotal(0)));
    return () => { live = false; };
    // The params are compared by their text.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [path, key, page]);
  const n = pageCount(total, 10);
  const pager = (
    <div className="bo-pager">
      <span>共 {total} 条</span>
      <button type="button" disabled={page <= 1} onClick={() => setPage(page - 1)}>上一页</button>
      <span>{page} / {n}</span>
      <button type="button" disabled={page >= n} onClick={() => setPage(page + 1)}>下一页</button>
    </div>
  );
  return { rows, pager, page };
}

function Table({ head, rows, empty }: { head: string[]; rows: string[][]; empty: string }) {
  return (
    <table className="bo-table">
      <thead><tr>{head.map((h) => <th key={h}>{h}</th>)}</tr></thead>
      <tbody>{rows.length === 0 ? <tr><td className="bo-table-note" colSpan={head.length}>{empty}</td></tr> : rows.map((r, i) => <tr key={i}>{r.map((c, k) => <td key={k}>{c}</td>)}</tr>)}</tbody>
    </table>
  );
}

function Meals({ type, onClose }: { type: 'copy' | 'dump'; onClose(): void }) {
  const [meals, setMeals] = useState<Rec[]>([]);
  useEffect(() => {
    call('workbench', { method: 'get', path: 'serve/meal', params: { type } }).then((r) => setMeals(toListPage<Rec>(Array.isArray(r) ? { list: r } : r, true).list), () => setMeals([]));
  }, [type]);
  return (
    <Dialog title="套餐购买" width={520} onClose={onClose} footer={<button type="button" className="bo-btn" onClick={onClose}>关闭</button>}>
      <Table head={['套餐', '价格', '条数']} rows={meals.map((m) => [mealName(m), `¥${mealPrice(m)}`, mealCount(m)])} empty="暂无可购套餐" />
    </Dialog>
  );
}

function Purchases({ tab, onClose }: { tab: 'copy' | 'mer_dump'; onClose(): void }) {
  const { rows, pager, page } = usePage('serve/paylst', { type: tab === 'copy' ? 1 : 2 });
  return (
    <Dialog title={tab === 'copy' ? '商品采集购买记录' : '电子面单购买记录'} width={640} onClose={onClose}>
      <Table head={['序号', '订单号', '购买记录', '购买时间']} rows={rows.map((r, i) => [String((page - 1) * 10 + i + 1), text(r.order_sn), purchaseText(r), formatTime(r.create_time)])} empty="暂无购买记录" />
      {pager}
    </Dialog>
  );
}

export function ServePage(_: PageProps) {
  const [info, setInfo] = useState<Rec | null>(null);
  const [loading, setLoading] = useState(true);
  const [tab, setTab] = useState<'copy' | 'mer_dump'>('copy');
  const [meal, setMeal] = useState<'copy' | 'dump' | null>(null);
  const [buying, setBuying] = useState(false);
  useEffect(() => {
    call('workbench', { method: 'get', path: 'serve/info' }).then((r) => setInfo(rec(r)), () => setInfo({})).finally(() => setLoading(false));
  }, []);
  const { rows, pager, page } = usePage('product/copy_record', { type: tab });
  const buttons = packageButtons(info ?? {});
  const no = (i: number) => String((page - 1) * 10 + i + 1);
  const what = tab === 'copy' ? '采集' : '面单打印';
  return (
    <div className="bo-page" data-page="serve">
      <div className="bo-panel-title">一号通</div>
      {loading ? <div className="bo-table-note">加载中…</div> : !info?.info ? <div style={{ color: 'red' }}>平台未登录一号通！</div> : (
        <div className="bo-summary">
          <div className="bo-summary-card"><div className="bo-summary-label">采集次数</div><div className="bo-summary-value">{text(info.copy_product_num)}</div>
            <button type="button" className="bo-btn" disabled={!buttons.copy} onClick={() => setMeal('copy')}>套餐购买</button></div>
          <div className="bo-summary-card"><div className="bo-summary-label">面单打印次数</div><div className="bo-summary-value">{text(info.export_dump_num)}</div>
            <button type="button" className="bo-btn" disabled={!buttons.dump} onClick={() => setMeal('dump')}>套餐购买</button></div>
        </div>
      )}
      <div className="bo-panel-title">使用记录 <button type="button" className="bo-link" onClick={() => setBuying(true)}>购买记录</button></div>
      <div className="bo-tabs">
        <button type="button" className={`bo-tab${tab === 'copy' ? ' on' : ''}`} onClick={() => setTab('copy')}>商品采集</button>
        <button type="button" className={`bo-tab${tab === 'mer_dump' ? ' on' : ''}`} onClick={() => setTab('mer_dump')}>电子面单打印</button>
      </div>
      {tab === 'copy'
        ? <Table head={['序号', '复制URL', '添加时间']} rows={rows.map((r, i) => [no(i), copyUrl(r), formatTime(r.create_time)])} empty={`暂无${what}记录`} />
        : <Table head={['序号', '订单号', '发货人', '收货人', '快递单号', '快递公司编码', '打印时间']} rows={rows.map((r, i) => [no(i), ...dumpCells(r), formatTime(r.create_time)])} empty={`暂无${what}记录`} />}
      {pager}
      {meal ? <Meals type={meal} onClose={() => setMeal(null)} /> : null}
      {buying ? <Purchases tab={tab} onClose={() => setBuying(false)} /> : null}
    </div>
  );
}
