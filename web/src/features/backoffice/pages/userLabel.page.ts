// 手动标签: the store's customer labels.
import { listPage } from '../../../list/definePage';
import { definePage } from '../page';

export const userLabelList = listPage({
  key: 'userLabel',
  list: { resource: { base: '', family: { admin: 'label' }, encoding: 'flat' } },
  idKeys: ['label_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  fields: [
    { key: 'label_id', label: 'ID' },
    { key: 'label_name', label: '标签名称', placeholder: '请输入标签名称', form: { required: '请输入标签名称' } },
    { key: 'create_time', label: '创建时间' },
  ],
  tools: [{ label: '添加用户标签', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  editor: { titles: { add: '添加标签', edit: '编辑标签' }, okText: '提交' },
  texts: { added: '已添加', saved: '已保存', saveFailed: '操作失败', deleted: '已删除', deleteFailed: '删除失败', deleteQuestion: '确认删除该标签？' },
});

export const userLabelPage = definePage({ key: 'userLabel', label: '手动标签', routes: ['/user/label'], titles: ['手动标签'], list: userLabelList });
