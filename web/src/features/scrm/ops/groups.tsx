// 客群管理: the store's customer groups, their sync from WeCom and the group robot key.
import { defineScrmPage } from '../../../list/scrm/define';
import { replyMessage, str } from '../../../list/scrm/format';
import { LinkButton } from '../../../list/scrm/kit';
import { ScrmApi } from '../../../list/scrm/api';
import { DATA, storeOrRefuse } from './paths';

export const groupsPage = defineScrmPage({
  key: 'ops_group',
  title: '客群管理',
  list: { url: `${DATA}group_lst` },
  tools: [{
    label: '同步群数据', busyLabel: '同步中…', primary: true, hint: '从企微拉取本店客户群（需已授权企微并配置会话存档/客户群权限）',
    run: (page) => {
      const mer_id = storeOrRefuse(page);
      if (mer_id === null) return;
      return page.act(() => ScrmApi.post(`${DATA}group_sync`, { mer_id }), { done: (r) => replyMessage(r, '同步完成'), failure: '同步失败' });
    },
  }],
  columns: [
    { title: '群名', key: 'group_name' },
    { title: '群主/员工', key: 'owner_staff' },
    { title: '成员数', render: (r) => str(r.member_count) || '0' },
    { title: '群机器人', render: (r) => (str(r.bot_key) ? '已配置' : '未配置') },
    { title: '操作', render: (r, page) => <LinkButton onClick={() => page.edit(r)}>配置机器人</LinkButton> },
  ],
  empty: '暂无客户群，授权企微并拉取群数据后展示',
  editor: {
    title: (r) => `配置群机器人 · ${str(r?.group_name)}`,
    fields: [{
      key: 'bot_key', label: '群机器人 webhook key（C6 群聊 AI 回复通道）', kind: 'secret',
      placeholder: '在企微群内「添加群机器人 → 自定义机器人」复制 webhook 地址里的 key',
    }],
    note: '保存后，群聊 AI 回复经群机器人发出：不需要 access token，也不冒充任何成员。key 是机器人 webhook 地址里 "key=" 之后的部分。留空则群聊 AI 回复回落应用群发。',
    initial: (r) => ({ bot_key: str(r?.bot_key) }),
    needsStore: true,
    checks: [],
    send: (v, r, mer_id) => {
      if (!r || !r.id) return Promise.reject(new Error('请先选择一家店铺'));
      return ScrmApi.post(`${DATA}group_save`, {
        mer_id, id: r.id, bot_key: str(v.bot_key), owner_staff: str(r.owner_staff), status: r.status === undefined || r.status === null ? 1 : r.status,
      });
    },
    done: (_r, reply) => replyMessage(reply, '客户群配置已保存'),
    failure: '保存失败',
  },
});
