// 商品单位: the store's product units.
import { defineListPage } from '../../../list/definePage';

export const productUnitPage = defineListPage({
  key: 'productUnit',
  api: {
    list: 'product/unit/list',
    create: 'product/unit/create',
    update: 'product/unit/update/',
    remove: 'product/unit/delete/',
  },
  idKeys: ['product_unit_id', 'id'],
  pageSize: 15,
  filters: [{ kind: 'text', key: 'value', label: '单位名称', placeholder: '请输入单位名称' }],
  toolbar: [{ label: '添加商品单位', primary: true, run: 'add' }],
  columns: [
    { title: 'ID', key: 'product_unit_id', read: ['id'] },
    { title: '单位名称', key: 'value', read: ['name'] },
    { title: '排序', key: 'sort' },
  ],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  form: {
    titles: { add: '添加商品单位', edit: '编辑商品单位' },
    fields: [
      { key: 'value', label: '单位名称：', kind: 'text', maxLength: 16, read: ['name'], placeholder: '请输入单位名称', required: '请输入单位名称' },
      { key: 'sort', label: '排序：', kind: 'number' },
    ],
  },
  texts: { deleteQuestion: '确定删除该商品单位吗？' },
});
