// The goods list (module `list`): filters, figures, the goods table with its
// selection and row actions, the column choice, the export, and the editor and
// category manager dialogs. The list runs on the engine's headless core.
import { useEffect, useMemo, useState } from 'react';
import { useStore } from 'zustand';
import { createListCore, type Row } from '../../../list/listCore';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv, fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, PagerFooter, SearchField, SelectionBar, StatGrid, StatusChip, type Column } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import type { ErpPageProps } from '../pageProps';
import { CategoryManager } from './CategoryManager';
import { ChannelsDialog, GoodsDetail, ReturnDialog } from './GoodsDialogs';
import { GoodsEditor } from './GoodsEditor';
import { allGoods, EXPORT_HEADER, exportCells, STATUSES, statusTone, type GoodsOptions } from './goods';

type Rec = Record<string, unknown>;

const OPTIONAL = ['分类', '采购价', '已铺渠道', '状态'] as const;
type Optional = (typeof OPTIONAL)[number];
const BATCH = { spread: '批量铺货', off: '批量下架', stop: '批量停售' } as const;

const fail = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};

export function GoodsPage({ jump, spread }: ErpPageProps) {
  const [options, setOptions] = useState<GoodsOptions>({ categories: [], suppliers: [], warehouses: [] });
  const [kpi, setKpi] = useState<Rec | null>(null);
  const [shown, setShown] = useState<Set<Optional>>(new Set(OPTIONAL));
  const [colDialog, setColDialog] = useState<Set<Optional> | null>(null);
  const [editing, setEditing] = useState<Rec | 'new' | null>(null);
  const [cats, setCats] = useState(false);
  const [row, setRow] = useState<{ kind: 'detail' | 'return' | 'channels'; goods: Rec } | null>(null);
  const [pageCount, setPageCount] = useState(1);

  const core = useMemo(() => createListCore({
    pageSize: 8,
    initialFilters: { keyword: '', cate_id: '', status: '' },
    async fetch({ filters, page, limit }) {
      try {
        return await ErpApi.get('goods/list', { ...filters, page, limit });
      } catch (e) {
        fail(e, '商品列表加载失败', true);
        throw e;
      }
    },
    read(reply) {
      const r = unwrap(reply);
      setKpi(r.kpi ? unwrap(r.kpi) : null);
      setPageCount(num(r.pages) || Math.max(1, Math.ceil(num(r.count) / 8)));
      return { list: listOf(r), count: num(r.count) };
    },
    onLoadFailure: 'keep',
    idOf: (r) => num(r.id) || undefined,
    texts: { added: '已保存', saved: '已保存', deleted: '已删除该商品' },
    toast: (t) => notice.error(t),
    confirm: () => true,
  }), []);
  const rows = useStore(core, (s) => s.rows);
  const total = useStore(core, (s) => s.total);
  const page = useStore(core, (s) => s.page);
  const loading = useStore(core, (s) => s.loading);
  const checked = useStore(core, (s) => s.checked);
  const edited = useStore(core, (s) => s.edited);

  const loadOptions = () => ErpApi.get('goods/options').then((r) => {
    const o = unwrap(r);
    setOptions({ categories: listOf(o, 'categories'), suppliers: listOf(o, 'suppliers'), warehouses: listOf(o, 'warehouses') });
    return listOf(o, 'categories');
  }, () => [] as Rec[]);
  useEffect(() => {
    void loadOptions();
    void core.getState().load();
  }, [core]);
  // A category jump from the configuration selects that category, when one has the name.
  useEffect(() => {
    if (!jump) return;
    void loadOptions().then((list) => {
      const c = list.find((x) => str(x.cate_name) === jump.name);
      if (c) setFilter('cate_id', str(c.id));
    });
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [jump?.seq]);

  const setFilter = (key: string, value: unknown) => {
    core.getState().setFilter(key, value);
    void core.getState().search();
  };
  const reload = () => core.getState().load();

  const batch = async (kind: keyof typeof BATCH) => {
    const ids = core.getState().checked;
    if (ids.length === 0) return notice.warn('请先勾选商品');
    try {
      const r = unwrap(await ErpApi.post('goods/batch', { ids, kind }));
      notice.ok(`已${BATCH[kind]} ${num(r.updated)} 个商品`);
      core.getState().clearChecked();
      await reload();
    } catch (e) {
      fail(e, '操作失败');
    }
  };
  const relist = async (g: Rec) => {
    try {
      await ErpApi.post('goods/batch', { ids: [num(g.id)], kind: 'spread' });
      notice.ok('已上架');
      await reload();
    } catch (e) {
      fail(e, '操作失败');
    }
  };
  const exportAll = async () => {
    try {
      const list = await allGoods(core.getState().applied);
      downloadCsv('商品档案.csv', EXPORT_HEADER, list.map(exportCells));
      notice.ok('已导出商品档案');
    } catch (e) {
      fail(e, '导出失败', true);
    }
  };

  const allOnPage = rows.length > 0 && rows.every((r) => checked.includes(num(r.id)));
  const first = (g: Row) => unwrap(Array.isArray(g.skus) ? g.skus[0] : undefined);
  const columns: Column<Row>[] = [
    {
      title: <input type="checkbox" aria-label="全选" checked={allOnPage} onChange={() => core.getState().toggleAllChecked()} />, width: 36,
      render: (g) => <input type="checkbox" aria-label={`选择 ${str(g.name)}`} checked={checked.includes(num(g.id))} onChange={() => core.getState().toggleChecked(num(g.id))} />,
    },
    {
      title: '商品', render: (g) => (
        <div className="erp-goods-cell">
          <span className="erp-avatar">{str(g.name).slice(0, 1)}</span>
          <div><div>{str(g.name)}</div><div className="erp-card-sub">{`${str(first(g).sku) || '—'} · ${str(first(g).bar_code) || str(g.barcode) || '—'}`}</div></div>
        </div>
      ),
    },
    ...(shown.has('分类') ? [{ title: '分类', render: (g: Row) => str(g.cate_name) || '—' }] : []),
    ...(shown.has('采购价') ? [{
      title: '采购价', render: (g: Row) => {
        const n = num(g.sku_count) || (Array.isArray(g.skus) ? g.skus.length : 0);
        return <div><div>{n > 1 ? `起 ${fmtMoney(g.min_cost)}` : fmtMoney(g.min_cost)}</div>{n > 1 && <div className="erp-card-sub">{`${n} 种规格`}</div>}</div>;
      },
    }] : []),
    {
      title: '库存', render: (g) => (
        <div>
          <div>{`${num(g.avail)}${str(g.aux_unit) ? ` ${str(g.aux_unit)}` : ''}`}</div>
          <div className={`erp-card-sub erp-stock-${str(g.stock_cls)}`}>{`${str(g.stock_sub)}（在库 ${num(g.in_stock)} / 占 ${num(g.locked)}）`}</div>
        </div>
      ),
    },
    ...(shown.has('已铺渠道') ? [{
      title: '已铺渠道', render: (g: Row) => {
        const n = Array.isArray(g.channels) ? g.channels.length : 0;
        return <button type="button" className="erp-link" onClick={() => setRow({ kind: 'channels', goods: g })}>{str(g.biz_status) === '已下架' ? '已清空' : n > 0 ? `${n} 个渠道` : '—'}</button>;
      },
    }] : []),
    ...(shown.has('状态') ? [{ title: '状态', render: (g: Row) => <StatusChip tone={statusTone(str(g.biz_status))}>{str(g.biz_status)}</StatusChip> }] : []),
    {
      title: '操作', render: (g) => {
        const off = str(g.biz_status) === '已下架' || str(g.biz_status) === '停售';
        return (
          <span>
            <button type="button" className="erp-link" onClick={() => setRow({ kind: 'detail', goods: g })}>详情</button>
            <button type="button" className="erp-link" onClick={() => setEditing(g)}>编辑</button>
            {off
              ? <button type="button" className="erp-link" onClick={() => void relist(g)}>上架</button>
              : <button type="button" className="erp-link" onClick={spread}>铺货</button>}
            <button type="button" className="erp-link" onClick={() => setRow({ kind: 'return', goods: g })}>退货</button>
          </span>
        );
      },
    },
  ];
  const k = kpi ?? {};
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={str(edited.keyword)} placeholder="搜索商品名称 / SKU / 条码" onChange={(v) => setFilter('keyword', v)} />
        <select className="erp-inp" aria-label="分类" value={str(edited.cate_id)} onChange={(e) => setFilter('cate_id', e.target.value)}>
          <option value="">全部分类</option>
          {options.categories.map((c) => <option key={str(c.id)} value={str(c.id)}>{str(c.cate_name)}</option>)}
        </select>
        <button type="button" className="erp-link" onClick={() => setCats(true)}>管理</button>
        <select className="erp-inp" aria-label="状态" value={str(edited.status)} onChange={(e) => setFilter('status', e.target.value)}>
          <option value="">全部状态</option>
          {STATUSES.map((s) => <option key={s} value={s}>{s}</option>)}
        </select>
        <button type="button" className="erp-btn" onClick={() => void exportAll()}>导出</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => setEditing('new')}>+ 新增商品</button>
        {loading && <span className="erp-card-sub">加载中…</span>}
      </div>
      <StatGrid stats={[
        { label: '在仓 SKU', value: num(k.sku), note: kpi ? str(k.sku_sub) : '—' },
        { label: '可用库存', value: num(k.avail), unit: '件', note: kpi ? str(k.avail_sub) : '—' },
        { label: '库存成本', value: fmtMoney(k.cost), note: kpi ? str(k.cost_sub) || '按采购价计 · 不含售价' : '按采购价计 · 不含售价' },
        { label: '库存预警', value: num(k.warn), note: kpi ? str(k.warn_sub) : '—' },
      ]} />
      <Card title="商品档案" sub={`共 ${num(k.total_sku)} 个 SKU · 仓库只维护采购价，售价在渠道侧生成`} actions={<button type="button" className="erp-link" onClick={() => setColDialog(new Set(shown))}>列设置</button>}>
        <SelectionBar count={checked.length}>
          {(Object.keys(BATCH) as Array<keyof typeof BATCH>).map((b) => <button type="button" key={b} className="erp-btn" onClick={() => void batch(b)}>{BATCH[b]}</button>)}
          <button type="button" className="erp-link" onClick={() => core.getState().clearChecked()}>清空选择</button>
        </SelectionBar>
        <ErpTable columns={columns} rows={rows} rowKey={(g) => num(g.id)} empty="没有符合条件的商品，换个筛选条件或新增商品" />
        <PagerFooter total={total} page={page} pages={pageCount} pageSize={8} unit="个商品" onPage={(p) => void core.getState().setPage(p)} />
      </Card>
      {colDialog && (
        <ErpDialog open title="列设置" onClose={() => setColDialog(null)} okText="保存" onOk={() => { setShown(colDialog); setColDialog(null); notice.ok('列设置已更新'); }}>
          <p>勾选要在商品档案列表显示的列。</p>
          {OPTIONAL.map((c) => (
            <label key={c} style={{ marginRight: 12 }}>
              <input type="checkbox" checked={colDialog.has(c)} onChange={() => { const n = new Set(colDialog); if (n.has(c)) n.delete(c); else n.add(c); setColDialog(n); }} /> {c}
            </label>
          ))}
        </ErpDialog>
      )}
      {editing && <GoodsEditor goods={editing === 'new' ? null : editing} options={options} onClose={() => setEditing(null)} onSaved={() => { setEditing(null); void reload(); }} />}
      {row?.kind === 'detail' && (
        <GoodsDetail goods={row.goods} onClose={() => setRow(null)} onReturn={(g) => setRow({ kind: 'return', goods: g })} onSpread={spread} onDeleted={() => { setRow(null); void reload(); }} />
      )}
      {row?.kind === 'return' && <ReturnDialog goods={row.goods} warehouses={options.warehouses} onClose={() => setRow(null)} onDone={() => { setRow(null); void reload(); }} />}
      {row?.kind === 'channels' && <ChannelsDialog goods={row.goods} onClose={() => setRow(null)} onSpread={spread} onChanged={() => void reload()} />}
      {cats && <CategoryManager onClose={() => setCats(false)} onSaved={() => { setCats(false); void loadOptions(); void reload(); }} />}
    </div>
  );
}
