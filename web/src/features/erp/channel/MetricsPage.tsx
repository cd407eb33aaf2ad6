// Channel metrics (module `metric`): the range chips, five figures, the play
// trend, the per-platform summary and the top notes. A note's address opens only
// when it is http(s).
import { useCallback, useEffect, useState } from 'react';
import { openWindow } from '../../../desktop/browser';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';
import { BarTrend, Card, ErpTable, StatGrid, StatusChip } from '../../../list/erp/kit';
import { platformLabel } from './channel';
import { RangeChips } from '../report/RangeChips';
import { webAddress } from '../report/report';

type Rec = Record<string, unknown>;
const n = (v: unknown) => num(v).toLocaleString('zh-CN');

export function MetricsPage() {
  const [days, setDays] = useState(30);
  const [data, setData] = useState<Rec>({});
  const [loading, setLoading] = useState(false);
  const load = useCallback(async (d: number) => {
    setLoading(true);
    try {
      setData(unwrap(await ErpApi.get('channel/overview', { days: d })));
    } catch {
      // The request wrapper has said why; the board keeps what it showed.
    } finally {
      setLoading(false);
    }
  }, []);
  useEffect(() => void load(days), [load, days]);
  const k = unwrap(data.kpi);
  return (
    <div className="erp-page" data-page="metric">
      <div className="erp-toolbar">
        <RangeChips days={days} onChange={setDays} />
        <button type="button" className="erp-btn" disabled={loading} onClick={() => void load(days)}>{loading ? '刷新中…' : '刷新'}</button>
      </div>
      <StatGrid columns={5} stats={[
        { label: '接入平台', value: n(k.platform_cnt), note: '有指标数据的平台数' },
        { label: '累计播放/曝光', value: n(k.total_play) },
        { label: '累计转化', value: n(k.total_convert) },
        { label: '渠道 GMV', value: fmtMoney(k.total_gmv) },
        { label: '爆文收录', value: n(k.note_cnt), note: `近 ${days} 天` },
      ]} />
      <Card title="播放/曝光趋势">
        <BarTrend points={listOf(data, 'trend').map((t) => ({ label: str(t.stat_date).slice(5), value: num(t.play_cnt) }))} />
      </Card>
      <Card title="平台汇总">
        <ErpTable rows={listOf(data, 'platforms')} rowKey={(r, i) => `${str(r.platform)}${i}`} columns={[
          { title: '平台', render: (r) => platformLabel(r.platform) },
          { title: '统计天数', render: (r) => n(r.days) },
          { title: '播放/曝光', render: (r) => n(r.play_cnt) },
          { title: '点赞', render: (r) => n(r.like_cnt) },
          { title: '转化', render: (r) => n(r.convert_cnt) },
          { title: 'GMV', render: (r) => fmtMoney(r.gmv) },
        ]} />
      </Card>
      <Card title="爆文明细（按热度 Top 20）">
        <ErpTable rows={listOf(data, 'top_notes')} rowKey={(r, i) => `${str(r.note_id)}${i}`} columns={[
          { title: '平台', render: (r) => <StatusChip tone="info">{platformLabel(r.platform)}</StatusChip> },
          { title: '标题', render: (r) => noteTitle(r) },
          { title: '播放', render: (r) => n(r.play_cnt) },
          { title: 'GMV', render: (r) => fmtMoney(r.gmv) },
          { title: '热度', render: (r) => Math.round(num(r.hot_score)) },
        ]} />
      </Card>
    </div>
  );
}

function noteTitle(r: Rec) {
  const text = str(r.title) || str(r.note_id);
  const url = webAddress(r.url);
  return url ? <button type="button" className="erp-link" onClick={() => openWindow(url)}>{text}</button> : text;
}
