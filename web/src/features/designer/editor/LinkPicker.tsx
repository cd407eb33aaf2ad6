// 选择链接: a storefront page, product, category, designer page or a custom path.
import './designer.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { diyApi } from '../api';
import { categoryLinks, FIXED_LINKS, matches, pageLinks, productLinks, type LinkEntry } from './links';

type Tab = '链接' | '商品分类' | '商品' | '微页面' | '自定义';
const TABS: Tab[] = ['链接', '商品分类', '商品', '微页面', '自定义'];

const LOADERS: Partial<Record<Tab, () => Promise<LinkEntry[]>>> = {
  商品: () => call('workbench', { method: 'get', path: 'product/lst', params: { page: 1, limit: 60, status: 1 } }).then(productLinks),
  商品分类: () => call('workbench', { method: 'get', path: 'product/category/lst' }).then(categoryLinks),
  微页面: () => diyApi.list({ page: 1, limit: 60 }).then(pageLinks),
};

export function LinkPicker({ onClose, onPick }: { onClose(): void; onPick(link: { name: string; url: string }): void }) {
  const [tab, setTab] = useState<Tab>('链接');
  const [rows, setRows] = useState<LinkEntry[]>([]);
  const [loading, setLoading] = useState(false);
  const [q, setQ] = useState('');
  const [chosen, setChosen] = useState<LinkEntry | null>(null);
  const [custom, setCustom] = useState({ name: '', url: '' });

  useEffect(() => {
    const load = LOADERS[tab];
    // a choice belongs to its tab: 确定 never returns an entry the merchant no longer sees
    setQ('');
    setChosen(null);
    if (!load) return setRows(tab === '链接' ? [...FIXED_LINKS] : []);
    let live = true;
    setLoading(true);
    setRows([]);
    load().then((r) => live && setRows(r), () => live && setRows([])).finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [tab]);

  const shown = rows.filter((r) => matches(r, q));
  return (
    <div className="dz-mask" onClick={onClose}>
      <div className="dz-linkpicker" role="dialog" aria-label="选择链接" onClick={(e) => e.stopPropagation()}>
        <div className="dz-dialog-title">选择链接</div>
        <div className="dz-lp-body">
          <nav className="dz-lp-tabs">
            {TABS.map((t) => <button type="button" key={t} className={tab === t ? 'on' : ''} onClick={() => setTab(t)}>{t}</button>)}
          </nav>
          <div className="dz-lp-main">
            {tab === '自定义' ? (
              <div>
                <div className="dz-row"><span className="dz-label">名称</span><input className="dz-input" placeholder="请输入链接名称" value={custom.name} onChange={(e) => setCustom({ ...custom, name: e.target.value })} /></div>
                <div className="dz-row"><span className="dz-label">跳转路径</span><input className="dz-input" placeholder="如 /pages/index/index" value={custom.url} onChange={(e) => setCustom({ ...custom, url: e.target.value })} /></div>
              </div>
            ) : (
              <>
                {tab !== '链接' && <input className="dz-input dz-lp-search" placeholder="搜索" value={q} onChange={(e) => setQ(e.target.value)} />}
                {loading ? <div className="dz-lp-note">加载中…</div> : shown.length === 0 ? <div className="dz-lp-note">暂无数据</div> : (
                  <ul className="dz-lp-list">
                    {shown.map((r, i) => (
                      <li key={`${r.url}${i}`}>
                        <button type="button" className={chosen === r ? 'on' : ''} style={{ paddingLeft: 8 + (r.depth ?? 0) * 14 }} onClick={() => setChosen(r)}>
                          {r.pic ? <img src={r.pic} alt="" /> : null}
                          <span>{r.name}</span>
                          {r.price ? <span className="dz-lp-price">{r.price}</span> : null}
                        </button>
                      </li>
                    ))}
                  </ul>
                )}
              </>
            )}
          </div>
        </div>
        <div className="dz-dialog-foot">
          <button type="button" className="dz-btn" onClick={onClose}>取消</button>
          <button
            type="button"
            className="dz-btn primary"
            onClick={() => onPick(tab === '自定义' ? custom : chosen?.url ? { name: chosen.name, url: chosen.url } : { name: '', url: '' })}
          >确定</button>
        </div>
      </div>
    </div>
  );
}
