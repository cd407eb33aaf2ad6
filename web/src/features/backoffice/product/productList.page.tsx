// 商品列表: the store's products by tab and filters, shelf switches one by one
// or in batches on the workbench's selection, labels, and the product editor,
// detail drawer, phone preview, collect, quick edit and reviews as its dialogs.
import { indentTree } from '../../../list/backoffice/format';
import { listPage, type DialogProps, type FilterDef, type Option, type Row, type Values } from '../../../list/definePage';
import { shareLoad } from '../../../list/shareLoad';
import { definePage } from '../page';
import { countText } from './actions';
import { labelOption, productApi } from './api';
import {
  BatchLabelDialog, BatchSetDialog, CollectDialog, QuickEditDialog, RecordsDialog, RecycleDialog, ReviewsDialog, RowLabelDialog, TypePickerDialog,
} from './dialogs';
import { ProductDrawer } from './ProductDrawer';
import { ProductEditor } from './ProductEditor';
import { ProductPreview } from './ProductPreview';
import { num } from './sku';
import { PRODUCT_TYPES, typeOf, US_STATUS } from './types';
import './product.css';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const ALL: Option = { label: '全部', value: '' };
const opts = (pairs: Array<[string, number]>): Option[] => [ALL, ...pairs.map(([label, value]) => ({ label, value }))];

const remote = (key: string, label: string, load: () => Promise<Option[]>): FilterDef => ({ kind: 'remoteSelect', key, label, load });
// Two filters each read the category tree and the labels: one request for both.
const categoryOptions = shareLoad(async () => indentTree(await productApi.categoryTree()).map((o) => ({ label: o.label, value: o.value as string | number })));
const labelOptions = shareLoad(async () => (await productApi.labels()).map(labelOption));

/** The tab counts with the names the server gives the tabs. */
async function tabCounts(filters: Values) {
  const reply = await productApi.tabCounts(filters);
  const list = Array.isArray(reply) ? (reply as Row[]) : [];
  return {
    counts: Object.fromEntries(list.map((t) => [text(t.type), num(t.count)])),
    names: Object.fromEntries(list.map((t) => [text(t.type), text(t.name)])),
  };
}

function NameCell({ row }: { row: Row }) {
  return <span className="pe-name">{`[${num(row.spec_type) === 0 ? '单规格' : '多规格'}]`}{text(row.store_name)}</span>;
}

const dialog = (Comp: (p: DialogProps) => JSX.Element) => (p: DialogProps) => <Comp {...p} />;

export const productList = listPage({
  key: 'productList',
  list: { resource: { base: 'product' } },
  idKeys: ['product_id'],
  pageSize: 20,
  selection: 'workbench',
  selectionBar: { askAi: true, batch: '批量下架' },
  filters: [
    remote('cate_id', '平台分类', categoryOptions),
    remote('mer_cate_id', '商品分类', categoryOptions),
    remote('brand_id', '品牌选择', async () => (await productApi.brands()).map((b) => ({ label: text(b.brand_name), value: num(b.brand_id) }))),
    { kind: 'select', key: 'is_gift_bag', label: '是否为礼包', options: opts([['是', 1], ['否', 0]]) },
    { kind: 'select', key: 'svip_price_type', label: '会员价', options: opts([['未设置', 0], ['默认设置', 1], ['自定义设置', 2]]) },
    { kind: 'select', key: 'us_status', label: '商品状态', options: opts(Object.entries(US_STATUS).map(([v, l]) => [l, Number(v)])) },
    remote('mer_labels', '商品标签', labelOptions),
    remote('activity_label_ids', '活动标签', labelOptions),
    remote('temp_id', '运费模板', async () => (await productApi.shipping()).map((t) => ({ label: text(t.name), value: num(t.shipping_template_id ?? t.id) }))),
    remote('form_id', '系统表单', async () => (await productApi.forms()).map((t) => ({ label: text(t.name), value: num(t.form_id ?? t.id) }))),
    { kind: 'select', key: 'is_ficti', label: '商品类型', options: opts(PRODUCT_TYPES.map((t) => [t.label, t.value])) },
    { kind: 'select', key: 'cate_hot', label: '大图推荐', options: opts([['开启', 1], ['关闭', 0]]) },
    { kind: 'text', key: 'keyword', label: '关键字', placeholder: '请输入商品名称，关键字' },
  ],
  tabs: {
    key: 'type',
    // The server names the tabs with their counts; these stand until it answers.
    items: [{ label: '出售中商品', value: 1 }, { label: '仓库中商品', value: 2 }, { label: '已售罄商品', value: 3 }, { label: '警戒库存', value: 4 }, { label: '回收站商品', value: 5 }],
    counts: { load: tabCounts },
    clearChecked: true,
  },
  fields: [
    { key: 'product_id', label: 'ID', width: 70 },
    { key: 'image', label: '商品图', type: 'image' },
    { key: 'store_name', label: '商品名称', render: (row) => <NameCell row={row} /> },
    { key: 'type', label: '商品类型', render: (row) => typeOf(row.type)?.label ?? '' },
    { key: 'price', label: '商品售价', type: 'money' },
    { key: 'sales', label: '销量' },
    { key: 'stock', label: '库存' },
    { key: 'sort', label: '排序' },
    { key: 'is_show', label: '上/下架', type: 'switch', switch: { on: 1, off: 0, labels: ['上架', '下架'], look: 'toggle', tooltip: '点击切换上/下架' } },
    { key: 'us_status', label: '商品状态', render: (row) => US_STATUS[text(row.us_status)] ?? '-' },
  ],
  tools: [
    { label: '添加商品', primary: true, run: { open: 'typePicker' } },
    { label: '商品采集', run: { open: 'collect' } },
    { label: '采集记录', run: { open: 'records' } },
  ],
  batch: [
    { label: '批量上架', run: (ids, _rows, page) => productApi.batchStatus(ids, 1).then(() => page.toast(countText('已批量上架 ', ids.length), 'success')) },
    { label: '批量下架', run: (ids, _rows, page) => productApi.batchStatus(ids, 0).then(() => page.toast(countText('已批量下架 ', ids.length), 'success')) },
    { label: '批量设置', run: { open: 'batchSet' } },
    { label: '批量设置活动标签', run: { open: 'batchLabels' } },
  ],
  rowActions: [
    { label: '详情', run: { open: 'drawer' } },
    { label: '编辑', run: { open: 'edit' } },
    { label: '预览', run: { open: 'preview' } },
    {
      label: '更多▾',
      more: [
        { label: '复制商品', run: { open: 'copy' } },
        { label: '免审编辑', run: { open: 'quickEdit' } },
        { label: '查看评价', run: { open: 'reviews' } },
        { label: '商品标签', run: { open: 'productLabels' } },
        { label: '活动标签', run: { open: 'activityLabels' } },
        { label: '加入回收站', danger: true, run: { open: 'recycle' } },
      ],
    },
  ],
  dialogs: {
    typePicker: dialog(TypePickerDialog),
    add: (p) => <ProductEditor {...p} mode="add" type={num(p.row?.type)} />,
    edit: (p) => <ProductEditor {...p} mode="edit" type={num(p.row?.type)} id={p.row?.product_id as number} />,
    copy: (p) => <ProductEditor {...p} mode="copy" type={num(p.row?.type)} id={p.row?.product_id as number} />,
    drawer: dialog(ProductDrawer),
    preview: dialog(ProductPreview),
    batchSet: dialog(BatchSetDialog),
    batchLabels: dialog(BatchLabelDialog),
    productLabels: (p) => <RowLabelDialog {...p} which="product" />,
    activityLabels: (p) => <RowLabelDialog {...p} which="activity" />,
    recycle: dialog(RecycleDialog),
    collect: dialog(CollectDialog),
    records: dialog(RecordsDialog),
    quickEdit: dialog(QuickEditDialog),
    reviews: dialog(ReviewsDialog),
  },
  texts: { switched: (next) => (Number(next) === 1 ? '已上架' : '已下架') },
});

export const productListPage = definePage({
  key: 'productList', label: '商品列表', routes: ['/product/list'], titles: [{ has: '商品列表', not: '拼团' }], receives: 'selection', list: productList,
});
