// The list's own dialogs: the type picker, the label dialogs, 批量设置, the
// recycle-bin question, collect and its records, the quick edit and the reviews.
import './product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { Dialog, Pager } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import { indentTree, toListPage, type TreeNode } from '../../../list/backoffice/format';
import type { DialogProps, Row, RowId } from '../../../list/definePage';
import { pageCount } from '../../../list/read';
import { act, countText, report } from './actions';
import { labelOption, productApi } from './api';
import { idList } from './form';
import { num } from './sku';
import { failureToast } from '../../../core/toast';
import { PRODUCT_TYPES } from './types';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const checkedIds = (p: DialogProps): RowId[] => p.page.store.getState().checked;

export function TypePickerDialog({ page, close }: DialogProps) {
  const [type, setType] = useState(0);
  const foot = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" onClick={() => page.store.getState().open('add', { type })}>确定</button>
    </>
  );
  return (
    <Dialog title="添加商品类型" width={720} onClose={close} footer={foot}>
      <div className="pe-warn">不同商品类型可编辑的字段内容不同，商品类型一旦发布后将不可更改。</div>
      <div className="pe-type-cards">
        {PRODUCT_TYPES.map((t) => (
          <button type="button" key={t.value} title={t.tip} className={`pe-type-card${t.value === type ? ' on' : ''}`} onClick={() => setType(t.value)}>
            <span className="pe-type-label">{t.label}</span>
            <span className="pe-type-sub">({t.sub})</span>
          </button>
        ))}
      </div>
    </Dialog>
  );
}

function useLabels() {
  const [labels, setLabels] = useState<Array<{ value: number; label: string }> | null>(null);
  useEffect(() => {
    let live = true;
    productApi.labels().then((l) => live && setLabels(l.map(labelOption)), () => live && setLabels([]));
    return () => { live = false; };
  }, []);
  return labels;
}

function LabelChips({ value, onChange }: { value: number[]; onChange(v: number[]): void }) {
  const labels = useLabels();
  if (labels === null) return null;
  if (labels.length === 0) return <div className="bo-table-note">暂无可选标签</div>;
  return (
    <div className="pe-chips">
      {labels.map((l) => (
        <button type="button" key={l.value} className={`bo-chip${value.includes(l.value) ? ' on' : ''}`}
          onClick={() => onChange(value.includes(l.value) ? value.filter((v) => v !== l.value) : [...value, l.value])}>{l.label}</button>
      ))}
    </div>
  );
}

/** "设置商品标签（已选 N 项）" on the checked rows. */
export function BatchLabelDialog(p: DialogProps) {
  const ids = checkedIds(p);
  const [chosen, setChosen] = useState<number[]>([]);
  const ok = () => {
    if (chosen.length === 0) return p.page.toast('请先选择标签', 'warning');
    void act(p.page, () => productApi.batchLabels(ids, chosen), countText('已为 ', ids.length, ' 项设置标签'));
  };
  const foot = (
    <>
      <button type="button" className="bo-btn" onClick={p.close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={p.busy} onClick={ok}>确定</button>
    </>
  );
  return (
    <Dialog title={`设置商品标签（已选 ${ids.length} 项）`} onClose={p.close} footer={foot}>
      <LabelChips value={chosen} onChange={setChosen} />
    </Dialog>
  );
}

/** "商品标签" or "活动标签" of one row. */
export function RowLabelDialog(p: DialogProps & { which: 'product' | 'activity' }) {
  const row = p.row ?? {};
  const id = row.product_id as RowId;
  const [chosen, setChosen] = useState<number[]>(() => idList(p.which === 'product' ? row.mer_labels : row.activity_label_ids));
  const ok = () => void act(p.page, () => (p.which === 'product' ? productApi.labelsOf(id, chosen) : productApi.batchLabels([id], chosen)),
    p.which === 'product' ? '商品标签已保存' : '活动标签已保存');
  const foot = (
    <>
      <button type="button" className="bo-btn" onClick={p.close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={p.busy} onClick={ok}>确定</button>
    </>
  );
  return (
    <Dialog title={p.which === 'product' ? '商品标签' : '活动标签'} onClose={p.close} footer={foot}>
      <LabelChips value={chosen} onChange={setChosen} />
    </Dialog>
  );
}

export function BatchSetDialog(p: DialogProps) {
  const ids = checkedIds(p);
  return (
    <Dialog title={`批量设置（已选 ${ids.length} 项）`} onClose={p.close}>
      <div className="pe-batch-set">
        <button type="button" className="bo-btn" onClick={() => p.page.store.getState().open('batchLabels', null)}>设置商品标签</button>
        <button type="button" className="bo-btn" disabled={p.busy}
          onClick={() => void act(p.page, () => productApi.batchHot(ids), countText('已为 ', ids.length, ' 项开启大图推荐'))}>开启大图推荐</button>
      </div>
    </Dialog>
  );
}

export function RecycleDialog(p: DialogProps) {
  const row = p.row ?? {};
  const foot = (
    <>
      <button type="button" className="bo-btn" onClick={p.close}>取消</button>
      <button type="button" className="bo-btn danger" disabled={p.busy}
        onClick={() => void act(p.page, () => productApi.remove(row.product_id as RowId), '商品已移入回收站')}>删除</button>
    </>
  );
  return (
    <Dialog title="删除商品" width={420} onClose={p.close} footer={foot}>
      <div className="bo-confirm">{`确定将「${text(row.store_name)}」（ID ${text(row.product_id)}）移入回收站吗？`}</div>
    </Dialog>
  );
}

export function CollectDialog(p: DialogProps) {
  const [url, setUrl] = useState('');
  const [error, setError] = useState('');
  const [running, setRunning] = useState(false);
  const [got, setGot] = useState<Row | null>(null);
  const close = () => (setUrl(''), setError(''), setGot(null), p.close());
  const start = async () => {
    if (!url.trim()) return setError('请输入商品链接');
    setRunning(true);
    setError('');
    try {
      const r = await productApi.collect(url.trim());
      setGot(r ?? {});
      p.page.toast('采集成功，请在列表中上架', 'success');
      void p.page.reload();
    } catch (e) {
      // The dialog's line replaces the request's own toast: one message for one failure.
      setError(failureToast(e, '采集失败') ?? '');
    } finally {
      setRunning(false);
    }
  };
  const foot = (
    <>
      <button type="button" className="bo-btn" onClick={close}>关闭</button>
      <button type="button" className="bo-btn primary" disabled={!url || running} onClick={() => void start()}>{running ? '采集中…' : '开始采集'}</button>
    </>
  );
  return (
    <Dialog title="商品采集" onClose={close} footer={foot}>
      <div className="pe-hint">粘贴淘宝 / 京东商品链接，系统将解析商品信息（需平台开启「采集」第三方服务）。</div>
      <input className="pe-wide" name="collect_url" value={url} onChange={(e) => setUrl(e.target.value)} />
      {error ? <div className="pe-error">{error}</div> : null}
      {got ? (
        <div className="pe-collected">
          <div>解析结果</div>
          <div>名称：{text(got.store_name)}</div>
          <div>售价：¥{num(got.price).toFixed(2)}</div>
          <div>库存：{text(got.stock)}</div>
        </div>
      ) : null}
    </Dialog>
  );
}

/** A paged list of 10 a page inside a dialog. */
function usePaged(load: (page: number) => Promise<unknown>) {
  const [n, setN] = useState(1);
  const [got, setGot] = useState<{ list: Row[]; count: number }>({ list: [], count: 0 });
  useEffect(() => {
    let live = true;
    load(n).then((r) => live && setGot(toListPage<Row>(r)), () => undefined);
    return () => { live = false; };
    // The loader is fixed for the dialog's life.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [n]);
  const pager = <Pager total={got.count} page={n} pages={pageCount(got.count, 10)} onPrev={() => setN(n - 1)} onNext={() => setN(n + 1)} />;
  return { rows: got.list, pager };
}

export function RecordsDialog(p: DialogProps) {
  const { rows, pager } = usePaged(productApi.collectRecords);
  return (
    <Dialog title="采集记录" width={760} onClose={p.close}>
      <table className="bo-table">
        <thead><tr><th>平台</th><th>使用次数</th><th>剩余次数</th><th>链接</th><th>操作时间</th></tr></thead>
        <tbody>
          {rows.length === 0 ? <tr><td className="bo-table-note" colSpan={5}>暂无采集记录</td></tr> : rows.map((r, i) => (
            <tr key={i}>
              <td>{text(r.type)}</td><td>{text(r.num ?? r.use_num)}</td><td>{text(r.number ?? r.residue_num)}</td>
              <td className="pe-one-line">{text(r.info ?? r.url)}</td><td>{text(r.create_time)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      {pager}
    </Dialog>
  );
}

export function ReviewsDialog(p: DialogProps) {
  const id = (p.row ?? {}).product_id as RowId;
  const { rows, pager } = usePaged((n) => productApi.reviews(id, n));
  return (
    <Dialog title="商品评价" width={680} onClose={p.close}>
      {rows.length === 0 ? <div className="bo-table-note">暂无评价</div> : rows.map((r, i) => {
        const stars = Math.max(0, Math.min(5, Math.round(num(r.star ?? r.rate ?? 5))));
        return (
          <div className="pe-review" key={i}>
            <div className="pe-review-head">
              <span>{text(r.nickname || r.user_name) || '匿名用户'}</span>
              <span className="pe-stars">{'★'.repeat(stars)}{'☆'.repeat(5 - stars)}</span>
              <span className="pe-review-time">{text(r.create_time)}</span>
            </div>
            <div>{text(r.comment || r.content) || '（买家未填写评价内容）'}</div>
          </div>
        );
      })}
      {pager}
    </Dialog>
  );
}

interface QuickRow { image: string; price: string; cost: string; ot_price: string; stock: string; [k: string]: unknown }

export function QuickEditDialog(p: DialogProps) {
  const id = (p.row ?? {}).product_id as RowId;
  const [tree, setTree] = useState<TreeNode[]>([]);
  const [cate, setCate] = useState('');
  const [specType, setSpecType] = useState(0);
  const [rows, setRows] = useState<QuickRow[]>([]);
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    let live = true;
    productApi.categoryTree().then((t) => live && setTree(Array.isArray(t) ? t : []), () => undefined);
    productApi.detail(id).then((d) => {
      if (!live || !d) return;
      setCate(text(idList(d.mer_cate_id)[0] ?? ''));
      setSpecType(num(d.spec_type));
      setRows((Array.isArray(d.attrValue) ? d.attrValue : []).map((r: Row) => ({ ...r, image: text(r.image), price: text(r.price), cost: text(r.cost), ot_price: text(r.ot_price), stock: text(r.stock) })));
    }, () => undefined);
    return () => { live = false; };
  }, [id]);
  const set = (i: number, k: string, v: string) => setRows((rs) => rs.map((r, j) => (j === i ? { ...r, [k]: v } : r)));
  const submit = async () => {
    setSaving(true);
    try {
      const body = rows.map((r) => ({ ...r, price: num(r.price), cost: num(r.cost), ot_price: num(r.ot_price), stock: num(r.stock) }));
      await productApi.quickEdit(id, cate ? [Number(cate)] : [], specType, body);
      p.page.toast('免审编辑已保存', 'success');
      p.close();
      void p.page.reload();
    } catch (e) {
      report(e, '保存失败', p.page.toast);
    } finally {
      setSaving(false);
    }
  };
  const foot = (
    <>
      <button type="button" className="bo-btn" onClick={p.close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={saving} onClick={() => void submit()}>提交</button>
    </>
  );
  return (
    <Dialog title="免审核商品信息编辑" width={760} onClose={p.close} footer={foot}>
      <label className="bo-label-row">
        <span className="bo-label">商户商品分类：</span>
        <DropdownSelect name="mer_cate_id" value={cate} onChange={(e) => setCate(e.target.value)}>
          <option value="">请选择</option>
          {indentTree(tree).map((o) => <option key={String(o.value)} value={String(o.value)}>{o.label}</option>)}
        </DropdownSelect>
      </label>
      <table className="bo-table">
        <thead><tr><th>图片</th><th>售价</th><th>成本价</th><th>划线价</th><th>库存</th></tr></thead>
        <tbody>
          {rows.length === 0 ? <tr><td className="bo-table-note" colSpan={5}>无规格数据</td></tr> : rows.map((r, i) => (
            <tr key={i}>
              <td>{r.image ? <img className="bo-cell-img" src={r.image} alt="" /> : null}</td>
              {(['price', 'cost', 'ot_price', 'stock'] as const).map((k) => (
                <td key={k}><input type="number" name={k} value={r[k]} onChange={(e) => set(i, k, e.target.value)} /></td>
              ))}
            </tr>
          ))}
        </tbody>
      </table>
    </Dialog>
  );
}
