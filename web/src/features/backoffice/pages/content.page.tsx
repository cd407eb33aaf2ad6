// Content pages: the topic lists (专题列表, columns from the server's field
// definitions) and the community posts (逛逛社区).
import '../../../list/backoffice/backoffice.css';
import { listPage } from '../../../list/definePage';
import { CommunityDetail, COMMUNITY_CHECKS, TopicSelect, communityBody, imagesOf, loadTopics, reviewOf } from '../marketing/community';
import { avatar, text } from '../marketing/lists';
import { TopicPage } from '../marketing/TopicPage';
import { definePage } from '../page';
import { tagStyle } from '../../../list/backoffice/tag';

const TYPES = [{ label: '图文', value: 1 }, { label: '视频', value: 2 }];

export const communityList = listPage({
  key: 'community',
  title: '逛逛社区',
  list: { resource: { base: 'community' } },
  idKeys: ['community_id'],
  pageSize: 20,
  onLoadFailure: 'message',
  fields: [
    { key: 'keyword', label: '内容搜索', placeholder: '请输入标题或者内容', inTable: false, search: true },
    { key: 'status', label: '审核状态', inTable: false, search: { type: 'select', options: [{ label: '请选择审核状态', value: '' }, { label: '待审核', value: 0 }, { label: '审核通过', value: 1 }, { label: '审核未通过', value: -1 }] } },
    { key: 'topic_id', label: '关联话题', inTable: false, search: { type: 'remoteSelect', all: '请选择关联话题', load: loadTopics, live: true } },
    { key: 'is_type', label: '内容类型', inTable: false, search: { type: 'select', options: [{ label: '请选择内容类型', value: '' }, ...TYPES] } },
    { key: 'community_id', label: 'ID' },
    { key: 'image', label: '图文封面/视频封面', inTable: { titleBy: { filter: 'is_type', titles: { 1: '图文封面', 2: '视频封面' } } }, render: (r) => <>{(Number(r.is_type) === 2 ? imagesOf(r.image).slice(0, 1) : imagesOf(r.image)).map((src, i) => <span key={i}>{avatar(src)}</span>)}</> },
    { key: 'title', label: '内容描述' },
    { key: 'is_type', label: '内容类型', render: (r) => (Number(r.is_type) === 2 ? '视频' : '图文') },
    { key: 'status', label: '审核状态', render: (r) => { const [t, c] = reviewOf(r.status); return <span className="bo-tag" style={tagStyle(c)}>{t}</span>; } },
    { key: 'count_start', label: '点赞数' },
    { key: 'count_reply', label: '评论数' },
    { key: 'create_time', label: '发布时间' },
  ],
  tools: [{ label: '添加内容', primary: true, run: 'add' }],
  rowActions: [{ label: '详情', run: { open: 'detail' } }, { label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  dialogs: { detail: (p) => <CommunityDetail {...p} /> },
  editor: {
    titles: { add: '添加内容', edit: '编辑' },
    fields: [
      { key: 'is_type', label: '内容类型：', kind: 'radio', options: TYPES, default: 1 },
      { key: 'uid', label: '作者 UID：', kind: 'text', placeholder: '本店员工用户 UID' },
      {
        key: 'image', label: '封面图：', kind: 'custom', default: [],
        render: (v, set) => <textarea name="image" value={imagesOf(v).join('\n')} onChange={(e) => set(e.target.value.split('\n'))} />,
      },
      { key: 'video_link', label: '视频链接：', kind: 'custom', render: (v, set, values) => (Number(values.is_type) === 2 ? <input name="video_link" placeholder="视频 URL" value={text(v)} onChange={(e) => set(e.target.value)} /> : null) },
      { key: 'content', label: '内容文字：', kind: 'textarea' },
      { key: 'topic_id', label: '关联话题：', kind: 'custom', render: (v, set) => <TopicSelect value={v} set={set} /> },
      { key: 'spu_id', label: '关联商品：', kind: 'text', placeholder: '商品 spu_id' },
    ],
    checks: COMMUNITY_CHECKS,
    toBody: communityBody,
  },
  texts: { deleteQuestion: '确认删除该内容？', deleted: '删除成功', deleteFailed: '删除失败', added: '添加成功', saved: '编辑成功' },
});

export const CONTENT_PAGES = [
  definePage({ key: 'topic', label: '专场列表', titles: ['专场列表'], component: TopicPage }),
  definePage({ key: 'topic94', label: '专场列表', routes: ['/group/topic/94'], menuIds: [1470], props: { groupId: 94 }, component: TopicPage }),
  definePage({ key: 'topic95', label: '专场列表', routes: ['/group/topic/95'], menuIds: [1471], props: { groupId: 95 }, component: TopicPage }),
  definePage({ key: 'community', label: '逛逛社区', routes: ['/community/list'], titles: ['逛逛社区'], list: communityList }),
];
