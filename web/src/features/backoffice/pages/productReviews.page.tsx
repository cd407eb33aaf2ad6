// 商品评价: buyers' reviews with the store's reply.
import '../../../list/backoffice/backoffice.css';
import { listPage } from '../../../list/definePage';
import type { Row } from '../../../list/listCore';
import { ReplyDialog } from '../catalogue/ReplyDialog';
import { definePage } from '../page';

const productOf = (row: Row): Row => (row.product && typeof row.product === 'object' ? (row.product as Row) : row);

function ProductCell({ row }: { row: Row }) {
  const p = productOf(row);
  const name = String(p.store_name ?? '').trim();
  return (
    <span className="bo-cell-product">
      {p.image ? <img className="bo-cell-img" src={String(p.image)} alt="" /> : null}
      <span>{name || `商品ID ${String(row.product_id ?? '')}`}</span>
    </span>
  );
}

/** The colour class of a score: 4 or more good, above 0 fair, else none. */
export const scoreClass = (v: unknown) => (Number(v) >= 4 ? 'good' : Number(v) > 0 ? 'fair' : 'none');

const score = (key: string) => (row: Row) => <span className={`bo-score ${scoreClass(row[key])}`}>{String(row[key] ?? 0)}</span>;

function Pictures({ pics }: { pics: unknown }) {
  const list = Array.isArray(pics) ? pics.filter((p): p is string => typeof p === 'string' && p !== '') : [];
  if (list.length === 0) return <>—</>;
  return (
    <span className="bo-cell-pics">
      {list.slice(0, 3).map((p, i) => <img key={i} className="bo-cell-img" src={p} alt="" />)}
      {list.length > 3 ? <span className="bo-cell-more">+{list.length - 3}</span> : null}
    </span>
  );
}

export const productReviewsList = listPage({
  key: 'productReviews',
  list: { path: 'product/reply/lst' },
  idKeys: ['reply_id'],
  pageSize: 15,
  fields: [
    { key: 'date', label: '时间选择', type: 'dateRange', inTable: false, search: { type: 'dateRange', encode: 'slash' } },
    {
      key: 'is_reply', label: '评价分类', inTable: false,
      search: { type: 'select', options: [{ label: '全部', value: '' }, { label: '未回复', value: 0 }, { label: '已回复', value: 1 }] },
    },
    { key: 'keyword', label: '商品信息', inTable: false, search: { placeholder: '请输入商品ID或者商品信息' } },
    { key: 'nickname', label: '用户昵称', inTable: false, search: { placeholder: '请输入用户名称' } },
    { key: 'product_id', label: '商品ID' },
    { key: 'product', label: '商品信息', render: (row) => <ProductCell row={row} /> },
    { key: 'nickname', label: '用户昵称', fallback: '匿名用户' },
    { key: 'product_score', label: '产品评分', render: score('product_score') },
    { key: 'service_score', label: '服务评分', render: score('service_score') },
    { key: 'postage_score', label: '物流评分', render: score('postage_score') },
    { key: 'comment', label: '评价内容', fallback: '系统默认好评' },
    { key: 'pics', label: '图片评价', render: (row) => <Pictures pics={row.pics} /> },
    { key: 'create_time', label: '评价时间', type: 'time' },
    { key: 'sort', label: '排序' },
  ],
  rowActions: [{ label: '回复', run: { open: 'reply' } }],
  dialogs: { reply: (p) => <ReplyDialog {...p} /> },
  empty: '暂无评价',
});

export const productReviewsPage = definePage({
  key: 'productReviews', label: '商品评价', routes: ['/product/reviews'], titles: ['评价'], receives: 'selection', list: productReviewsList,
});
