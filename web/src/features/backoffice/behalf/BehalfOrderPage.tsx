// Order on behalf of a customer, in the "behalf_order" window (win=behalf): pick
// a member or the walk-in customer, fill the server cart from the catalogue,
// check the order and create it as paid offline. The walk-in key is made once
// per window. The unit price in the add dialog is shown read-only: the cart
// request carries no price, so an editable one would look like a price change.
import '../../../ui/media/media.css';
import '../../../list/backoffice/backoffice.css';
import { useCallback, useEffect, useRef, useState } from 'react';
import { confirmBox } from '../../../desktop/browser';
import { getCurrentWindow, isDesktopShell } from '../../../desktop/bridge';
import { toListPage } from '../../../list/backoffice/format';
import { behalfApi } from './behalfApi';
import { cartLines, cartOwner, specsOf, stepped, walkInKey, WALK_IN, type CartLine, type Customer, type SpecValue } from './behalfCart';
import './behalf.css';
import { reportFailure, type Toast, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const listOf = (r: unknown): Rec[] => (Array.isArray(r) ? (r as Rec[]) : toListPage<Rec>(r, true).list);
const TOAST_MS = 2500;
/** Closes this window from the page: the shell may draw it without a frame. */
function closeWindow(): void {
  if (isDesktopShell()) void getCurrentWindow().close().catch(() => undefined);
  else window.close();
}
const WAYS: Array<[number, string]> = [[1, '快递配送'], [2, '到店自提'], [3, '无需物流']];

function useToast(): [{ text: string; kind: ToastKind }, Toast] {
  const [msg, setMsg] = useState<{ text: string; kind: ToastKind }>({ text: '', kind: 'success' });
  const timer = useRef<ReturnType<typeof setTimeout>>();
  const show = useCallback<Toast>((t, kind = 'success') => {
    clearTimeout(timer.current);
    setMsg({ text: t, kind });
    timer.current = setTimeout(() => setMsg({ text: '', kind: 'success' }), TOAST_MS);
  }, []);
  useEffect(() => () => clearTimeout(timer.current), []);
  return [msg, show];
}

interface AddState { product: Rec; detail: Rec; name: string; values: SpecValue[]; firstUnique: string; chosen: number; num: number }

export default function BehalfOrderPage({ openedAt = Date.now() }: { openedAt?: number }) {
  const [key] = useState(() => walkInKey(openedAt));
  const [toastText, toast] = useToast();
  const [customer, setCustomer] = useState<Customer | null>(null);
  const [panel, setPanel] = useState(false);
  const [memberQ, setMemberQ] = useState('');
  const [members, setMembers] = useState<Customer[]>([]);
  const [addresses, setAddresses] = useState<Rec[]>([]);
  const [addressId, setAddressId] = useState<unknown>('');
  const [way, setWay] = useState(1);
  const [cart, setCart] = useState<CartLine[]>([]);
  const [check, setCheck] = useState<Rec | null>(null);
  const [busy, setBusy] = useState(false);
  const [cats, setCats] = useState<Rec[]>([]);
  const [cate, setCate] = useState<unknown>('');
  const [search, setSearch] = useState('');
  const [page, setPage] = useState(1);
  const [products, setProducts] = useState<Rec[]>([]);
  const [total, setTotal] = useState(0);
  const [adding, setAdding] = useState<AddState | null>(null);

  const owner = customer ? cartOwner(customer, key) : null;
  const loadCart = useCallback(async (c: Customer | null) => {
    if (!c) return setCart([]);
    try {
      setCart(cartLines(await behalfApi.cart(cartOwner(c, key))));
    } catch {
      setCart([]);
    }
  }, [key]);

  useEffect(() => {
    behalfApi.categories().then((r) => setCats(listOf(r)), () => setCats([]));
  }, []);
  useEffect(() => {
    behalfApi.products({ page, mer_cate_id: cate, search }).then((r) => {
      const got = toListPage<Rec>(r, true);
      setProducts(got.list);
      setTotal(got.count);
    }, () => (setProducts([]), setTotal(0)));
  }, [page, cate, search]);
  useEffect(() => {
    void loadCart(customer);
    if (customer && customer.uid > 0) behalfApi.addresses(customer.uid).then((r) => setAddresses(listOf(r)), () => setAddresses([]));
  }, [customer, loadCart]);

  const choose = (c: Customer) => {
    setCustomer(c);
    setPanel(false);
    setMembers([]);
    setAddressId('');
    setAddresses([]);
    setCheck(null);
  };
  const findMembers = () => {
    if (!memberQ.trim()) return;
    behalfApi.members(memberQ.trim()).then(
      (r) => setMembers(listOf(r).map((m) => ({ uid: Number(m.uid), nickname: text(m.nickname), phone: text(m.phone) }))),
      () => setMembers([]),
    );
  };
  const openProduct = async (p: Rec) => {
    if (!customer) return toast('请先选择会员或散客', 'warning');
    try {
      const detail = rec(await behalfApi.detail(p.product_id ?? p.id));
      const s = specsOf(detail);
      setAdding({ product: p, detail, name: s.name, values: s.values, firstUnique: s.firstUnique, chosen: 0, num: 1 });
    } catch (e) {
      reportFailure(toast, e, '商品详情获取失败');
    }
  };
  const addToCart = async () => {
    if (!adding || !owner) return;
    const unique = adding.values[adding.chosen]?.unique || adding.firstUnique || '';
    try {
      await behalfApi.add(owner, { product_id: adding.product.product_id ?? adding.product.id, product_attr_unique: unique, cart_num: adding.num });
      toast('已加入购物车', 'success');
      setAdding(null);
      void loadCart(customer);
    } catch (e) {
      reportFailure(toast, e, '加购失败');
    }
  };
  const change = async (l: CartLine, delta: number) => {
    const next = stepped(l.cart_num, delta);
    if (next === null || !owner) return;
    try {
      await behalfApi.change(owner, l.cart_id, next);
      void loadCart(customer);
    } catch (e) {
      reportFailure(toast, e, '修改失败');
    }
  };
  const removeLine = async (l: CartLine) => {
    if (!confirmBox('移除该商品？')) return;
    try {
      await behalfApi.remove(l.cart_id);
      void loadCart(customer);
    } catch (e) {
      reportFailure(toast, e, '删除失败');
    }
  };
  const clear = async () => {
    if (!owner || !confirmBox('清空购物车？')) return;
    try {
      await behalfApi.clear(owner);
      setCheck(null);
      void loadCart(customer);
    } catch (e) {
      reportFailure(toast, e, '清空失败');
    }
  };
  const count = cart.reduce((n, l) => n + l.cart_num, 0);
  const ids = cart.map((l) => l.cart_id);
  const settle = async () => {
    if (!owner) return toast('请先选择会员或散客', 'warning');
    if (cart.length === 0) return toast('购物车为空', 'warning');
    setBusy(true);
    try {
      setCheck(rec(await behalfApi.check(owner, { cart_ids: ids, address_id: addressId, delivery_way: way })));
      toast('校验成功，可下单', 'success');
    } catch (e) {
      reportFailure(toast, e, '校验失败');
    } finally {
      setBusy(false);
    }
  };
  const submit = async () => {
    if (!owner) return toast('请先选择会员或散客', 'warning');
    const k = text(check?.key);
    if (!k) return toast('请先进行结算校验', 'warning');
    setBusy(true);
    try {
      const r = rec(await behalfApi.create(owner, { cart_ids: ids, address_id: addressId, delivery_way: way, key: k }));
      toast(`订单已创建（线下支付）${r.order_id !== undefined ? ` #${text(r.order_id)}` : ''}`, 'success');
      setCheck(null);
      void loadCart(customer);
    } catch (e) {
      reportFailure(toast, e, '创建失败');
    } finally {
      setBusy(false);
    }
  };
  const pagesN = Math.max(1, Math.ceil(total / 12));
  const spec = adding?.values[adding.chosen];

  return (
    <div className="behalf-window">
      <div className="behalf-bar">
        <span className="behalf-title">代客下单</span>
        <button type="button" className="behalf-close" aria-label="关闭" title="关闭" onClick={closeWindow}>×</button>
      </div>
    <div className="behalf-page">
      <div className="behalf-left">
        <div className="behalf-customer">
          <span className="behalf-avatar">{customer && customer.uid > 0 ? (customer.nickname[0] ?? '用') : '👤'}</span>
          <span className="behalf-name">{customer ? (customer.uid === 0 ? '散客' : customer.nickname) : '未选择用户'}</span>
          {customer && customer.uid > 0 ? <span className="behalf-phone">{customer.phone}</span> : null}
          <button type="button" className="bo-btn" onClick={() => setPanel(!panel)}>切换用户</button>
        </div>
        {panel ? (
          <div className="behalf-panel">
            <input name="member" className="behalf-input" value={memberQ} placeholder="搜索会员昵称/手机号" onChange={(e) => setMemberQ(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && findMembers()} />
            <button type="button" className="bo-btn" onClick={findMembers}>查询</button>
            <button type="button" className="behalf-member" onClick={() => choose(WALK_IN)}>散客（不记名）</button>
            {members.map((m) => <button type="button" key={m.uid} className="behalf-member" onClick={() => choose(m)}>{m.nickname} {m.phone}</button>)}
          </div>
        ) : null}
        <div className="behalf-cart">
          <div className="behalf-cart-head">
            <span>已选商品 {count} 件</span>
            {cart.length > 0 ? <button type="button" className="bo-link" onClick={() => void clear()}>清空</button> : null}
          </div>
          {cart.length === 0 ? <div className="behalf-empty">📦<div>暂无商品，快去添加吧~</div></div> : cart.map((l) => (
            <div className="behalf-line" key={l.cart_id} data-cart={l.cart_id}>
              {l.image ? <img src={l.image} alt="" /> : null}
              <span className="behalf-line-name">{l.name}</span>
              <span>{l.sku}</span>
              <span>¥{l.price}</span>
              <button type="button" className="bo-link danger" onClick={() => void removeLine(l)}>删除</button>
              <button type="button" className="behalf-step" onClick={() => void change(l, -1)}>－</button>
              <span className="behalf-num">{l.cart_num}</span>
              <button type="button" className="behalf-step" onClick={() => void change(l, 1)}>＋</button>
            </div>
          ))}
        </div>
        <div className="behalf-checkout">
          <div>配送方式：{WAYS.map(([v, label]) => (
            <label key={v}><input type="radio" name="delivery_way" checked={way === v} onChange={() => setWay(v)} />{label}</label>
          ))}</div>
          {customer && customer.uid > 0 ? (
            <select name="address" className="behalf-address" value={text(addressId)} onChange={(e) => setAddressId(e.target.value)}>
              <option value="">选择收货地址</option>
              {addresses.map((a) => { const id = text(a.address_id ?? a.id); return <option key={id} value={id}>{text(a.real_name)} {text(a.phone)} {text(a.detail)}</option>; })}
            </select>
          ) : null}
          <div>合计：<b>¥{(Number(check?.pay_price) || 0).toFixed(2)}</b> 共优惠：0</div>
          {check ? (
            <button type="button" className="bo-btn primary behalf-go" disabled={busy} onClick={() => void submit()}>提交订单</button>
          ) : (
            <button type="button" className="bo-btn primary behalf-go" disabled={busy || cart.length === 0} onClick={() => void settle()}>去结算({count})</button>
          )}
        </div>
      </div>
      <div className="behalf-right">
        <input name="search" className="behalf-search behalf-input" value={search} placeholder="输入商品名称/ID/扫码枪扫描商品条形码"
          onChange={(e) => setSearch(e.target.value)} onKeyDown={(e) => e.key === 'Enter' && setPage(1)} />
        <div className="behalf-body">
          <div className="behalf-cats">
            {[{ id: '', name: '全部商品' }, ...cats.map((c) => ({ id: c.store_category_id ?? c.id, name: text(c.cate_name ?? c.name) }))].map((c) => (
              <button type="button" key={text(c.id)} className={`behalf-cat${text(c.id) === text(cate) ? ' on' : ''}`} onClick={() => (setCate(c.id), setPage(1))}>{c.name}</button>
            ))}
          </div>
          <div className="behalf-grid">
            {products.length === 0 ? <div className="behalf-empty">暂无商品</div> : products.map((p) => (
              <button type="button" className="behalf-product" key={text(p.product_id ?? p.id)} onClick={() => void openProduct(p)}>
                {text(p.image ?? p.cover) ? <img src={text(p.image ?? p.cover)} alt="" /> : null}
                <div className="behalf-product-name">{text(p.store_name)}</div>
                <div>库存：{text(p.stock)}</div>
                <div>¥{text(p.price ?? p.ot_price)}</div>
              </button>
            ))}
          </div>
        </div>
        <div className="behalf-pager">
          共 {total} 条
          <button type="button" className="bo-btn" disabled={page <= 1} onClick={() => setPage(page - 1)}>‹</button>
          {page} / {pagesN}
          <button type="button" className="bo-btn" disabled={page >= pagesN} onClick={() => setPage(page + 1)}>›</button>
        </div>
      </div>
      {adding ? (
        <div className="bo-mask">
          <div className="bo-dialog" role="dialog" style={{ width: 420 }}>
            <div className="bo-dialog-head"><span className="bo-dialog-title">加入购物车</span><button type="button" className="bo-dialog-x" onClick={() => setAdding(null)}>×</button></div>
            <div className="bo-dialog-body">
              <div>{text(adding.detail.image || adding.product.image) ? <img src={text(adding.detail.image || adding.product.image)} alt="" width={60} /> : null} {text(adding.product.store_name)}</div>
              <div>{adding.name}：{adding.values.map((v, i) => (
                <button type="button" key={v.unique || i} className={`bo-chip${i === adding.chosen ? ' on' : ''}`} onClick={() => setAdding({ ...adding, chosen: i })}>{v.value}</button>
              ))}</div>
              <label>数量：<input name="cart_num" type="number" min={1} value={adding.num} onChange={(e) => setAdding({ ...adding, num: Math.max(1, Math.floor(Number(e.target.value)) || 1) })} /></label>
              <label>单价(元)：<input name="price" readOnly value={spec?.price || text(adding.detail.price || adding.product.price)} /></label>
            </div>
            <div className="bo-dialog-foot">
              <button type="button" className="bo-btn" onClick={() => setAdding(null)}>取消</button>
              <button type="button" className="bo-btn primary" onClick={() => void addToCart()}>加入</button>
            </div>
          </div>
        </div>
      ) : null}
      {toastText.text ? <div className={`behalf-toast ${toastText.kind}`} role={toastText.kind === 'error' ? 'alert' : 'status'}>{toastText.text}</div> : null}
    </div>
    </div>
  );
}
