// 商品单位: the store's product units.
import { listPage } from '../../../list/definePage';
import { definePage } from '../page';

export const productUnitList = listPage({
  key: 'productUnit',
  list: { resource: { base: 'product/unit', paths: { list: 'product/unit/list' } } },
  idKeys: ['product_unit_id', 'id'],
  pageSize: 15,
  fields: [
    { key: 'product_unit_id', label: 'ID', read: ['id'] },
    {
      key: 'value', label: '单位名称', read: ['name'], maxLength: 16, placeholder: '请输入单位名称',
      search: true, form: { required: '请输入单位名称' },
    },
    { key: 'sort', label: '排序', type: 'number', form: true },
  ],
  tools: [{ label: '添加商品单位', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  editor: { titles: { add: '添加商品单位', edit: '编辑商品单位' } },
  texts: { deleteQuestion: '确定删除该商品单位吗？' },
});

export const productUnitPage = definePage({
  key: 'productUnit', label: '商品单位', routes: ['/product/unit'], titles: ['商品单位'], receives: 'selection', list: productUnitList,
});
