// 商品标签: product labels, shown or hidden on the storefront.
import { listPage } from '../../../list/definePage';
import { definePage } from '../page';

const SHOWN = { on: 1, off: 0, labels: ['显示', '隐藏'] as [string, string] };

export const productLabelList = listPage({
  key: 'productLabel',
  list: { resource: { base: 'product/label' } },
  idKeys: ['product_label_id', 'id'],
  pageSize: 15,
  fields: [
    { key: 'label_name', label: '标签名称', maxLength: 20, form: { required: '请输入标签名称' } },
    { key: 'info', label: '标签说明', maxLength: 200, form: { kind: 'textarea' } },
    { key: 'sort', label: '排序', type: 'number', form: true },
    {
      key: 'is_show', label: '是否显示', type: 'switch', read: ['status'], switch: SHOWN,
      form: { kind: 'radio', options: [{ label: '显示', value: 1 }, { label: '隐藏', value: 0 }], default: 1 },
    },
    { key: 'create_time', label: '创建时间', type: 'time' },
  ],
  tools: [{ label: '添加商品标签', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  editor: { titles: { add: '添加商品标签', edit: '编辑商品标签' } },
  texts: { deleteQuestion: '确定删除该商品标签吗？', switched: '已更新', switchFailed: '操作失败' },
});

export const productLabelPage = definePage({
  key: 'productLabel', label: '商品标签', routes: ['/product/label'], titles: ['商品标签'], receives: 'selection', list: productLabelList,
});
