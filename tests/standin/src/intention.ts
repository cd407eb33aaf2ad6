// The store-opening family (IntentionApi): the onboarding form's reference
// lists, the map key, the platform categories and the submit, which must be a
// JSON body of the form's fields with a pending opening id. It also serves a
// stub of the map provider's GL API (GET /static/standin/tmap.js) that tests put
// in a page in place of the outside script: a click on the map is a point.
//
// Seed data: categories 餐饮/零售, types 私域门店 (id 1) and 线上店铺 (id 2)
// with their scenes, a region tree with 全国 last, brands, platform categories
// and the map key "STANDIN-KEY". Accepted submissions are kept per opening.
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;
type Rec = Record<string, unknown>;

const SCENES: Record<number, Rec[]> = {
  1: [{ scene_id: 11, scene_name: '到店消费' }, { scene_id: 12, scene_name: '社区团购' }],
  2: [{ scene_id: 21, scene_name: '直播带货' }],
};
const CIRCLES = [
  { circle_id: 2, name: '华北', children: [{ circle_id: 3, circle_name: '北京', children: [] }] },
  { circle_id: 1, name: '全国', children: [] },
];

export const TMAP_STUB = `(() => {
  function LatLng(lat, lng) { this.lat = lat; this.lng = lng; }
  LatLng.prototype.getLat = function () { return this.lat; };
  LatLng.prototype.getLng = function () { return this.lng; };
  function Map(el, opts) {
    this.el = el; this.center = opts.center; this.handlers = [];
    el.setAttribute('data-stub-map', 'on');
    el.style.minHeight = '300px';
    var self = this;
    this.listener = function (e) {
      var r = el.getBoundingClientRect();
      var p = new LatLng(self.center.lat + (r.height / 2 - (e.clientY - r.top)) * 0.0001, self.center.lng + ((e.clientX - r.left) - r.width / 2) * 0.0001);
      self.handlers.forEach(function (h) { h({ latLng: p }); });
    };
    el.addEventListener('click', this.listener);
  }
  Map.prototype.on = function (ev, h) { if (ev === 'click') this.handlers.push(h); };
  Map.prototype.setCenter = function (p) { this.center = p; };
  Map.prototype.destroy = function () { this.el.removeEventListener('click', this.listener); this.el.removeAttribute('data-stub-map'); };
  function MultiMarker(opts) { this.map = opts.map; this.geometries = opts.geometries; }
  MultiMarker.prototype.setGeometries = function (g) { this.geometries = g; };
  MultiMarker.prototype.setMap = function (m) { this.map = m; };
  window.TMap = { LatLng: LatLng, Map: Map, MultiMarker: MultiMarker };
})();`;

const submissions = new WeakMap<StandinState, Map<number, Rec>>();
const isIdList = (v: unknown) => Array.isArray(v) && v.every((x) => Number.isInteger(x));
const SIX = /^-?\d+\.\d{6}$/;

/** Why a submitted form is refused, or null. */
function refusal(b: Rec): string | null {
  if (typeof b.mer_name !== 'string' || !b.mer_name.trim() || b.mer_name === '新店铺') return 'mer_name';
  for (const k of ['logo', 'mer_banner', 'mer_info']) if (typeof b[k] !== 'string' || !b[k]) return k;
  for (const k of ['circle_id', 'mer_type_id', 'scene_id', 'merchant_category_id', 'business_id']) if (!Number.isInteger(b[k])) return k;
  for (const k of ['mer_product_type', 'platform_category']) if (!isIdList(b[k])) return k;
  if (!Array.isArray(b.delivery_way) || b.delivery_way.length === 0 || b.delivery_way.some((x) => !['1', '2', '3'].includes(x as string))) return 'delivery_way';
  if (!Array.isArray(b.images) || b.images.length === 0 || b.images.length > 9 || b.images.some((x) => typeof x !== 'string')) return 'images';
  if (typeof b.address !== 'string' || typeof b.lat !== 'string' || typeof b.lng !== 'string' || typeof b.remark !== 'string') return 'address';
  const privateStore = b.mer_type_id === 1;
  if (privateStore && (!b.address || !SIX.test(b.lat) || !SIX.test(b.lng))) return 'point';
  if (!privateStore && (b.address || b.lat || b.lng)) return 'point';
  return null;
}

export function intentionRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  let kept = submissions.get(state);
  if (!kept) {
    const made = new Map<number, Rec>();
    kept = made;
    submissions.set(state, made);
    state.onReset.push(() => made.clear());
  }
  const done = kept;
  const table: Record<string, Handler> = {
    'GET /static/standin/tmap.js': () => ({ text: TMAP_STUB, type: 'text/javascript' }),
    'GET /api/intention/cate': authed(() => ok([{ merchant_category_id: 1, category_name: '餐饮' }, { id: 2, name: '零售' }])),
    'GET /api/intention/type': authed(() => ok({ list: [{ mer_type_id: 1, type_name: '私域门店' }, { mer_type_id: 2, type_name: '线上店铺' }] })),
    'GET /api/intention/scene': authed((r) => ok(SCENES[Number(r.query.type_id)] ?? [])),
    'GET /api/intention/circles': authed(() => ok(CIRCLES)),
    'GET /api/intention/business': authed(() => ok([{ circle_id: 1, name: '衡岫茶饮' }])),
    'GET /api/intention/map_key': authed(() => ok({ key: String(state.switches['intention.map_key'] ?? 'STANDIN-KEY') })),
    'GET /api/store/product/category/lst': authed(() => ok({ list: [{ store_category_id: 7, cate_name: '茶饮' }, { store_category_id: 8, cate_name: '烘焙' }] })),
    'POST /api/work/store/submit': authed((r) => {
      const b = expectBody(r, 'json');
      const id = Number(b.open_order_id);
      if (!Number.isInteger(id) || id <= 0) return fail(400, '缺少开店申请');
      const bad = refusal(b);
      if (bad) return fail(400, `资料不完整：${bad}`);
      done.set(id, b);
      return ok(null, '提交成功');
    }),
  };
  return table[`${req.method} ${req.path}`] ?? null;
}
