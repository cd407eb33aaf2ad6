// 逛逛社区: the store's community posts; the post form's editors, checks and
// body, and the detail with its products and comments.
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import { toListPage } from '../../../list/backoffice/format';
import type { DialogProps, Row, Values } from '../../../list/definePage';
import type { Check } from '../../../list/listCore';
import { SubListDialog, avatar, dash, text } from './lists';

type Rec = Record<string, unknown>;

export const REVIEW: Record<string, [string, string]> = { 0: ['待审核', '#ff8d30'], 1: ['审核通过', '#377dff'] };
export const reviewOf = (v: unknown): [string, string] => REVIEW[text(v)] ?? ['审核未通过', Number(v) === -1 ? '#f95e45' : '#999'];

/** The topics of the community (`topic_id`, `topic_name`). */
export const loadTopics = async () => toListPage<Row>(await call('workbench', { method: 'get', path: 'community/cate/lst' })).list
  .map((t) => ({ label: text(t.topic_name), value: Number(t.topic_id) }));

export function TopicSelect({ value, set }: { value: unknown; set(v: unknown): void }) {
  const [opts, setOpts] = useState<Array<{ label: string; value: number }>>([]);
  useEffect(() => {
    loadTopics().then(setOpts, () => setOpts([]));
  }, []);
  return (
    <DropdownSelect name="topic_id" value={text(value)} onChange={(e) => set(e.target.value === '' ? '' : Number(e.target.value))}>
      <option value="">不关联</option>
      {opts.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}
    </DropdownSelect>
  );
}

export const imagesOf = (v: unknown): string[] => (Array.isArray(v) ? v : typeof v === 'string' ? v.split('\n') : []).map((l) => text(l).trim()).filter(Boolean);

export const COMMUNITY_CHECKS: Check[] = [
  { fails: (v) => !(Number(v.uid) > 0), text: '请填写作者（员工用户 UID）' },
  { fails: (v) => Number(v.is_type) === 2 && !text(v.video_link).trim(), text: '请填写视频链接' },
  { fails: (v) => imagesOf(v.image).length === 0, text: '请至少填写一张封面图 URL' },
  { fails: (v) => !text(v.content).trim(), text: '请填写内容文字' },
];

export function communityBody(v: Values, row: Row | null): Rec {
  const n = (x: unknown) => (Number.isFinite(Number(x)) && text(x) !== '' ? Number(x) : 0);
  return {
    uid: n(v.uid), is_type: n(v.is_type) || 1, image: imagesOf(v.image), video_link: Number(v.is_type) === 2 ? text(v.video_link).trim() : '', content: text(v.content).trim(),
    topic_id: text(v.topic_id) === '' ? '' : n(v.topic_id), spu_id: n(v.spu_id), order_id: n(row?.order_id),
  };
}

const PRODUCTS = (products: Row[]) => (
  <table className="bo-table">
    <thead><tr><th>ID</th><th>商品图</th><th>商品信息</th><th>售价(元)</th><th>商品状态</th></tr></thead>
    <tbody>
      {products.length === 0 ? <tr><td className="bo-table-note" colSpan={5}>暂无关联商品</td></tr> : products.map((p, i) => (
        <tr key={i}><td>{text(p.product_id)}</td><td>{avatar(p.image)}</td><td>{text(p.store_name)}</td><td>{text(p.ot_price)}</td><td>{Number(p.is_show) === 0 ? '下架' : '上架'}</td></tr>
      ))}
    </tbody>
  </table>
);

/** 内容详情: the post, its products and its comments (20 a page). */
export function CommunityDetail({ row, close }: DialogProps) {
  const [d, setD] = useState<Row | null>(null);
  const id = text(row?.community_id);
  useEffect(() => {
    let live = true;
    call<Row>('workbench', { method: 'get', path: `community/detail/${encodeURIComponent(id)}` }).then((r) => live && setD({ ...row, ...(r ?? {}) }), () => live && setD(row ?? {}));
    return () => {
      live = false;
    };
  }, [id, row]);
  const footer = <button type="button" className="bo-btn" onClick={close}>关闭</button>;
  if (!d) return <Dialog title="内容详情 " width={720} onClose={close} footer={footer}><div className="bo-table-note">加载中…</div></Dialog>;
  const video = Number(d.is_type) === 2;
  const [state, color] = reviewOf(d.status);
  const pics = imagesOf(d.image);
  const replies = {
    title: '评论内容', pageSize: 20, empty: '暂无评论', pagerWhenMany: true,
    path: () => `community/reply/${encodeURIComponent(id)}`,
    columns: [
      { title: '用户名 | ID', cell: (r: Row) => `${text((r.author as Row | undefined)?.nickname ?? r.nickname)} | ${text(r.uid)}` },
      { title: '评论内容', cell: (r: Row) => text(r.content) },
      { title: '评论时间', cell: (r: Row) => text(r.create_time) },
    ],
  };
  return (
    <Dialog title={`内容详情 ${id ? `（ID：${id}）` : ''}`} width={720} onClose={close} footer={footer}>
      <div>审核状态：<span style={{ color }}>{state}</span></div>
      <div>发布时间：{dash(d.create_time)}</div>
      {Number(d.status) === -1 ? <div>拒绝原因：{dash(d.refusal)}</div> : null}
      <h4>内容信息</h4>
      <div>作者：{dash((d.author as Row | undefined)?.nickname)}</div>
      <div>作者ID：{dash(d.uid)}</div>
      <div>{video ? '视频封面：' : '内容图片：'}{(video ? pics.slice(0, 1) : pics).map((src, i) => <img key={i} src={src} alt="" style={{ width: 60, height: 60 }} />)}</div>
      {video ? <div>视频内容：<video src={text(d.video_link)} width={300} height={200} controls /></div> : null}
      <div>内容：{text(d.content)}</div>
      <div>参与话题：{(d.topic as Row | undefined)?.topic_name ? `# ${text((d.topic as Row).topic_name)}` : '--'}</div>
      <h4>关联商品</h4>
      {PRODUCTS(Array.isArray(d.product) ? (d.product as Row[]) : [])}
      <SubListDialog def={replies} row={row} close={close} inline />
    </Dialog>
  );
}
