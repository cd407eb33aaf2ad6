// 群日历: calendar reminders of the customer groups.
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, scrmFields } from '../../../list/scrm/define';
import { parseMaybeJson, str } from '../../../list/scrm/format';
import { DATA } from './paths';

/**
 * A local date-time as typed or picked ("2026-01-02 03:04", "2026/1/2 3:04:05",
 * the picker's "2026-01-02T03:04") as whole Unix seconds; null when it is no time
 * (a day or hour out of range is refused, not rolled over into the next month).
 */
export function localSeconds(text: string): number | null {
  const m = /^\s*(\d{4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T]+|\s*)(\d{1,2}):(\d{2})(?::(\d{2}))?\s*$/.exec(text);
  if (!m) return null;
  const [y, mo, d, h, mi, se] = [+m[1], +m[2], +m[3], +m[4], +m[5], +(m[6] ?? 0)];
  const at = new Date(y, mo - 1, d, h, mi, se);
  const same = at.getFullYear() === y && at.getMonth() === mo - 1 && at.getDate() === d && at.getHours() === h && at.getMinutes() === mi && se < 60;
  return same ? Math.floor(at.getTime() / 1000) : null;
}

const repeatOf = (payload: unknown): string => {
  const p = parseMaybeJson(payload);
  return p && typeof p === 'object' && 'repeat' in p ? str((p as Record<string, unknown>).repeat) : 'none';
};

const CALENDAR = scrmFields([
  { key: 'title', label: '标题', form: { placeholder: '事件标题' } },
  { key: 'content', label: '内容', inTable: false, form: { kind: 'textarea', placeholder: '提醒内容' } },
  { key: 'run_at', label: '执行时间', type: 'unixTime', form: { kind: 'datetime', placeholder: '如 2026-01-02 03:04' } },
  { key: 'repeat', label: '重复', render: (r) => repeatOf(r.payload), form: { kind: 'select', options: [['none', '不重复'], ['day', '每天'], ['week', '每周'], ['month', '每月']] } },
]);

export const calendarPage = defineScrmPage({
  key: 'ops_calendar',
  title: '群日历',
  list: { url: `${DATA}task_lst`, params: { type: 'calendar' } },
  tools: [{ label: '新建日历事件', primary: true, run: (page) => page.edit(null) }],
  columns: [
    ...CALENDAR.columns,
    { title: '状态', render: (r) => (Number(r.status) === 1 ? '已提醒' : '待提醒') },
  ],
  empty: '暂无群日历事件',
  editor: {
    title: () => '新建群日历事件',
    okText: '创建',
    busyText: '创建中…',
    fields: CALENDAR.form,
    initial: () => ({ title: '', content: '', run_at: '', repeat: 'none' }),
    needsStore: true,
    checks: [{ fails: (v) => str(v.title).trim() === '' || localSeconds(str(v.run_at)) === null, text: '请填写标题与执行时间' }],
    send: (v, _r, mer_id) => ScrmApi.post(`${DATA}calendar_save`, { mer_id, title: str(v.title).trim(), content: str(v.content), run_at: localSeconds(str(v.run_at)), repeat: v.repeat }),
    done: () => '群日历事件已创建',
    failure: '创建失败',
  },
});
