// The content families (WorkbenchApi under /api/workbench/): topic groups with
// their field definitions and rows, and the community posts with topics and
// comments. Bodies are JSON; a topic row's required fields are checked as the
// group's `props` say.
//
// Seed data (store 101): groups 94 and 95 with a text, a radio, a colour and a
// required picture list; one row in 95; one picture post and one video post.
// Other stores start empty. POST /__standin/reset restores it.
import { fail, ok, type Handler, type Req, type Reply } from './http.ts';
import { expectBody, queryStore } from './backoffice.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { type Authed, now, workbenchFamily } from './perStore.ts';

type Rec = Record<string, unknown>;

interface StoreData { rows: Rec[]; posts: Rec[]; replies: Rec[]; next: number }

const T0 = '2024-05-01 10:00:00';
const FIELDS = [
  { field: 'title', name: '专场名称', type: 'input', props: "required = true maxlength = 20" },
  { field: 'style', name: '样式', type: 'radio', param: '1:大图\n2:小图' },
  { field: 'bg_color', name: '背景色', type: 'color', props: "defaultValue = '#ffeecc'" },
  { field: 'pics', name: '轮播图', type: 'images', props: 'required=true' },
];
const TOPICS = [{ topic_id: 1, topic_name: '早餐' }, { topic_id: 2, topic_name: '下午茶' }];

function seed(merId: number): StoreData {
  if (merId !== 101) return { rows: [], posts: [], replies: [], next: 1 };
  return {
    rows: [{ group_data_id: 1, group_id: 95, value: { title: '春季专场', style: '1', bg_color: '#ffeecc', pics: ['https://img.example/1.png'] }, sort: 0, status: 1, create_time: T0 }],
    posts: [
      { community_id: 1, uid: 7, author: { nickname: '小明' }, is_type: 1, image: ['https://img.example/p1.png'], title: '今天的早餐', content: '小米粥配红枣糕', topic_id: 1, topic: TOPICS[0], spu_id: 11, order_id: 0, status: 1, count_start: 3, count_reply: 1, create_time: T0, product: [{ product_id: 11, image: '', store_name: '小米粥', ot_price: '15.00', is_show: 1 }] },
      { community_id: 2, uid: 7, author: { nickname: '小明' }, is_type: 2, image: ['https://img.example/v1.png', 'https://img.example/v2.png'], video_link: 'https://img.example/v.mp4', title: '做法视频', content: '三步做好', topic_id: '', status: -1, refusal: '视频不清晰', count_start: 0, count_reply: 0, create_time: T0, product: [] },
    ],
    replies: [{ community_id: 1, uid: 8, nickname: '小红', content: '看着好吃', create_time: '2024-05-01 11:00:00' }],
    next: 100,
  };
}


const has = (q: Record<string, string>, k: string) => q[k] !== undefined && q[k] !== '';
const empty = (v: unknown) => v === undefined || v === null || (typeof v === 'string' && v.trim() === '') || (Array.isArray(v) && v.length === 0);

function paged(req: Req, rows: Rec[]): Reply {
  const page = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 20);
  return ok({ list: rows.slice((page - 1) * limit, page * limit), count: rows.length });
}

function readRow(req: Req): Rec | string {
  const b = expectBody(req, 'json');
  for (const f of FIELDS) if (/required\s*=\s*true/.test(f.props ?? '') && empty(b[f.field])) return `请填写「${f.name}」`;
  if (!Array.isArray(b.pics)) return 'pics must be a list';
  if (typeof b.sort !== 'number' || (b.status !== 0 && b.status !== 1)) return 'sort and status must be numbers';
  return { value: Object.fromEntries(FIELDS.map((f) => [f.field, b[f.field]])), sort: b.sort, status: b.status };
}

function readPost(req: Req): Rec | string {
  const b = expectBody(req, 'json');
  if (typeof b.uid !== 'number' || b.uid <= 0) return '请填写作者（员工用户 UID）';
  if (b.is_type !== 1 && b.is_type !== 2) return 'is_type must be 1 or 2';
  if (b.is_type === 2 && empty(b.video_link)) return '请填写视频链接';
  if (!Array.isArray(b.image) || b.image.length === 0) return '请至少填写一张封面图 URL';
  if (empty(b.content)) return '请填写内容文字';
  if (b.topic_id !== '' && typeof b.topic_id !== 'number') return 'topic_id must be a number or empty';
  return { uid: b.uid, is_type: b.is_type, image: b.image, video_link: b.video_link, content: b.content, title: String(b.content).slice(0, 20), topic_id: b.topic_id, topic: TOPICS.find((t) => t.topic_id === b.topic_id) ?? null, spu_id: b.spu_id, order_id: b.order_id };
}

type Route = { method: string; pattern: RegExp; run(req: Req, d: StoreData, id: number, id2: number): Reply };

const ROUTES: Route[] = [
  { method: 'GET', pattern: /^group\/detail\/(\d+)$/, run: (_q, _d, id) => (id === 94 || id === 95 ? ok({ group_id: id, fields: FIELDS }) : fail(400, '数据组不存在')) },
  { method: 'GET', pattern: /^group\/data\/lst\/(\d+)$/, run: (req, d, id) => paged(req, d.rows.filter((r) => r.group_id === id)) },
  {
    method: 'POST', pattern: /^group\/data\/create\/(\d+)$/, run: (req, d, id) => {
      const r = readRow(req);
      if (typeof r === 'string') return fail(400, r);
      d.rows.push({ ...r, group_data_id: d.next++, group_id: id, create_time: now() });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^group\/data\/update\/(\d+)\/(\d+)$/, run: (req, d, id, rowId) => {
      const row = d.rows.find((x) => x.group_data_id === rowId && x.group_id === id);
      if (!row) return fail(400, '数据不存在');
      const r = readRow(req);
      if (typeof r === 'string') return fail(400, r);
      Object.assign(row, r);
      return ok(null, '修改成功');
    },
  },
  {
    method: 'POST', pattern: /^group\/data\/status\/(\d+)$/, run: (req, d, id) => {
      const b = expectBody(req, 'json');
      const row = d.rows.find((x) => x.group_data_id === id);
      if (!row) return fail(400, '数据不存在');
      if (b.status !== 0 && b.status !== 1) return fail(400, 'status must be 0 or 1');
      row.status = b.status;
      return ok(null, '修改成功');
    },
  },
  { method: 'DELETE', pattern: /^group\/data\/delete\/(\d+)$/, run: (_q, d, id) => { const n = d.rows.length; d.rows = d.rows.filter((r) => r.group_data_id !== id); return d.rows.length < n ? ok(null) : fail(400, '数据不存在'); } },

  {
    method: 'GET', pattern: /^community\/lst$/, run: (req, d) => {
      const q = req.query;
      return paged(req, d.posts.filter((p) => (!has(q, 'keyword') || `${p.title}${p.content}`.includes(q.keyword)) && (!has(q, 'status') || String(p.status) === q.status)
        && (!has(q, 'topic_id') || String(p.topic_id) === q.topic_id) && (!has(q, 'is_type') || String(p.is_type) === q.is_type)));
    },
  },
  { method: 'GET', pattern: /^community\/cate\/lst$/, run: () => ok({ list: TOPICS, count: TOPICS.length }) },
  { method: 'GET', pattern: /^community\/detail\/(\d+)$/, run: (_q, d, id) => { const p = d.posts.find((x) => x.community_id === id); return p ? ok(p) : fail(400, '内容不存在'); } },
  { method: 'GET', pattern: /^community\/reply\/(\d+)$/, run: (req, d, id) => paged(req, d.replies.filter((r) => r.community_id === id)) },
  {
    method: 'POST', pattern: /^community\/create$/, run: (req, d) => {
      const p = readPost(req);
      if (typeof p === 'string') return fail(400, p);
      d.posts.unshift({ ...p, community_id: d.next++, author: { nickname: `用户${p.uid}` }, status: 0, count_start: 0, count_reply: 0, create_time: now(), product: [] });
      return ok(null, '添加成功');
    },
  },
  {
    method: 'POST', pattern: /^community\/update\/(\d+)$/, run: (req, d, id) => {
      const row = d.posts.find((x) => x.community_id === id);
      if (!row) return fail(400, '内容不存在');
      const p = readPost(req);
      if (typeof p === 'string') return fail(400, p);
      Object.assign(row, p);
      return ok(null, '编辑成功');
    },
  },
  { method: 'DELETE', pattern: /^community\/delete\/(\d+)$/, run: (_q, d, id) => { const n = d.posts.length; d.posts = d.posts.filter((p) => p.community_id !== id); return d.posts.length < n ? ok(null) : fail(400, '内容不存在'); } },
];


const family = workbenchFamily(ROUTES, seed, (m): [number, number] => [Number(m[1] ?? 0), Number(m[2] ?? 0)]);

/** The handler of a topic or community call, or null when the path is not one of these. */
export function contentRoute(state: StandinState, authed: Authed, req: Req): Handler | null {
  return family(state, authed, req);
}
