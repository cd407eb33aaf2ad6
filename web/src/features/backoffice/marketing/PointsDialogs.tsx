// The points mall's own dialogs: the points product form (also filled from a
// store product by "快速添加"), the quick-add picker, and the ship dialog and
// detail of a points order.
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { promptBox } from '../../../desktop/browser';
import { call } from '../../../list/backoffice/api';
import { Dialog, Drawer, OnOffSwitch } from '../../../list/backoffice/basic';
import { toListPage } from '../../../list/backoffice/format';
import type { DialogProps, Row } from '../../../list/definePage';
import { pageCount } from '../../../list/read';
import { pointsProductBody, pointsProductRefusal, pointsProductValues } from './points';
import { dash, stampText, text } from './lists';
import { reportFailure } from '../../../core/toast';

type Rec = Record<string, unknown>;

const FIELDS: Array<{ key: string; label: string; max?: number; tip?: string; kind?: 'number' }> = [
  { key: 'store_name', label: '商品标题：', max: 60 },
  { key: 'integral', label: '兑换积分：', tip: '用户兑换所需积分', kind: 'number' },
  { key: 'price', label: '兑换金额：', tip: '积分为 primary，金额为加购价，可为 0', kind: 'number' },
  { key: 'stock', label: '库存：', kind: 'number' },
  { key: 'limit_num', label: '限购数量：', tip: '0 表示不限购', kind: 'number' },
  { key: 'unit_name', label: '单位：' },
  { key: 'sort', label: '排序：', kind: 'number' },
  { key: 'store_info', label: '商品简介：', max: 120 },
];

/** 添加/编辑积分商品; `start` fills a new product (quick add). */
export function PointsProductForm({ row, page, close, start }: DialogProps & { start?: Rec }) {
  const [v, setV] = useState<Rec | null>(row ? null : { ...pointsProductValues(null), ...start });
  const [busy, setBusy] = useState(false);
  const pid = text(row?.id ?? row?.product_id);
  useEffect(() => {
    if (!row) return;
    let live = true;
    call<Rec>('workbench', { method: 'get', path: `points/product/detail/${encodeURIComponent(pid)}` }).then(
      (d) => live && setV(pointsProductValues(d)),
      (e) => {
        if (!live) return;
        reportFailure(page.toast, e, '加载详情失败');
        close();
      },
    );
    return () => {
      live = false;
    };
    // Loaded once per dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const set = (k: string, x: unknown) => setV((s) => (s ? { ...s, [k]: x } : s));
  const save = async () => {
    if (!v) return;
    const refused = pointsProductRefusal(v);
    if (refused) return page.toast(refused, 'warning');
    setBusy(true);
    try {
      const path = row ? `points/product/update/${encodeURIComponent(pid)}` : 'points/product/create';
      await call('workbench', { method: 'post', path, body: pointsProductBody(v) });
      page.toast(row ? '编辑成功' : '添加成功', 'success');
      close();
      await page.reload();
    } catch (e) {
      reportFailure(page.toast, e, '保存失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy || !v} onClick={() => void save()}>{busy ? '保存中…' : '确定'}</button>
    </>
  );
  const addPicture = () => {
    const url = promptBox('请输入图片 URL', '');
    if (url && url.trim()) set('image', url.trim());
  };
  return (
    <Dialog title={row ? '编辑积分商品' : '添加积分商品'} width={620} onClose={close} footer={footer}>
      {!v ? <div className="bo-table-note">加载中…</div> : (
        <div className="bo-form">
          {FIELDS.slice(0, 1).map((f) => (
            <div className="bo-form-row" key={f.key} data-field={f.key}>
              <span className="bo-form-label req">{f.label}</span>
              <span className="bo-form-field"><input name={f.key} maxLength={f.max} value={text(v[f.key])} onChange={(e) => set(f.key, e.target.value)} /></span>
            </div>
          ))}
          <div className="bo-form-row" data-field="image">
            <span className="bo-form-label">商品封面图：</span>
            <span className="bo-form-field">
              {v.image
                ? <img className="bo-tile" style={{ width: 56, height: 56 }} src={text(v.image)} alt="" onClick={() => set('image', '')} />
                : <button type="button" className="bo-tile" style={{ width: 56, height: 56 }} onClick={addPicture}>＋</button>}
              <div className="bo-hint">750*750px，点击图片可移除</div>
            </span>
          </div>
          {FIELDS.slice(1).map((f) => (
            <div className="bo-form-row" key={f.key} data-field={f.key}>
              <span className={`bo-form-label${f.key === 'integral' || f.key === 'stock' ? ' req' : ''}`}>{f.label}</span>
              <span className="bo-form-field">
                <input name={f.key} type={f.kind} maxLength={f.max} value={text(v[f.key])} onChange={(e) => set(f.key, e.target.value)} />
                {f.tip ? <div className="bo-hint">{f.tip}</div> : null}
              </span>
            </div>
          ))}
          <div className="bo-form-row" data-field="is_hot">
            <span className="bo-form-label">好物精选：</span>
            <span className="bo-form-field">
              <OnOffSwitch checked={Number(v.is_hot) === 1} onChange={(on) => set('is_hot', on ? 1 : 0)} />
              <div className="bo-hint">开启后，该商品会在移动端积分商城，好物精选模块展示</div>
            </span>
          </div>
          <div className="bo-form-row" data-field="status">
            <span className="bo-form-label">上架状态：</span>
            <span className="bo-form-field"><OnOffSwitch checked={Number(v.status) === 1} onChange={(on) => set('status', on ? 1 : 0)} /></span>
          </div>
        </div>
      )}
    </Dialog>
  );
}

/** 快速添加: the store's products, six a page; a click fills the add form from the product. */
export function PointsQuickAdd(p: DialogProps) {
  const { page, close } = p;
  const [edited, setEdited] = useState('');
  const [keyword, setKeyword] = useState('');
  const [n, setN] = useState(1);
  const [got, setGot] = useState<{ list: Row[]; count: number }>({ list: [], count: 0 });
  const [start, setStart] = useState<Rec | null>(null);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'points/product/shop_lst', params: { page: n, limit: 6, ...(keyword ? { keyword } : {}) } }).then(
      (r) => live && setGot(toListPage<Row>(r)),
      () => undefined,
    );
    return () => {
      live = false;
    };
  }, [n, keyword]);
  if (start) return <PointsProductForm {...p} row={null} start={start} />;
  const pick = async (r: Row) => {
    try {
      const d = await call<Rec>('workbench', { method: 'get', path: 'points/product/from_shop', params: { product_id: r.product_id } });
      setStart({ ...(d && typeof d === 'object' ? d : {}), status: 1, sort: 0, limit_num: 0 });
    } catch (e) {
      reportFailure(page.toast, e, '拉取商品资料失败');
    }
  };
  const last = pageCount(got.count, 6);
  return (
    <Dialog title="商品信息" width={860} onClose={close}>
      <div className="bo-filter-bar">
        <input name="keyword" value={edited} placeholder="请输入商品名称，关键字" onChange={(e) => setEdited(e.target.value)} />
        <button type="button" className="bo-btn primary" onClick={() => (setN(1), setKeyword(edited.trim()))}>查询</button>
      </div>
      <div className="bo-hint">点击行即可选中该商品并回填兑换品表单（积分默认按 20 积分 = 1 元 换算）</div>
      <table className="bo-table">
        <thead><tr><th>ID</th><th>商品图</th><th>商品名称</th><th>库存</th></tr></thead>
        <tbody>
          {got.list.length === 0 ? <tr><td className="bo-table-note" colSpan={4}>暂无数据</td></tr> : got.list.map((r) => (
            <tr key={text(r.product_id)} data-id={text(r.product_id)} className="bo-clickable" onClick={() => void pick(r)}>
              <td>{text(r.product_id)}</td><td>{r.image ? <img className="bo-cell-img" src={text(r.image)} alt="" /> : null}</td><td>{text(r.store_name)}</td><td>{text(r.stock)}</td>
            </tr>
          ))}
        </tbody>
      </table>
      <div className="bo-pager">
        <span>共 {got.count} 条</span>
        <button type="button" className="bo-btn" disabled={n <= 1} onClick={() => setN(n - 1)}>上一页</button>
        <button type="button" className="bo-btn" disabled={n >= last} onClick={() => setN(n + 1)}>下一页</button>
      </div>
    </Dialog>
  );
}

const orderId = (row: Row | null) => encodeURIComponent(text(row?.order_id ?? row?.id));

/** 订单发送货: the courier and the number, both required. */
export function PointsShip({ row, page, close }: DialogProps) {
  const [name, setName] = useState('');
  const [no, setNo] = useState('');
  const [error, setError] = useState('');
  const [busy, setBusy] = useState(false);
  const submit = async () => {
    if (!name.trim()) return setError('请填写快递公司');
    if (!no.trim()) return setError('请填写快递单号');
    setError('');
    setBusy(true);
    try {
      await call('workbench', { method: 'post', path: `points/order/ship/${orderId(row)}`, body: { delivery_name: name.trim(), delivery_id: no.trim() }, encoding: 'flat' });
      close();
      await page.reload();
    } catch {
      // The request function has shown why.
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取 消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '提 交'}</button>
    </>
  );
  return (
    <Dialog title="订单发送货" width={480} onClose={close} footer={footer}>
      <div className="bo-form">
        <div>{text(row?.consignee)}</div>
        <div>收货电话：{text(row?.user_phone)}</div>
        <div>收货地址：{text(row?.user_address)}</div>
        <div className="bo-form-row"><span className="bo-form-label req">快递公司</span><span className="bo-form-field"><input name="delivery_name" placeholder="如 顺丰速运" value={name} onChange={(e) => setName(e.target.value)} /></span></div>
        <div className="bo-form-row"><span className="bo-form-label req">快递单号</span><span className="bo-form-field"><input name="delivery_id" value={no} onChange={(e) => setNo(e.target.value)} /></span></div>
        {error ? <div className="bo-form-error">{error}</div> : null}
      </div>
    </Dialog>
  );
}

export const POINTS_ORDER_STATES: Record<string, [string, string]> = {
  0: ['待发货', '#ff9900'], 1: ['待收货', '#409eff'], 2: ['已完成', '#01cba9'], '-1': ['已取消', '#999'], '-2': ['待付款', '#ed4014'],
};

/** 积分兑换订单: the order's detail; 发送货 for an order waiting to ship. */
export function PointsOrderDetail({ row, page, close, ...rest }: DialogProps) {
  const [d, setD] = useState<Row | null>(null);
  const [shipping, setShipping] = useState(false);
  useEffect(() => {
    let live = true;
    call<Row>('workbench', { method: 'get', path: `points/order/detail/${orderId(row)}` }).then((r) => live && setD({ ...row, ...(r ?? {}) }), () => live && setD(row ?? {}));
    return () => {
      live = false;
    };
  }, [row]);
  if (shipping) return <PointsShip {...rest} row={row} page={page} close={close} />;
  if (!d) return <Drawer title="积分兑换订单" width={560} onClose={close}><div className="bo-table-note">加载中…</div></Drawer>;
  const state = POINTS_ORDER_STATES[text(d.status)];
  const section = (title: string, items: Array<[string, string]>) => (
    <>
      <h4>{title}</h4>
      <dl className="bo-detail">{items.map(([k, x]) => <div className="bo-detail-row" key={k}><dt>{k}</dt><dd>{x}</dd></div>)}</dl>
    </>
  );
  return (
    <Drawer title="积分兑换订单" width={560} onClose={close}>
      <div className="bo-points-order">
        <div>订单编号：{text(d.order_sn)}</div>
        {Number(d.status) === 0 ? <button type="button" className="bo-btn primary" onClick={() => setShipping(true)}>发送货</button> : null}
        <div>订单状态：<span style={{ color: state?.[1] }}>{state?.[0] ?? '未知'}</span></div>
        <div>实际支付：{text(d.total_integral)}个积分 + {text(d.total_price)}元</div>
        <div>支付方式：{text(d.pay_type)}</div>
        <div>下单时间：{text(d.add_time_text) || stampText(d.add_time)}</div>
        {section('收货信息', [['收货人', text(d.consignee)], ['收货电话', text(d.user_phone)], ['收货地址', text(d.user_address)]])}
        {section('订单信息', [['商品名称', text(d.product_name)], ['购买数量', text(d.total_num)], ['实付积分', `${text(d.total_integral)} 积分`], ['实付金额', `${text(d.total_price)} 元`], ['运费', `${text(d.postage ?? 0)} 元`]])}
        {d.delivery_name ? section('物流信息', [['快递公司', text(d.delivery_name)], ['快递单号', text(d.delivery_id)]]) : null}
        {section('买家留言', [['买家留言', dash(d.mark)]])}
      </div>
    </Drawer>
  );
}
