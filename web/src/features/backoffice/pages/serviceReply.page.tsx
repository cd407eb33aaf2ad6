// 自动回复: keyword auto-replies of the customer service.
import { listPage } from '../../../list/definePage';
import { ReplyDialog } from '../staff/ReplyDialog';
import { definePage } from '../page';

const FAMILY = { admin: 'service_reply' };

export const serviceReplyList = listPage({
  key: 'serviceReply',
  list: { resource: { base: '', family: FAMILY, encoding: 'flat', paths: { list: 'list' } } },
  idKeys: ['service_reply_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  fields: [
    { key: 'service_reply_id', label: 'ID' },
    { key: 'keyword', label: '关键字' },
    { key: 'type', label: '回复类型', type: 'tag', tags: { 1: { text: '文字消息' }, 2: { text: '图片消息' } } },
    { key: 'status', label: '是否显示', type: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'], look: 'toggle' } },
  ],
  tools: [{ label: '添加关键字', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: { form: (p) => <ReplyDialog {...p} /> },
  texts: { added: '已保存', saved: '已保存', saveFailed: '保存失败', deleted: '已删除' },
});

export const serviceReplyPage = definePage({
  key: 'serviceReply', label: '自动回复', routes: ['/admin/app/wechat/reply', '/systemForm/customer_keyword'], titles: ['自动回复'], list: serviceReplyList,
});
