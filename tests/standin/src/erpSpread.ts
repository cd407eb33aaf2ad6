// The ERP goods extras and the distribution family of the stand-in: goods
// detail, returns (they move the stock rows and write a log line), the goods'
// channel copies and taking one off, the distributable products, the channel
// templates, and pushes to the own shop or to a channel copy.
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, nowSec, numField, type Book, type Rec } from './erpState.ts';

type Route = (req: Req, book: Book) => Reply;

export interface SpreadBook { pushes: Rec[]; channelGoods: Rec[]; logs: Rec[] }

const extras = new WeakMap<Book, SpreadBook>();

export function spreadOf(b: Book): SpreadBook {
  let x = extras.get(b);
  if (!x) {
    x = { pushes: [], channelGoods: [], logs: [] };
    extras.set(b, x);
  }
  return x;
}

const PLATFORMS = ['douyin', 'xhs', 'wechat', 'wecom'];
const TEMPLATES = [{ id: 1, name: '标准模板', title_fmt: '{品名} {规格}', img_count: 5 }, { id: 2, name: '礼盒模板', title_fmt: '{品牌} {品名}', img_count: 9 }];

function goodsOf(b: Book, id: number) {
  const g = b.goods.find((x) => x.id === id);
  if (!g) throw new BadRequest(400, 'unknown product_id');
  return g;
}

function push(q: Req, b: Book, kind: 'store' | 'channel'): Reply {
  const f = erpForm(q);
  const id = numField(f, 'product_id');
  const g = goodsOf(b, id);
  const x = spreadOf(b);
  const target = kind === 'store' ? 'store' : f.platform ?? '';
  if (kind === 'store') {
    const rate = numField(f, 'rate');
    x.pushes.push({ id: b.next++, product_id: id, product_name: g.name, platform: 'store', target_id: `S${id}`, base_price: g.skus[0]?.cost ?? 0, rate, status: 1, push_time: nowSec() });
  } else {
    if (!PLATFORMS.includes(target)) throw new BadRequest(400, 'unknown platform');
    if (f.stock !== '0') throw new BadRequest(400, 'stock must be 0');
    const price = numField(f, 'price');
    if (g.biz_status === '停售') return fail(400, '商品已停售，不能铺货');
    if (x.channelGoods.some((c) => c.product_id === id && c.platform === target)) return fail(400, '该渠道已有此商品副本');
    x.channelGoods.push({ id: b.next++, product_id: id, platform: target, title: g.name, sku: g.skus[0]?.sku ?? '', price, stock: 0, on_sale: 1, outer_id: `${target}-${id}` });
    x.pushes.push({ id: b.next++, product_id: id, product_name: g.name, platform: target, target_id: `${target}-${id}`, base_price: g.skus[0]?.cost ?? 0, status: 1, push_time: nowSec() });
  }
  if (g.biz_status === '待铺货') g.biz_status = '已铺货';
  return ok({});
}

export function erpSpreadRoutes(): Record<string, Route> {
  return {
    'GET goods/detail': (q, b) => {
      const g = goodsOf(b, Number(q.query.id) || 0);
      const x = spreadOf(b);
      const rows = b.stock.filter((s) => s.product_id === g.id);
      const inStock = rows.reduce((t, s) => t + s.stock, 0);
      const locked = rows.reduce((t, s) => t + s.locked, 0);
      return ok({
        product: { ...g, in_stock: inStock, locked, avail: inStock - locked, safe: g.safe_stock },
        channels: x.channelGoods.filter((c) => c.product_id === g.id),
        specs: g.skus.map((s) => ({ ...s, stock: rows.find((r) => r.sku === s.sku)?.stock ?? 0, prices: [], min_price: null })),
        warehouses: (b.settings.warehouses as Rec[]).map((w) => ({ id: w.id, name: w.name })),
        sns: [], batches: [], logs: x.logs.filter((l) => l.product_id === g.id),
      });
    },
    'POST goods/return': (q, b) => {
      const f = erpForm(q);
      const g = goodsOf(b, numField(f, 'product_id'));
      const qty = numField(f, 'qty');
      if (qty < 1) return fail(400, '数量至少为 1');
      if (f.type !== '采购退货' && f.type !== '销售退货') throw new BadRequest(400, 'unknown type');
      const row = b.stock.find((s) => s.product_id === g.id && s.sku === (f.sku ?? ''));
      if (!row) return fail(400, '规格不存在');
      if (f.type === '采购退货') {
        if (row.stock < qty) return fail(400, '库存不足，无法退货');
        row.stock -= qty;
      } else row.stock += qty;
      spreadOf(b).logs.unshift({ product_id: g.id, add_time: nowSec(), type: f.type === '采购退货' ? '采购退货' : '退货入库', qty: f.type === '采购退货' ? -qty : qty, doc_no: '', note: f.note ?? '' });
      return ok({});
    },
    'GET goods/channels': (q, b) => ok({ list: spreadOf(b).channelGoods.filter((c) => c.product_id === (Number(q.query.product_id) || 0)) }),
    'POST goods/channel_off': (q, b) => {
      const f = erpForm(q);
      const x = spreadOf(b);
      const id = numField(f, 'id');
      if (!x.channelGoods.some((c) => c.id === id && c.product_id === numField(f, 'product_id'))) return fail(400, '渠道商品不存在');
      x.channelGoods = x.channelGoods.filter((c) => c.id !== id);
      return ok({});
    },
    'GET push/list': (_q, b) => ok({ pushes: spreadOf(b).pushes, channel_goods: spreadOf(b).channelGoods }),
    'GET channel/tpl/list': () => ok({ list: TEMPLATES }),
    'POST push/store': (q, b) => push(q, b, 'store'),
    'POST push/channel': (q, b) => push(q, b, 'channel'),
  };
}
