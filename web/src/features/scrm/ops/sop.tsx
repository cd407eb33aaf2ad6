// SOP: the store's follow-up playbooks with their steps as JSON.
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, notBlank } from '../../../list/scrm/define';
import { parseMaybeJson, str } from '../../../list/scrm/format';
import { DATA } from './paths';
import { LinkButton } from '../../../list/scrm/kit';

/** The steps a typed text gives: the parsed JSON, an empty text as [], text that does not parse as it is. */
export function stepsOf(text: string): unknown {
  return parseMaybeJson(text.trim() === '' ? '[]' : text);
}

/** The text the steps field shows: JSON indented by two, or the raw text. */
export function stepsText(steps: unknown): string {
  const v = parseMaybeJson(steps);
  if (typeof v === 'string') return v;
  return JSON.stringify(v ?? [], null, 2);
}

const TRIGGERS = [['add_friend', '加好友'], ['join_group', '入群'], ['pay', '付款'], ['manual', '手动']] as const;

export const sopPage = defineScrmPage({
  key: 'ops_sop',
  title: 'SOP',
  list: { url: `${DATA}sop_lst` },
  tools: [{ label: '新建 SOP', primary: true, run: (page) => page.edit(null) }],
  columns: [
    { title: '名称', key: 'name' },
    { title: '类型', render: (r) => (r.type === 'group' ? '群SOP' : '个人SOP') },
    { title: '触发', key: 'trigger_type' },
    { title: '目标标签', key: 'target_tag' },
    {
      title: '操作', render: (r, page) => (
        <>
          <LinkButton onClick={() => page.edit(r)}>编辑</LinkButton>
          <LinkButton danger onClick={() => {
            const mer_id = page.storeId();
            if (mer_id === 0 || !page.confirm(`确认删除 SOP「${str(r.name)}」？`)) return;
            void page.act(() => ScrmApi.post(`${DATA}sop_delete`, { mer_id, id: r.id }), { done: () => 'SOP 已删除', failure: '删除失败' });
          }}>删除</LinkButton>
        </>
      ),
    },
  ],
  empty: '暂无 SOP，点击右上「新建 SOP」编排',
  editor: {
    title: (r) => (r ? '编辑 SOP' : '新建 SOP'),
    fields: [
      { key: 'type', label: '类型', kind: 'select', options: [['person', '个人 SOP'], ['group', '群 SOP']] },
      { key: 'name', label: '名称', placeholder: 'SOP 名称' },
      { key: 'trigger_type', label: '触发方式', kind: 'select', options: TRIGGERS },
      { key: 'target_tag', label: '目标标签', placeholder: '如 新客 / 复购' },
      { key: 'steps', label: 'SOP 步骤', kind: 'textarea', placeholder: 'JSON 数组，如 [{"day":0,"action":"发欢迎语"}]' },
    ],
    initial: (r) => (r
      ? { type: str(r.type) || 'person', name: str(r.name), trigger_type: str(r.trigger_type) || 'add_friend', target_tag: str(r.target_tag), steps: stepsText(r.steps), status: r.status ?? 1 }
      : { type: 'person', name: '', trigger_type: 'add_friend', target_tag: '', steps: stepsText([]), status: 1 }),
    needsStore: true,
    checks: [notBlank('name', '请填写 SOP 名称')],
    send: (v, r, mer_id) => ScrmApi.post(`${DATA}sop_save`, {
      mer_id, ...(r ? { id: r.id } : {}), type: v.type, name: str(v.name).trim(), target_tag: str(v.target_tag), trigger_type: v.trigger_type,
      steps: stepsOf(str(v.steps)), status: v.status,
    }),
    done: (r) => (r ? 'SOP 已更新' : 'SOP 已创建'),
    failure: '保存失败',
  },
});
