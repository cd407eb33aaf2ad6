// The processed intents: the current store's order drafts, filtered by their
// state and a search, converted into real orders or cancelled one at a time.
import './vision.css';
import { Button, Input } from 'antd';
import { useEffect, useMemo, useRef, useState } from 'react';
import { openExternal } from '../../desktop/bridge';
import { backofficeWebBase } from '../../core/serverBases';
import { dateTimeText, DRAFT_STATUS_TEXT, draftStatusOf, matchesDraft, money, type DraftFilter, type DraftRecord } from './visionModel';
import { currentStore, NO_STORE, VisionStore } from './visionStore';
import type { ToastKind } from '../../core/toast';

const FILTERS: Array<[DraftFilter, string]> = [['all', '全部意向'], ['waiting', '待转单'], ['converted', '已转单'], ['cancelled', '已作废']];

export function ProcessedTab({ toast }: { toast(text: string, kind?: ToastKind): void }) {
  const records = VisionStore((s) => s.records);
  const loading = VisionStore((s) => s.recordsLoading);
  const busy = VisionStore((s) => s.draftBusy);
  const [filter, setFilter] = useState<DraftFilter>('all');
  const [search, setSearch] = useState('');
  const storeId = currentStore().id;
  const toastRef = useRef(toast);
  toastRef.current = toast;

  useEffect(() => {
    if (!storeId) toastRef.current(NO_STORE, 'warning');
    else void VisionStore.getState().loadRecords();
  }, [storeId]);

  const counts = useMemo(() => {
    const c: Record<DraftFilter, number> = { all: records.length, waiting: 0, converted: 0, cancelled: 0 };
    for (const r of records) c[draftStatusOf(r)] += 1;
    return c;
  }, [records]);
  const shown = records.filter((r) => matchesDraft(r, filter, search));

  const view = async (r: DraftRecord) => {
    const ok = await openExternal(`${backofficeWebBase()}/merchant/order/list?keyword=${encodeURIComponent(String(r.order_id))}`).catch(() => false);
    if (!ok) toast('无法打开商户后台，请手动前往查看', 'error');
  };

  return (
    <div className="vo-done">
      <div className="vo-heading">
        <div className="vo-heading-title">已处理意向</div>
        <div className="vo-muted">采集确认后的意向单：待转单的草稿可生成正式订单，已转单的可跳转商户后台查看</div>
      </div>
      <div className="vo-counters">
        {FILTERS.map(([key, label]) => (
          <button key={key} type="button" data-filter={key} className={`vo-counter${filter === key ? ' on' : ''}`} onClick={() => setFilter(key)}>
            <span className="vo-counter-n">{counts[key]}</span>
            <span>{label}</span>
          </button>
        ))}
      </div>
      <div className="vo-toolbar">
        <span className="vo-list-title">{`意向单列表（${shown.length}）`}</span>
        <span className="vo-grow" />
        <Input className="vo-search" allowClear placeholder="搜索单号 / 客户 / 备注" value={search} onChange={(e) => setSearch(e.target.value)} />
        <Button onClick={() => VisionStore.getState().setTab('raw')}>采集日志</Button>
        <Button onClick={() => void VisionStore.getState().loadRecords()}>刷新</Button>
      </div>
      <table className="vo-table vo-drafts">
        <thead>
          <tr>{['意向单号', '状态', '客户', '商品', '预估金额', '创建时间', '操作'].map((h) => <th key={h}>{h}</th>)}</tr>
        </thead>
        <tbody>
          {loading && records.length === 0 ? <tr><td colSpan={7} className="vo-empty">加载中…</td></tr>
            : shown.length === 0 ? <tr><td colSpan={7} className="vo-empty">暂无符合条件的意向单</td></tr>
            : shown.map((r) => {
              const st = draftStatusOf(r);
              return (
                <tr key={r.draft_id} data-draft={r.draft_id} data-status={st}>
                  <td>
                    <div>{r.order_sn}</div>
                    {st === 'converted' && <div className="vo-muted">{`订单 #${r.order_id} · 转单 ${dateTimeText(r.convert_time)}`}</div>}
                  </td>
                  <td><span className={`vo-status ${st}`}>{DRAFT_STATUS_TEXT[st]}</span></td>
                  <td>{r.customer_name || '—'}</td>
                  <td>{`${r.item_count} 项`}</td>
                  <td>{money(r.total_estimate)}</td>
                  <td>{dateTimeText(r.create_time)}</td>
                  <td className="vo-ops">
                    {st === 'waiting' && (
                      <a className="vo-op-convert" onClick={() => busy === null && void VisionStore.getState().convert(r, toast)}>转正式订单</a>
                    )}
                    {st === 'converted' && <a className="vo-op-view" onClick={() => void view(r)}>查看订单</a>}
                    {st !== 'converted' && (
                      <a className="vo-op-cancel" onClick={() => busy === null && void VisionStore.getState().cancel(r, toast)}>作废</a>
                    )}
                  </td>
                </tr>
              );
            })}
        </tbody>
      </table>
    </div>
  );
}
