// The coupon page's own dialogs: the add/edit/copy form over the server's form
// (with the product choice), the detail with its products, and the issue and
// use records. Requests go through WorkbenchApi; posts are flat form bodies.
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState, type ReactNode } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog, Pager } from '../../../list/backoffice/basic';
import { DateRangePicker } from '../../../list/backoffice/DateRangePicker';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import { toListPage } from '../../../list/backoffice/format';
import type { DialogProps, Row } from '../../../list/definePage';
import { pageCount } from '../../../list/read';
import { rulesOf } from '../../../list/rules';
import {
  COUPON_TYPES, ISSUE_WAYS, SEND_CHOICES, SEND_TYPES, couponBody, couponRefusal, couponValues, periodText, type CouponValues, type FormMode,
} from './coupon';
import { reportFailure } from '../../../core/toast';

const T = {
  titles: { add: '添加优惠券', edit: '编辑优惠券', copy: '复制优惠券' },
  loading: '加载中…',
  formFailed: '获取表单失败',
  publish: '发布', publishing: '发布中…', published: '发布成功', saveFailed: '保存失败', cancel: '取消', close: '关闭',
  chooseProducts: '选择商品', picked: ['已选 ', ' 个商品（ID：', '）'],
  pickerSearch: '请输入商品名称', search: '搜索', choose: '选择', chosen: '已选', noProducts: '暂无商品', pickedCount: ['已选 ', ' 个'], ok: '确定',
  detailTitle: '优惠券详情', detailFailed: '获取详情失败',
  recordsFailed: '加载失败', noRecords: '暂无记录',
};

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const id = (row: Row | null) => text(row?.coupon_id);

function Tabs<V extends string | number>({ items, value, set }: { items: Array<{ label: string; value: V }>; value: V; set(v: V): void }) {
  return (
    <span className="bo-tabs">
      {items.map((o) => (
        <button type="button" key={String(o.value)} className={`bo-tab${o.value === value ? ' on' : ''}`} onClick={() => set(o.value)}>{o.label}</button>
      ))}
    </span>
  );
}

function Row2({ label, req, children, field }: { label: string; req?: boolean; children: ReactNode; field?: string }) {
  return (
    <div className="bo-form-row" data-field={field}>
      <span className={`bo-form-label${req ? ' req' : ''}`}>{label}</span>
      <span className="bo-form-field">{children}</span>
    </div>
  );
}

/** 选择商品: 8 store products a page; a click toggles one in the choice. */
function ProductPicker({ chosen, setChosen, onClose }: { chosen: number[]; setChosen(ids: number[]): void; onClose(): void }) {
  const [edited, setEdited] = useState('');
  const [keywords, setKeywords] = useState('');
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<Row[]>([]);
  const [count, setCount] = useState(0);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'product/lst', params: { page, limit: 8, ...(keywords ? { keywords } : {}) } }).then(
      (r) => {
        if (!live) return;
        const got = toListPage<Row>(r);
        setRows(got.list);
        setCount(got.count);
      },
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [page, keywords]);
  const search = () => (setPage(1), setKeywords(edited.trim()));
  const toggle = (pid: number) => setChosen(chosen.includes(pid) ? chosen.filter((x) => x !== pid) : [...chosen, pid]);
  const footer = (
    <>
      <span className="bo-picked">{T.pickedCount[0]}{chosen.length}{T.pickedCount[1]}</span>
      <button type="button" className="bo-btn primary" onClick={onClose}>{T.ok}</button>
    </>
  );
  return (
    <Dialog title={T.chooseProducts} width={720} onClose={onClose} footer={footer}>
      <div className="bo-filter-bar">
        <input name="keywords" value={edited} placeholder={T.pickerSearch} onChange={(e) => setEdited(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && search()} />
        <button type="button" className="bo-btn primary" onClick={search}>{T.search}</button>
      </div>
      <div className="bo-product-grid">
        {rows.length === 0 ? <div className="bo-table-note">{T.noProducts}</div> : rows.map((p) => {
          const pid = Number(p.product_id);
          const on = chosen.includes(pid);
          return (
            <div className="bo-product-card" key={pid} data-id={pid}>
              {p.image ? <img className="bo-cell-img" src={text(p.image)} alt="" /> : null}
              <div>{text(p.store_name)}</div>
              <div>¥{text(p.price)}</div>
              <button type="button" className={`bo-btn${on ? ' primary' : ''}`} onClick={() => toggle(pid)}>{on ? T.chosen : T.choose}</button>
            </div>
          );
        })}
      </div>
      <Pager total={count} page={page} pages={pageCount(count, 8)} onPrev={() => setPage((p) => Math.max(1, p - 1))} onNext={() => setPage((p) => Math.min(pageCount(count, 8), p + 1))} />
    </Dialog>
  );
}

const FORM_PATH: Record<FormMode, (cid: string) => string> = {
  add: () => 'store/coupon/create/form',
  edit: (cid) => `store/coupon/update/${encodeURIComponent(cid)}/form`,
  copy: (cid) => `store/coupon/clone/form/${encodeURIComponent(cid)}`,
};

/** 添加/编辑/复制优惠券. */
export function CouponForm({ mode, row, page, close }: DialogProps & { mode: FormMode }) {
  const [v, setV] = useState<CouponValues | null>(null);
  const [picking, setPicking] = useState(false);
  const [busy, setBusy] = useState(false);
  const cid = id(row);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: FORM_PATH[mode](cid) }).then(
      (r) => live && setV(couponValues(mode, rulesOf(r), row)),
      (e) => {
        if (!live) return;
        reportFailure(page.toast, e, T.formFailed);
        setV(couponValues(mode, [], row));
      },
    );
    return () => {
      live = false;
    };
    // Loaded once per dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const set = <K extends keyof CouponValues>(k: K, x: CouponValues[K]) => setV((s) => (s ? { ...s, [k]: x } : s));
  const publish = async () => {
    if (!v) return;
    const refused = couponRefusal(v);
    if (refused) return page.toast(refused, 'warning');
    setBusy(true);
    try {
      const path = mode === 'edit' ? `store/coupon/update/${encodeURIComponent(cid)}` : 'store/coupon/create';
      await call('workbench', { method: 'post', path, body: couponBody(v), encoding: 'flat' });
      page.toast(T.published, 'success');
      close();
      await page.reload();
    } catch (e) {
      reportFailure(page.toast, e, T.saveFailed);
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>{T.cancel}</button>
      <button type="button" className="bo-btn primary" disabled={busy || !v} onClick={() => void publish()}>{busy ? T.publishing : T.publish}</button>
    </>
  );
  return (
    <Dialog title={T.titles[mode]} width={640} onClose={close} footer={footer}>
      {!v ? <div className="bo-table-note">{T.loading}</div> : (
        <div className="bo-form">
          <Row2 label="优惠券名称" req field="title"><input name="title" value={v.title} onChange={(e) => set('title', e.target.value)} /></Row2>
          <Row2 label="优惠券类型" req field="type"><Tabs items={COUPON_TYPES} value={v.type} set={(x) => set('type', x)} /></Row2>
          {v.type === 1 ? (
            <Row2 label="适用商品" req field="product_id">
              <button type="button" className="bo-btn" onClick={() => setPicking(true)}>{T.chooseProducts}</button>
              {v.product_id.length > 0 ? <span className="bo-picked">{T.picked[0]}{v.product_id.length}{T.picked[1]}{v.product_id.join(',')}{T.picked[2]}</span> : null}
            </Row2>
          ) : null}
          <Row2 label="优惠券面值" req field="coupon_price"><input name="coupon_price" type="number" value={v.coupon_price} onChange={(e) => set('coupon_price', e.target.value)} /></Row2>
          <Row2 label="使用门槛" field="use_type">
            <Tabs items={[{ label: '无门槛', value: 0 }, { label: '有门槛', value: 1 }]} value={v.use_type} set={(x) => set('use_type', x)} />
            {v.use_type === 1 ? <label>最低消费 <input name="use_min_price" type="number" value={v.use_min_price} onChange={(e) => set('use_min_price', e.target.value)} /></label> : null}
          </Row2>
          <Row2 label="使用有效期" field="coupon_type">
            <Tabs items={[{ label: '天数', value: 0 }, { label: '时间段', value: 1 }]} value={v.coupon_type} set={(x) => set('coupon_type', x)} />
            {v.coupon_type === 0
              ? <label>有效天数 <input name="coupon_time" type="number" value={v.coupon_time} onChange={(e) => set('coupon_time', e.target.value)} /></label>
              : <span data-field="use_start_time"><DateRangePicker value={v.use_start_time.map((d) => d.slice(0, 10))} onChange={(r) => set('use_start_time', r)} /></span>}
          </Row2>
          <Row2 label="领取时间" field="is_timeout">
            <Tabs items={[{ label: '不限时', value: 0 }, { label: '限时', value: 1 }]} value={v.is_timeout} set={(x) => set('is_timeout', x)} />
            {v.is_timeout === 1 ? <span data-field="range_date"><DateRangePicker value={v.range_date.map((d) => d.slice(0, 10))} onChange={(r) => set('range_date', r)} /></span> : null}
          </Row2>
          <Row2 label="获取方式" field="send_type">
            <DropdownSelect name="send_type" value={String(v.send_type)} onChange={(e) => set('send_type', Number(e.target.value))}>
              {SEND_CHOICES.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
            </DropdownSelect>
          </Row2>
          <Row2 label="是否限量" field="is_limited">
            <Tabs items={[{ label: '不限量', value: 0 }, { label: '限量', value: 1 }]} value={v.is_limited} set={(x) => set('is_limited', x)} />
            {v.is_limited === 1 ? <label>发布数量 <input name="total_count" type="number" value={v.total_count} onChange={(e) => set('total_count', e.target.value)} /></label> : null}
          </Row2>
          <Row2 label="排序" field="sort"><input name="sort" type="number" value={v.sort} onChange={(e) => set('sort', e.target.value)} /></Row2>
          <Row2 label="状态" field="status">
            <button type="button" className={`bo-link${v.status === 1 ? ' on' : ' off'}`} onClick={() => set('status', v.status === 1 ? 0 : 1)}>{v.status === 1 ? '开启' : '关闭'}</button>
          </Row2>
        </div>
      )}
      {picking && v ? <ProductPicker chosen={v.product_id} setChosen={(ids) => set('product_id', ids)} onClose={() => setPicking(false)} /> : null}
    </Dialog>
  );
}

/** 领取/发放记录 (issues) or 使用记录 (uses) of one coupon, 10 a page. */
export function CouponRecords({ row, page, close, uses }: DialogProps & { uses?: boolean }) {
  const [n, setN] = useState(1);
  const [rows, setRows] = useState<Row[]>([]);
  const [count, setCount] = useState(0);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'store/coupon/issue', params: { coupon_id: id(row), page: n, limit: 10, status: uses ? 1 : '' } }).then(
      (r) => {
        if (!live) return;
        const got = toListPage<Row>(r);
        setRows(got.list);
        setCount(got.count);
      },
      (e) => live && reportFailure(page.toast, e, T.recordsFailed),
    );
    return () => {
      live = false;
    };
  }, [n, row, uses, page]);
  const cols = uses ? 3 : 4;
  return (
    <Dialog title={uses ? '使用记录' : '领取/发放记录'} width={640} onClose={close}>
      <table className="bo-table">
        <thead><tr><th>用户名</th><th>用户头像</th>{uses ? null : <th>领取方式</th>}<th>{uses ? '使用时间' : '领取时间'}</th></tr></thead>
        <tbody>
          {rows.length === 0 ? <tr><td className="bo-table-note" colSpan={cols}>{T.noRecords}</td></tr> : rows.map((r, i) => {
            const user = (r.user ?? {}) as Row;
            return (
              <tr key={text(r.coupon_user_id) || i}>
                <td>{text(user.nickname ?? r.nickname)}</td>
                <td>{user.avatar ?? r.avatar ? <img className="bo-cell-img" src={text(user.avatar ?? r.avatar)} alt="" /> : null}</td>
                {uses ? null : <td>{ISSUE_WAYS[text(r.type)] ?? text(r.type)}</td>}
                <td>{text(uses ? r.use_time : r.create_time)}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <Pager total={count} page={n} pages={pageCount(count, 10)} onPrev={() => setN((x) => Math.max(1, x - 1))} onNext={() => setN((x) => Math.min(pageCount(count, 10), x + 1))} />
    </Dialog>
  );
}

/** 优惠券详情, with the products of a product coupon 5 a page. */
export function CouponDetail({ row, page, close, ...rest }: DialogProps) {
  const [d, setD] = useState<Row | null>(null);
  const [records, setRecords] = useState<'issue' | 'use' | null>(null);
  const [n, setN] = useState(1);
  const [products, setProducts] = useState<{ list: Row[]; count: number }>({ list: [], count: 0 });
  const cid = id(row);
  useEffect(() => {
    let live = true;
    call<Row>('workbench', { method: 'get', path: `store/coupon/detail/${encodeURIComponent(cid)}` }).then(
      (r) => live && setD(r && typeof r === 'object' ? r : {}),
      (e) => {
        if (!live) return;
        reportFailure(page.toast, e, T.detailFailed);
        close();
      },
    );
    return () => {
      live = false;
    };
    // Loaded once per dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const isProduct = Number(d?.type) === 1;
  useEffect(() => {
    if (!isProduct) return;
    let live = true;
    call('workbench', { method: 'get', path: `store/coupon/product/${encodeURIComponent(cid)}`, params: { page: n, limit: 5 } }).then(
      (r) => live && setProducts(toListPage<Row>(r)),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [isProduct, cid, n]);
  const footer = <button type="button" className="bo-btn" onClick={close}>{T.close}</button>;
  if (!d) return <Dialog title={T.detailTitle} onClose={close} footer={footer}><div className="bo-table-note">{T.loading}</div></Dialog>;
  const limited = Number(d.is_limited) === 1;
  const items: Array<[string, ReactNode]> = [
    ['优惠券名称', text(d.title)],
    ['优惠券类型', isProduct ? '商品券' : '店铺券'],
    ['优惠券面值', text(d.coupon_price)],
    ['使用门槛', Number(d.use_min_price) > 0 ? `最低消费${text(d.use_min_price)}` : '无门槛'],
    ['使用有效期', Number(d.coupon_type) === 1 ? periodText(d.use_start_time, d.use_end_time) : `${text(d.coupon_time)}天`],
    ['领取时间', Number(d.is_timeout) === 1 ? periodText(d.start_time, d.end_time) || '不限时' : '不限时'],
    ['获取方式', SEND_TYPES[text(d.send_type)] ?? text(d.send_type)],
    ['是否限量', limited ? '限量' : '不限量'],
    ['已发布总数', limited ? text(d.total_count) : '不限量'],
    ['剩余总数', limited ? text(d.remain_count) : '不限量'],
    ['创建时间', text(d.create_time)],
    ['状态', Number(d.status) === 1 ? '开启' : '关闭'],
    ['排序', text(d.sort)],
  ];
  return (
    <Dialog title={T.detailTitle} width={720} onClose={close} footer={footer}>
      <h4>优惠券信息</h4>
      <dl className="bo-detail">
        {items.map(([k, x]) => <div className="bo-detail-row" key={k}><dt>{k}</dt><dd>{x}</dd></div>)}
      </dl>
      <h4>优惠券情况</h4>
      <dl className="bo-detail">
        <div className="bo-detail-row"><dt>已领取/发放总数</dt><dd>{text(d.send_num)} <button type="button" className="bo-link" onClick={() => setRecords('issue')}>已领取/发放记录</button></dd></div>
        <div className="bo-detail-row"><dt>已使用总数</dt><dd>{text(d.used_num)} <button type="button" className="bo-link" onClick={() => setRecords('use')}>已领取/使用记录</button></dd></div>
      </dl>
      {isProduct ? (
        <>
          <h4>商品信息</h4>
          <table className="bo-table">
            <thead><tr><th>ID</th><th>商品图</th><th>商品名称</th><th>库存</th><th>商品售价</th><th>销售数量</th></tr></thead>
            <tbody>
              {products.list.length === 0 ? <tr><td className="bo-table-note" colSpan={6}>{T.noProducts}</td></tr> : products.list.map((p) => (
                <tr key={text(p.product_id)}>
                  <td>{text(p.product_id)}</td>
                  <td>{p.image ? <img className="bo-cell-img" src={text(p.image)} alt="" /> : null}</td>
                  <td>{text(p.store_name)}</td><td>{text(p.stock)}</td><td>{text(p.price)}</td><td>{text(p.sales)}</td>
                </tr>
              ))}
            </tbody>
          </table>
          <Pager total={products.count} page={n} pages={pageCount(products.count, 5)} onPrev={() => setN((x) => Math.max(1, x - 1))} onNext={() => setN((x) => Math.min(pageCount(products.count, 5), x + 1))} />
        </>
      ) : null}
      {records ? <CouponRecords {...rest} row={row} page={page} close={() => setRecords(null)} uses={records === 'use'} /> : null}
    </Dialog>
  );
}
