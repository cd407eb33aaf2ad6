// The ERP channel family of the stand-in: goods mapping with local auto match,
// statements (0 → reconcile → 1 → settle → 2), promotions, reviews, the metrics
// board, price rules and channel templates (platforms as a JSON list).
import { BadRequest, fail, ok, type Req, type Reply } from './http.ts';
import { erpForm, jsonField, numField, type Book, type Rec } from './erpState.ts';
import { byId, fields, filtered, pick, removeById, sum, table, upsert } from './erpRecords.ts';
import { spreadOf } from './erpSpread.ts';

type Route = (req: Req, book: Book) => Reply;

const mappings = (b: Book) => table(b, 'mapping', () => [
  { id: 1, product_id: 1, product_name: '山茶油 500ml', title: '山野 山茶油 500ml', product_barcode: '690123450001', sku: 'SC500', platform: 'douyin', shop_name: '山野旗舰店', outer_id: '', outer_sku: '', map_status: 0 },
  { id: 2, product_id: 1, product_name: '山茶油 500ml', title: '山茶油礼盒', product_barcode: '', sku: 'SC500', platform: 'xhs', shop_name: '山野小红书店', outer_id: 'XHS-88', outer_sku: 'S1', map_status: 1 },
]);
const statements = (b: Book) => table(b, 'recon', () => [
  { id: 1, platform: 'douyin', shop: '山野旗舰店', period: '11-01~11-13', gmv: 12800, commission: 640, refund: 300, payable: 11860, status: 0, remark: '', settle_day: '' },
]);
const promos = (b: Book) => table(b, 'promo', () => [
  { id: 1, name: '双12 满减', type: '满减', ch: '全渠道', rule: '满199-30', start_txt: '12-01', end_txt: '12-12', status: 1, gmv: 5200, coupons: 120, gifts: 2 },
]);
const reviews = (b: Book) => table(b, 'review', () => [
  { id: 1, platform: 'douyin', product: '山茶油500ml', shop: '山野旗舰店', star: 2, content: '包装破损', reply: '', status: 2 },
  { id: 2, platform: 'xhs', product: '山茶油500ml', shop: '山野小红书店', star: 5, content: '香味很正', reply: '谢谢', status: 1 },
]);
const prices = (b: Book) => table(b, 'price', () => [
  { id: 1, platform: 'douyin', level: 'default', rule_type: 1, rate: 15, price: 0, promo: '', priority: 0, status: 1, cover_cnt: 1 },
]);
const templates = (b: Book) => table(b, 'tpl', () => [
  { id: 1, name: '抖音详情模板', platforms: ['douyin'], title_fmt: '{品牌} {品名} {规格}', desc_source: '商品卖点', desc_text: '', img_count: 5, cat_map: '自动匹配', status: 1 },
]);

/**
 * The goods on each platform: the mapped listings and the goods pushed to a
 * channel. The category page, the home's distribution panel and the mapping
 * page all count from this one set.
 */
export function goodsByPlatform(b: Book): Map<string, Set<number>> {
  const out = new Map<string, Set<number>>();
  for (const r of [...mappings(b), ...spreadOf(b).channelGoods]) {
    const p = String(r.platform ?? '');
    if (!p) continue;
    if (!out.has(p)) out.set(p, new Set());
    out.get(p)!.add(Number(r.product_id) || 0);
  }
  return out;
}

const saved = (r: Rec | null, msg: string) => (r ? ok({ message: msg, id: r.id }) : fail(400, '记录不存在'));

function mapping(): Record<string, Route> {
  return {
    'GET channel/mapping/list': (q, b) => {
      const all = mappings(b);
      const list = filtered(all, q.query, ['product_name', 'title', 'shop_name', 'outer_id'], ['platform', 'map_status']);
      const platforms = [...new Set(all.map((m) => String(m.platform)))];
      return ok({ list, kpi: { mapped: all.filter((m) => m.map_status === 1).length, pending: all.filter((m) => m.map_status === 0).length, platform_cnt: platforms.length, platforms } });
    },
    'POST channel/mapping/save': (q, b) => {
      const f = fields(q, ['id', 'outer_id', 'outer_sku', 'shop_name']);
      const r = byId(mappings(b), q);
      Object.assign(r, { outer_id: f.outer_id, outer_sku: f.outer_sku, shop_name: f.shop_name, map_status: f.outer_id.trim() ? 1 : 0 });
      return ok({ message: '' });
    },
    'POST channel/mapping/clear': (q, b) => {
      Object.assign(byId(mappings(b), q), { outer_id: '', outer_sku: '', map_status: 0 });
      return ok({});
    },
    // Links rows to ERP goods by name or bar code only; never invents platform ids.
    // The request carries no body.
    'POST channel/mapping/auto': (_q, b) => {
      const all = mappings(b);
      let matched = 0;
      for (const m of all) {
        const g = b.goods.find((x) => x.name === m.product_name || x.skus.some((s) => s.bar_code && s.bar_code === m.product_barcode));
        if (g) { m.product_id = g.id; matched++; }
      }
      return ok({ message: '自动匹配完成', matched, scanned: all.length });
    },
  };
}

const STATEMENT = ['platform', 'shop', 'period', 'remark'];
const STATEMENT_NUMS = ['gmv', 'commission', 'refund', 'payable', 'status'];

function recon(): Record<string, Route> {
  return {
    'GET channel/recon/list': (q, b) => {
      const all = statements(b);
      const open = all.filter((s) => s.status !== 2);
      return ok({
        list: filtered(all, q.query, ['platform', 'shop', 'period'], ['status']),
        kpi: { wait: all.filter((s) => s.status === 0).length, ar: sum(open, 'payable'), commission: sum(all, 'commission'), pending: sum(all.filter((s) => s.status === 1), 'payable') },
      });
    },
    'POST channel/recon/save': (q, b) => {
      const f = fields(q, [...STATEMENT, ...STATEMENT_NUMS]);
      if (!f.platform.trim()) return fail(400, '请填写渠道');
      return saved(upsert(b, statements(b), numField(f, 'id'), pick(f, STATEMENT, STATEMENT_NUMS)), '对账单已保存');
    },
    'POST channel/recon/do': (q, b) => {
      const r = byId(statements(b), q);
      if (r.status !== 0) return fail(400, '当前状态不可对账');
      r.status = 1;
      return ok({});
    },
    'POST channel/recon/settle': (q, b) => {
      const r = byId(statements(b), q);
      if (r.status !== 1) return fail(400, '请先对账');
      Object.assign(r, { status: 2, settle_day: new Date().toISOString().slice(0, 10) });
      return ok({});
    },
    'POST channel/recon/delete': (q, b) => (removeById(statements(b), q), ok({})),
  };
}

const PROMO = ['name', 'type', 'ch', 'rule', 'start_txt', 'end_txt'];

function promo(): Record<string, Route> {
  return {
    'GET channel/promo/list': (q, b) => {
      const all = promos(b);
      return ok({
        list: filtered(all, q.query, ['name', 'rule', 'ch'], ['type']),
        kpi: { on: all.filter((p) => p.status === 1).length, coupons: sum(all, 'coupons'), gmv: sum(all, 'gmv'), gifts: sum(all, 'gifts') },
      });
    },
    'POST channel/promo/save': (q, b) => {
      const f = fields(q, ['id', ...PROMO, 'status']);
      if (!f.name.trim()) return fail(400, '请填写活动名称');
      const prev = promos(b).find((p) => p.id === numField(f, 'id'));
      const rec = { gmv: 0, coupons: 0, gifts: 0, ...prev, ...pick(f, PROMO, ['status']) };
      return saved(upsert(b, promos(b), numField(f, 'id'), rec), '');
    },
    'POST channel/promo/toggle': (q, b) => {
      const f = fields(q, ['id', 'on']);
      byId(promos(b), q).status = numField(f, 'on') === 1 ? 1 : 0;
      return ok({});
    },
    'POST channel/promo/delete': (q, b) => (removeById(promos(b), q), ok({})),
  };
}

const REVIEW = ['platform', 'product', 'shop', 'content', 'reply'];

function review(): Record<string, Route> {
  return {
    'GET channel/review/list': (q, b) => {
      const all = reviews(b);
      const avg = all.length ? Math.round((sum(all, 'star') / all.length) * 10) / 10 : 0;
      return ok({ list: filtered(all, q.query, ['platform', 'product', 'content'], ['status']), kpi: { wait: all.filter((r) => r.status === 0).length, warn: all.filter((r) => r.status === 2).length, avg_star: avg, marketing: 12 } });
    },
    'POST channel/review/save': (q, b) => {
      const f = fields(q, ['id', ...REVIEW, 'star', 'status']);
      if (!f.platform.trim()) return fail(400, '请填写平台');
      return saved(upsert(b, reviews(b), numField(f, 'id'), pick(f, REVIEW, ['star', 'status'])), '');
    },
    'POST channel/review/handle': (q, b) => {
      const f = fields(q, ['id', 'reply']);
      Object.assign(byId(reviews(b), q), { reply: f.reply, status: 1 });
      return ok({});
    },
    'POST channel/review/material': (q, b) => (byId(reviews(b), q), ok({})),
    'POST channel/review/delete': (q, b) => (removeById(reviews(b), q), ok({})),
  };
}

function metrics(): Record<string, Route> {
  return {
    'GET channel/overview': (q) => {
      const days = Number(q.query.days);
      if (![7, 14, 30, 90].includes(days)) throw new BadRequest(400, 'days must be 7, 14, 30 or 90');
      const trend = Array.from({ length: Math.min(days, 14) }, (_, i) => ({ stat_date: `2026-12-${String(i + 1).padStart(2, '0')}`, play_cnt: 1000 + i * 120 }));
      const play = trend.reduce((a, t) => a + t.play_cnt, 0);
      return ok({
        kpi: { platform_cnt: 2, total_play: play, total_convert: 86, total_gmv: 9300, note_cnt: 2 },
        trend,
        platforms: [{ platform: 'douyin', days, play_cnt: play - 3000, like_cnt: 420, convert_cnt: 60, gmv: 7000 }, { platform: 'channel_mp', days, play_cnt: 3000, like_cnt: 90, convert_cnt: 26, gmv: 2300 }],
        top_notes: [
          { platform: 'xhs', note_id: 'n1', title: '山茶油的三种吃法', url: 'https://example.com/n1', play_cnt: 5400, gmv: 1800, hot_score: 88.6 },
          { platform: 'douyin', note_id: 'n2', title: '', url: 'javascript:alert(1)', play_cnt: 3100, gmv: 600, hot_score: 61.2 },
        ],
      });
    },
  };
}

const PRICE = ['platform', 'level', 'promo'];
const PRICE_NUMS = ['rule_type', 'rate', 'price', 'priority', 'status'];
const TPL = ['name', 'title_fmt', 'desc_source', 'desc_text', 'cat_map'];

function config(): Record<string, Route> {
  return {
    'GET channel/price/list': (q, b) => ok({ list: filtered(prices(b), q.query, ['platform', 'promo', 'level'], ['platform', 'status']) }),
    'POST channel/price/save': (q, b) => {
      const f = fields(q, ['id', ...PRICE, ...PRICE_NUMS]);
      if (!f.platform) return fail(400, '请选择渠道平台');
      return saved(upsert(b, prices(b), numField(f, 'id'), { cover_cnt: 0, ...pick(f, PRICE, PRICE_NUMS) }), '');
    },
    'POST channel/price/delete': (q, b) => (removeById(prices(b), q), ok({})),
    'GET channel/tpl/list': (q, b) => ok({ list: filtered(templates(b), q.query, ['name', 'title_fmt'], ['status']).map((t) => ({ ...t, platforms_arr: t.platforms })) }),
    'POST channel/tpl/save': (q, b) => {
      const f = fields(q, ['id', ...TPL, 'platforms', 'img_count', 'status']);
      const platforms = jsonField<unknown>(f, 'platforms');
      if (!Array.isArray(platforms)) throw new BadRequest(400, 'platforms must be a JSON list');
      if (!f.name.trim()) return fail(400, '请填写模板名称');
      return saved(upsert(b, templates(b), numField(f, 'id'), { ...pick(f, TPL, ['img_count', 'status']), platforms }), '');
    },
    'POST channel/tpl/delete': (q, b) => (removeById(templates(b), q), ok({})),
  };
}

export function erpChannelRoutes(): Record<string, Route> {
  return { ...mapping(), ...recon(), ...promo(), ...review(), ...metrics(), ...config() };
}
