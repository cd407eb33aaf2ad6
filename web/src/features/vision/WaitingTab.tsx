// The waiting intents: search and store filter, eight rows a page, and the
// conversation and confirmation dialogs. Every text that came from a chat is
// rendered as a React text node, never as markup.
import './vision.css';
import { Button, Input, Select } from 'antd';
import { useMemo, useState } from 'react';
import { ConfirmDialog } from './ConfirmDialog';
import { ConversationDialog } from './ConversationDialog';
import { amountText, customerOf, intentTime, matchesIntent, storeChoices, storeColour, type Extract } from './visionModel';
import { VisionStore } from './visionStore';
import type { ToastKind } from '../../core/toast';

const PAGE_SIZE = 8;

export function StoreDot({ name }: { name: string }) {
  if (!name) return <span className="vo-muted">未关联</span>;
  return (
    <span className="vo-store">
      <i className="vo-dot" style={{ background: storeColour(name) }} />
      {name}
    </span>
  );
}

export function IntentItems({ x }: { x: Extract }) {
  if (x.extract.items.length === 0) return <span className="vo-warn">缺商品</span>;
  return (
    <div className="vo-items">
      {x.extract.items.map((i, n) => (
        <div key={n} className="vo-item">
          {i.name || '商品'} <span className="vo-muted">{`${i.spec} ×${i.qty}`}</span>
        </div>
      ))}
    </div>
  );
}

export function WaitingTab({ toast }: { toast(text: string, kind?: ToastKind): void }) {
  const intents = VisionStore((s) => s.intents);
  const loading = VisionStore((s) => s.intentsLoading);
  const loadError = VisionStore((s) => s.intentsError);
  const busyId = VisionStore((s) => s.busyId);
  const processed = VisionStore((s) => s.processed);
  const [search, setSearch] = useState('');
  const [store, setStore] = useState('');
  const [page, setPage] = useState(1);
  const [talk, setTalk] = useState<Extract | null>(null);
  const [confirming, setConfirming] = useState<Extract | null>(null);

  const stores = useMemo(() => storeChoices(intents), [intents]);
  const filtered = useMemo(() => intents.filter((x) => matchesIntent(x, search, store)), [intents, search, store]);
  const pages = Math.max(1, Math.ceil(filtered.length / PAGE_SIZE));
  const at = Math.min(page, pages);
  const rows = filtered.slice((at - 1) * PAGE_SIZE, at * PAGE_SIZE);

  const reload = () => {
    void VisionStore.getState().loadIntents();
    void VisionStore.getState().loadRecords();
  };
  const ignore = (x: Extract) => VisionStore.getState().ignore(x);

  return (
    <div className="vo-waiting">
      <div className="vo-toolbar">
        <Input className="vo-search" allowClear placeholder="搜索客户 / 店铺 / 商品 / 客服" value={search}
          onChange={(e) => { setSearch(e.target.value); setPage(1); }} />
        <Select className="vo-store-choice" value={store} onChange={(v) => { setStore(v); setPage(1); }}
          options={[{ value: '', label: '全部店铺' }, ...stores.map((s) => ({ value: s, label: s }))]} />
        <span className="vo-grow" />
        <Button onClick={() => toast('导出需接入报表服务，暂未开放', 'info')}>导出</Button>
        <Button onClick={() => toast('模拟命中需开启视觉值守采集，当前为真实数据模式', 'info')}>模拟命中</Button>
        <Button onClick={reload}>刷新</Button>
      </div>
      {loadError && intents.length > 0 && <div className="vo-load-failed">刷新失败：{loadError}（显示的是上次加载的结果）</div>}
      <table className="vo-table">
        <thead>
          <tr>
            {['会话 / 客户', '店铺', '意向商品', '金额', '状态', '客服', '时间', '操作'].map((h) => <th key={h}>{h}</th>)}
          </tr>
        </thead>
        <tbody>
          {loading && intents.length === 0 ? (
            <tr><td colSpan={8} className="vo-empty">加载中…</td></tr>
          ) : loadError && intents.length === 0 ? (
            <tr><td colSpan={8} className="vo-empty vo-load-failed">成交意向加载失败：{loadError}</td></tr>
          ) : rows.length === 0 ? (
            <tr><td colSpan={8} className="vo-empty">暂无命中的成交意向</td></tr>
          ) : rows.map((x) => (
            <tr key={x.id} data-intent={x.id}>
              <td>
                <span className="vo-customer">{customerOf(x) || '—'}</span>
                <span className="vo-tag">{x.extract.channel || '微信'}</span>
              </td>
              <td><StoreDot name={x.extract.target_store} /></td>
              <td><IntentItems x={x} /></td>
              <td className="vo-amount">{amountText(x.extract.items)}</td>
              <td><span className="vo-state">待确认</span></td>
              <td>—</td>
              <td className="vo-time">{intentTime(x)}</td>
              <td className="vo-ops">
                <a onClick={() => setTalk(x)}>会话</a>
                <a className="vo-op-confirm" onClick={() => busyId === null && setConfirming(x)}>{busyId === x.id ? '…' : '确认开单'}</a>
                <a className="vo-op-ignore" onClick={() => void ignore(x)}>忽略</a>
              </td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="vo-footer">
        <span className="vo-footer-text">{`共 ${filtered.length} 条 · 待确认 ${intents.length} 条 · 已处理 ${processed}`}</span>
        <span className="vo-pager">
          <a className={at <= 1 ? 'disabled' : ''} onClick={() => at > 1 && setPage(at - 1)}>上一页</a>
          {Array.from({ length: pages }, (_, i) => i + 1).map((n) => (
            <a key={n} className={n === at ? 'on' : ''} onClick={() => setPage(n)}>{n}</a>
          ))}
          <a className={at >= pages ? 'disabled' : ''} onClick={() => at < pages && setPage(at + 1)}>下一页</a>
        </span>
      </div>
      {talk && (
        <ConversationDialog x={talk} onClose={() => setTalk(null)}
          onIgnore={() => void ignore(talk).then(() => setTalk(null))}
          onConfirm={() => { const x = talk; setTalk(null); setConfirming(x); }} />
      )}
      {confirming && (
        <ConfirmDialog x={confirming} toast={toast} onClose={() => setConfirming(null)} />
      )}
    </div>
  );
}
