// 商品标签: product labels, shown or hidden on the storefront.
import { defineListPage } from '../../../list/definePage';

const SHOWN = [{ label: '显示', value: 1 }, { label: '隐藏', value: 0 }];

export const productLabelPage = defineListPage({
  key: 'productLabel',
  api: {
    list: 'product/label/lst',
    create: 'product/label/create',
    update: 'product/label/update/',
    remove: 'product/label/delete/',
    status: 'product/label/status/',
  },
  idKeys: ['product_label_id', 'id'],
  pageSize: 15,
  toolbar: [{ label: '添加商品标签', primary: true, run: 'add' }],
  columns: [
    { title: '标签名称', key: 'label_name' },
    { title: '标签说明', key: 'info' },
    { title: '排序', key: 'sort' },
    { title: '是否显示', key: 'is_show', read: ['status'], kind: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'] } },
    { title: '创建时间', key: 'create_time', kind: 'time' },
  ],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  form: {
    titles: { add: '添加商品标签', edit: '编辑商品标签' },
    fields: [
      { key: 'label_name', label: '标签名称：', kind: 'text', maxLength: 20, required: '请输入标签名称' },
      { key: 'info', label: '标签说明：', kind: 'textarea', maxLength: 200 },
      { key: 'sort', label: '排序：', kind: 'number' },
      { key: 'is_show', label: '是否显示：', kind: 'radio', options: SHOWN, read: ['status'], default: 1 },
    ],
  },
  texts: { deleteQuestion: '确定删除该商品标签吗？', switched: '已更新', switchFailed: '操作失败' },
});
