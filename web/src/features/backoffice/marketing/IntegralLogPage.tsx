// 积分日志 (积分明细): the points ledger with the server's summary cards above it.
import '../store/store.css';
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { listPage, type Row } from '../../../list/definePage';
import { ListPage } from '../../../list/ListPage';
import type { PageProps } from '../types';
import { text } from './lists';
import { tagStyle } from '../../../list/backoffice/tag';

const RINGS: Array<[string, string]> = [['#e4ecff', '#4d7cfe'], ['#fff3e0', '#ffab2b'], ['#eaf9e1', '#6dd230'], ['#ffeaf4', '#ff85c0'], ['#f1e4ff', '#b37feb']];
const ICONS = ['cooperation', 'edit', 'finance', 'goods', 'present'];
/** The card's icon: the first known name found in its class name. */
export const cardIcon = (className: unknown) => ICONS.find((i) => text(className).includes(i)) ?? 'cooperation';

const TYPES: Record<string, [string, string]> = { 1: ['消费送', '#19be6b'], 2: ['抵扣', '#ff9900'], 3: ['加(发放/返还)', '#2d8cf0'], 4: ['扣减', '#808695'] };

const SummaryCards = ({ cards }: { cards: Row[] }) => (
  <div className="bo-summary">
    {cards.map((c, i) => {
      const [ring, disc] = RINGS[i % RINGS.length];
      return (
        <div className="bo-summary-card bo-summary-iconed" key={i} data-icon={cardIcon(c.className)}>
          <span className="bo-summary-disc" style={{ background: disc, boxShadow: `0 0 0 6px ${ring}` }} />
          <div className="bo-summary-label">{text(c.name)}</div>
          <div className="bo-summary-value">{text(c.count)}{text(c.field)}</div>
        </div>
      );
    })}
  </div>
);

export const integralLogList = listPage({
  key: 'integralLog',
  list: { path: 'integral/lst' },
  idKeys: ['bill_id', 'id'],
  pageSize: 20,
  // The cards follow the applied time and keyword, as the list does.
  summary: {
    load: (query) => call('workbench', { method: 'get', path: 'integral/title', params: { keyword: query.keyword ?? '', date: query.date ?? '' } }),
    render: (cards) => <SummaryCards cards={Array.isArray(cards) ? (cards as Row[]) : []} />,
  },
  fields: [
    { key: 'date', label: '时间选择', inTable: false, search: { type: 'dateRange' } },
    { key: 'keyword', label: '关键字', placeholder: '请输入用户名称、标题', inTable: false, search: true },
    { key: 'bill_id', label: 'ID', read: ['id'] },
    { key: 'nickname', label: '用户微信昵称', read: ['user.nickname'] },
    { key: 'title', label: '积分标题' },
    { key: 'type', label: '类型', render: (r) => { const t = TYPES[text(r.type)] ?? ['未知', '#808695']; return <span className="bo-tag" style={tagStyle(t[1])}>{t[0]}</span>; } },
    { key: 'number', label: '积分变动', render: (r) => { const n = Number(r.number); return n >= 0 ? <span style={{ color: '#11884c' }}>+{text(r.number)}</span> : <span style={{ color: '#ed4014' }}>{text(r.number)}</span>; } },
    { key: 'balance', label: '当前积分额度' },
    { key: 'mark', label: '备注' },
    { key: 'create_time', label: '添加时间' },
  ],
});

export function IntegralLogPage({ toast = () => undefined }: PageProps) {
  return <ListPage def={integralLogList} toast={toast} header={<div className="bo-page-title">积分明细</div>} />;
}
