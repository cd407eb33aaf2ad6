// 账单管理: summary cards and the daily or monthly bills of the store, each
// with its detail and a CSV download.
import '../../../list/backoffice/backoffice.css';
import './statement.css';
import { useEffect, useState } from 'react';
import { useStore } from 'zustand';
import { confirmBox } from '../../../desktop/browser';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import { CSV_PRESETS, exportCsv, exportReply, type ExportOutcome } from '../../../list/csv';
import { encodeDateRange } from '../../../list/dateRange';
import { defineListPage, type Row } from '../../../list/definePage';
import { ListView, useListPage } from '../../../list/ListPage';
import type { PageProps } from '../types';
import { runningNo } from './runningNo';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

const ICONS: Record<string, string> = { 'el-icon-s-goods': '🛍', 'el-icon-s-order': '🧾', 'el-icon-s-cooperation': '💼', 'el-icon-s-finance': '💰' };
const COLOURS: Array<[string, string]> = [['#e4ecff', '#4d7cfe'], ['#fff3e0', '#ffab2b'], ['#eaf9e1', '#6dd230'], ['#ffeaf4', '#ff85c0'], ['#f1e4ff', '#b37feb']];
/** The icon and the ring/disc colours of the i-th summary card. */
export const cardLook = (className: unknown, i: number) => ({ icon: ICONS[text(className)] ?? ICONS['el-icon-s-cooperation'], colours: COLOURS[i % COLOURS.length] });

const billDate = (range: unknown) => encodeDateRange('dashTrim', 'date', Array.isArray(range) ? (range as string[]) : []);

/** "下载账单": the bill's detail rows as CSV, pages of 50, at most 20. */
export function downloadBill(type: unknown, time: string, toast: (t: string, kind?: ToastKind) => void): Promise<ExportOutcome> {
  return exportCsv({
    preset: CSV_PRESETS.ledger,
    name: `账单_${time}`,
    texts: { start: '正在生成账单…', empty: '没有可导出数据', done: '已下载', failed: '下载失败' },
    toast,
    fetchPage: async (page, limit) => exportReply(await call('workbench', { method: 'get', path: `financial_record/detail_export/${encodeURIComponent(text(type))}`, params: { page, limit, date: time } })),
  });
}

function BillDetail({ row, type, toast, onClose }: { row: Row; type: unknown; toast(t: string, kind?: ToastKind): void; onClose(): void }) {
  const [d, setD] = useState<Rec | null>(null);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: `financial_record/detail/${encodeURIComponent(text(type))}`, params: { date: text(row.time) } })
      .then((r) => live && setD(rec(r)), (e) => {
        if (!live) return;
        reportFailure(toast, e, '详情获取失败');
        onClose();
      });
    return () => { live = false; };
    // Loaded once per opened dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const block = (b: Rec, k: string) => (
    <div className="bo-bill-block" key={k}>
      <div className="bo-bill-title">{text(b.title)}</div>
      <div className="bo-money-out">{text(b.number)}元</div>
      <div>{text(b.count)}</div>
      {(Array.isArray(b.data) ? (b.data as unknown[][]) : []).map((cells, i) => (
        <div className="bo-bill-line" key={i}>{(Array.isArray(cells) ? cells : []).map((c, j) => <span key={j}>{text(c)}</span>)}</div>
      ))}
    </div>
  );
  const footer = <button type="button" className="bo-btn primary" onClick={onClose}>我知道了</button>;
  return (
    <Dialog title={Number(type) === 2 ? '月账单详情' : '日账单详情'} width={860} onClose={onClose} footer={footer}>
      {d ? <div className="bo-bill"><div className="bo-bill-date">{text(d.date)}</div>{['income', 'expend', 'charge'].map((k) => block(rec(d[k]), k))}</div> : null}
    </Dialog>
  );
}

export const statementList = defineListPage({
  key: 'statement',
  list: { path: 'financial_record/lst' },
  idKeys: ['time'],
  pageSize: 10,
  onLoadFailure: 'empty',
  quietLoading: true,
  filterTitle: '筛选条件',
  filters: [{ kind: 'dateRange', key: 'date', label: '时间选择', encode: 'dashTrim' }],
  tabs: { key: 'type', items: [{ label: '日账单', value: 1 }, { label: '月账单', value: 2 }] },
  columns: [
    { title: '序号', render: runningNo },
    { title: '日期', key: 'time' },
    { title: '账期内收入', key: 'income' },
    { title: '账期内支出', key: 'expend' },
    { title: '商户应入账金额', key: 'charge' },
  ],
  rowActions: [
    { label: '详情', run: { open: 'bill' } },
    { label: '下载账单', run: (row, page) => downloadBill(page.store.getState().tab, text(row.time), page.toast) },
  ],
  dialogs: {
    bill: ({ row, page, close }) => (row ? <BillDetail row={row} type={page.store.getState().tab} toast={page.toast} onClose={close} /> : null),
  },
});

function Cards({ range }: { range: unknown }) {
  const [cards, setCards] = useState<Rec[]>([]);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'financial_record/title', params: billDate(range) })
      .then((r) => live && setCards(Array.isArray(rec(r).stat) ? (rec(r).stat as unknown[]).map(rec) : []), () => live && setCards([]));
    return () => { live = false; };
  }, [range]);
  return (
    <div className="bo-cards" style={{ display: 'grid', gridTemplateColumns: 'repeat(4, 1fr)', gap: 12 }}>
      {cards.map((c, i) => {
        const look = cardLook(c.className, i);
        return (
          <div className="bo-card" key={i}>
            <span className="bo-card-icon" style={{ background: look.colours[0], color: look.colours[1] }}>{look.icon}</span>
            <div><div className="bo-card-count">{text(c.count)}</div><div className="bo-card-name">{text(c.name)}</div></div>
          </div>
        );
      })}
    </div>
  );
}

export function StatementPage({ toast = () => undefined }: PageProps) {
  const page = useListPage(statementList, { toast, confirm: confirmBox });
  const applied = useStore(page.store, (s) => s.applied);
  return <ListView page={page} header={<Cards range={applied.date} />} />;
}

