// 会话存档: the archived WeCom conversations.
import { defineScrmPage } from '../../../list/scrm/define';
import { str } from '../../../list/scrm/format';
import { DATA } from './paths';

export const chatArchivePage = defineScrmPage({
  key: 'ops_session',
  title: '会话存档',
  list: { url: `${DATA}session_lst` },
  columns: [
    { title: '时间', key: 'ts', type: 'unixTime' },
    { title: '类型', render: (r) => (r.chat_type === 'group' ? '群聊' : '单聊') },
    { title: '内容', render: (r) => str(r.content) || '—' },
    { title: 'AI回复', render: (r) => (Number(r.is_ai_reply) === 1 || r.is_ai_reply === true ? '是' : '否') },
  ],
  empty: '暂无言话存档，授权企微并拉取后展示',
});
