// The workbench's endpoint families: the user's stores (MerchantAccountApi), the
// work catalogue and tasks (WorkApi), the store menu (WorkbenchApi) and the
// account services' messages and counters. State per user lives here and goes
// back to the fixtures with POST /__standin/reset.
//
// Scenario switches read here:
//   "work.tasks": a list of task records that replaces the user's task list (each
//       later poll sees the current switch value, so a test can move a task from
//       "run" to "ok" by setting it again);
//   "work.tasks_total": a number sent as the reply's count beside the list, with
//       the list in {list, count} form (a capped reply).
import { ok, type Handler, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { STORE_MENUS, WORK_CATEGORIES, WORK_MODULES, workFixture, type WorkTask, type WorkUserData } from './workbenchFixtures.ts';

type Authed = (handler: (req: Req, user: FixtureUser) => Reply) => Handler;

function body(req: Req): Record<string, unknown> {
  return req.body && typeof req.body === 'object' ? (req.body as Record<string, unknown>) : {};
}

/** One page of a list by the query's page and limit (defaults 1 and 20), with the count. */
function page<T>(req: Req, rows: T[], extra: Record<string, unknown> = {}): Reply {
  const p = Math.max(1, Number(req.query.page) || 1);
  const limit = Math.max(1, Number(req.query.limit) || 20);
  return ok({ ...extra, count: rows.length, list: rows.slice((p - 1) * limit, p * limit) });
}

export function workbenchRoutes(state: StandinState, authed: Authed): Record<string, Handler> {
  const data = new Map<number, WorkUserData>();
  let nextTaskId = 1000;
  const reset = state.reset.bind(state);
  state.reset = () => {
    reset();
    data.clear();
    nextTaskId = 1000;
  };
  const of = (u: FixtureUser): WorkUserData => {
    let d = data.get(u.record.uid);
    if (!d) data.set(u.record.uid, (d = workFixture(u.record.uid)));
    return d;
  };
  const tasksOf = (u: FixtureUser) => (Array.isArray(state.switches['work.tasks']) ? (state.switches['work.tasks'] as WorkTask[]) : of(u).tasks);

  return {
    'GET /api/merchant/my/lst': authed((_r, u) => ok({ list: of(u).own, current_mer_id: of(u).current })),
    'GET /api/merchant/my/staff_lst': authed((_r, u) => ok({ list: of(u).partners })),
    'POST /api/merchant/my/set_current': authed((r, u) => {
      const id = Number(body(r).mer_id);
      const w = of(u);
      if (![...w.own, ...w.partners].some((s) => s.mer_id === id)) return { json: { status: 400, msg: '店铺不存在' } };
      w.current = id;
      return ok(null);
    }),
    'GET /api/work/stores': authed((_r, u) => ok(of(u).workStores)),
    'GET /api/work/open_orders': authed((_r, u) => ok(of(u).openOrders)),
    'GET /api/work/categories': authed(() => ok(WORK_CATEGORIES)),
    'GET /api/work/modules': authed((r) => ok(r.query.category ? WORK_MODULES.filter((m) => m.category === r.query.category) : WORK_MODULES)),
    'GET /api/work/tasks': authed((_r, u) => {
      const list = tasksOf(u);
      const total = Number(state.switches['work.tasks_total'] ?? 0);
      return ok(total > 0 ? { list, count: total } : list);
    }),
    'POST /api/work/task/create': authed((r, u) => {
      const b = body(r);
      const title = String(b.title ?? '');
      if (b.type !== 'new_task' && b.type !== 'expert_summon') return { json: { status: 400, msg: 'type must be new_task or expert_summon' } };
      if (b.type === 'expert_summon' && !b.ref_code) return { json: { status: 400, msg: 'ref_code is required' } };
      const task = {
        id: nextTaskId++, title, status: 'run', type: String(b.type), ref_code: b.ref_code ? String(b.ref_code) : '',
        created_at: Math.floor(Date.now() / 1000),
      };
      of(u).tasks.unshift(task);
      return ok(task);
    }),
    'POST /api/work/task/rename': authed((r, u) => {
      const b = body(r);
      const t = of(u).tasks.find((x) => x.id === Number(b.id));
      if (!t) return { json: { status: 400, msg: '任务不存在' } };
      t.title = String(b.title ?? '');
      return ok(null);
    }),
    'POST /api/work/task/delete': authed((r, u) => {
      const w = of(u);
      w.tasks = w.tasks.filter((x) => x.id !== Number(body(r).id));
      return ok(null);
    }),
    'GET /api/work/task/history': authed((r, u) => ok({ messages: of(u).history[Number(r.query.id)] ?? [] })),
    'POST /api/work/task/history/save': authed((r, u) => {
      const b = body(r);
      of(u).history[Number(b.id)] = Array.isArray(b.messages) ? b.messages : [];
      return ok(null);
    }),
    'GET /api/workbench/store/menu': authed((r) => ok(STORE_MENUS[Number(r.query.mer_id)] ?? [])),
    'GET /api/work-points/messages': authed((r, u) => page(r, of(u).messages, { unread: of(u).messages.filter((m) => !m.is_read).length })),
    'POST /api/work-points/messages/read_all': authed((_r, u) => {
      for (const m of of(u).messages) m.is_read = 1;
      return ok(null);
    }),
    'GET /api/work-points/memory/list': authed((r, u) => page(r, of(u).memory, { on: of(u).memoryOn })),
    'POST /api/work-points/memory/add': authed((r, u) => {
      const content = String(body(r).content ?? '').trim();
      if (!content) return { json: { status: 400, msg: '内容不能为空' } };
      const item = { id: nextTaskId++, content, create_time: Math.floor(Date.now() / 1000) };
      of(u).memory.unshift(item);
      return ok(item);
    }),
    'POST /api/work-points/memory/forget': authed((r, u) => {
      const w = of(u);
      w.memory = w.memory.filter((m) => m.id !== Number(body(r).id));
      return ok(null);
    }),
    'POST /api/work-points/memory/switch': authed((r, u) => {
      of(u).memoryOn = Boolean(body(r).on);
      return ok(null);
    }),
    'POST /api/work-points/feedback': authed((r, u) => {
      const ticket = `FB${nextTaskId++}`;
      of(u).feedback.unshift({ ...body(r), ticket, status_text: '待处理', create_time: '2024-05-01 10:00', reply: '' });
      return ok({ ticket }, '提交成功');
    }),
    'GET /api/work-points/feedback/list': authed((r, u) => page(r, of(u).feedback)),
    'POST /api/work-points/wish': authed((r, u) => {
      of(u).wishes.unshift({ id: nextTaskId++, ...body(r), vote_count: 0, status: 0, status_text: '收集中' });
      return ok(null, '提交成功');
    }),
    'GET /api/work-points/wish/list': authed((r, u) => page(r, of(u).wishes)),
    'GET /api/work-points/tasks/running_count': authed((_r, u) => ok({ count: tasksOf(u).filter((t) => t.status !== 'ok' && t.status !== 'fail').length })),
  };
}
