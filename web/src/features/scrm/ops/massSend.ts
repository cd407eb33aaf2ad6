// 客户群发: mass-send tasks, creating one and running the waiting ones.
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, notBlank } from '../../../list/scrm/define';
import { replyMessage, str } from '../../../list/scrm/format';
import { DATA, storeOrRefuse } from './paths';

export const massSendPage = defineScrmPage({
  key: 'ops_task',
  title: '客户群发',
  list: { url: `${DATA}task_lst` },
  tools: [
    {
      label: '立即执行',
      run: (page) => {
        const mer_id = storeOrRefuse(page);
        if (mer_id === null) return;
        return page.act(() => ScrmApi.post(`${DATA}mass_run`, { mer_id }), { done: (r) => replyMessage(r, '已触发群发执行'), failure: '执行失败' });
      },
    },
    { label: '新建群发', primary: true, run: (page) => page.edit(null) },
  ],
  columns: [
    { title: '标题', key: 'title' },
    { title: '类型', key: 'type' },
    { title: '执行时间', key: 'run_at', type: 'unixTime' },
    { title: '状态', render: (r) => (Number(r.status) === 1 ? '已执行' : '待执行') },
  ],
  empty: '暂无群发任务',
  editor: {
    title: () => '企业群发（合规频控）',
    okText: '创建任务',
    busyText: '创建中…',
    fields: [
      { key: 'title', label: '标题', placeholder: '群发标题' },
      { key: 'content', label: '内容', kind: 'textarea', placeholder: '群发消息内容' },
      { key: 'target', label: '目标范围', kind: 'select', options: [['all', '全部客户'], ['wecom', '仅企微客户']] },
    ],
    note: '说明：遵循企微频控，群发由通道在凭证就绪后下发；本操作仅创建任务，不做第三方外挂批量操作。',
    initial: () => ({ title: '', content: '', target: 'all' }),
    needsStore: true,
    checks: [notBlank('content', '请填写群发内容')],
    send: (v, _r, mer_id) => ScrmApi.post(`${DATA}mass_send`, { mer_id, title: str(v.title).trim(), content: str(v.content).trim(), target: v.target }),
    done: () => '群发任务已创建，凭证就绪后由通道下发',
    failure: '创建失败',
  },
});
