// 数据看板: today's figures of the current store, the chats waiting, the message
// types and trend, the AI's figures and the satisfaction placeholder.
import '../../assets/assets.css';
import './service.css';
import { useEffect, useMemo, useState } from 'react';
import { EChart, type ChartOption } from '../../ui/chart/EChart';
import { Avatar } from './ReceptionDesk';
import { ServiceApi, type Stats } from './serviceApi';
import { chatName, chatTime, lastText, type CustomerChat } from './serviceModel';

export function trendOption(trend: Stats['trend']): ChartOption {
  return {
    grid: { left: 36, right: 12, top: 16, bottom: 24 },
    tooltip: { trigger: 'axis' },
    xAxis: { type: 'category', data: trend.map((d) => d.day), boundaryGap: false },
    yAxis: { type: 'value', minInterval: 1 },
    series: [{
      name: '消息数', type: 'line', smooth: true, symbol: 'circle', symbolSize: 7, data: trend.map((d) => d.msgs),
      lineStyle: { color: '#01cba9', width: 2.4 }, itemStyle: { color: '#01cba9' },
      areaStyle: { color: { type: 'linear', x: 0, y: 0, x2: 0, y2: 1, colorStops: [{ offset: 0, color: 'rgba(1,203,169,.26)' }, { offset: 1, color: 'rgba(1,203,169,.02)' }] } },
    }],
  };
}

export function typeBars(types: Stats['types']) {
  const total = types.reduce((n, t) => n + t.cnt, 0);
  return [...types].sort((a, b) => b.cnt - a.cnt).map((t) => ({ ...t, pct: total ? Math.round((100 * t.cnt) / total) : 0 }));
}

export function DashboardTab({ merId, storeName, chats, open }: { merId: number; storeName: string; chats: CustomerChat[]; open(c: CustomerChat): void }) {
  const [stats, setStats] = useState<Stats | null | undefined>(undefined);
  useEffect(() => {
    let live = true;
    setStats(undefined);
    ServiceApi.stats(merId).then((s) => { if (live) setStats(s); }, () => { if (live) setStats(null); });
    return () => { live = false; };
  }, [merId]);
  const option = useMemo(() => trendOption(stats?.trend ?? []), [stats]);
  if (stats === undefined) return <div className="cs-empty">加载统计数据…</div>;
  if (stats === null) return <div className="cs-empty">统计数据暂不可用</div>;
  const waiting = chats.filter((c) => c.unread > 0);
  const top = [...waiting].sort((a, b) => b.unread - a.unread).slice(0, 6);
  const bars = typeBars(stats.types);
  const now = new Date();
  return (
    <div className="cs-pane">
      <div className="cs-pane-title">数据看板（今日） <span className="cs-tag">{storeName} · 真实数据</span></div>
      <div className="cs-figures">
        {([['今日消息', stats.today.msgs], ['买家消息', stats.today.buyer_msgs], ['客服回复', stats.today.staff_msgs], ['活跃客户', stats.today.active_users]] as const).map(([l, n]) => (
          <div key={l} className="cs-figure"><div className="cs-muted">{l}</div><div className="cs-figure-n hv-num">{n}</div></div>
        ))}
      </div>
      {waiting.length > 0 && (
        <div className="cs-panel">
          <div className="cs-panel-title">消息待接入 <span className="cs-tag">{waiting.length} 条未读</span></div>
          {top.map((c) => (
            <div key={`${c.mer_id}-${c.uid}`} className="cs-chat" onClick={() => open(c)}>
              <Avatar url={c.avatar} name={chatName(c)} />
              <div className="cs-chat-main">
                <div className="cs-chat-top"><span className="cs-chat-name">{chatName(c)}</span><span className="cs-time">{chatTime(c.last, now)}</span></div>
                <div className="cs-chat-last">{lastText(c.last)}</div>
              </div>
              <span className="cs-badge">{c.unread}</span><span className="cs-enter">进入 ›</span>
            </div>
          ))}
        </div>
      )}
      <div className="cs-panel">
        <div className="cs-panel-title">消息分布与趋势</div>
        {bars.length === 0 ? <div className="cs-muted">今日暂无消息</div> : bars.map((b) => (
          <div key={b.type || b.name} className="cs-bar-row">
            <span className="cs-bar-name">{b.name}</span>
            <span className="cs-bar"><span style={{ width: `${b.pct}%` }} /></span>
            <span className="cs-muted">{b.cnt} 条 · {b.pct}%</span>
          </div>
        ))}
        {stats.trend.length === 0 ? <div className="cs-muted">暂无趋势数据</div> : <EChart option={option} height={180} />}
      </div>
      <div className="cs-panel">
        <div className="cs-panel-title">机器人运营（AI 调用日志）</div>
        {stats.ai.available ? (
          <>
            <div className="cs-figures">
              {([['AI 解决率', `${stats.ai.resolve_rate}%`], ['转人工率', `${stats.ai.transfer_rate}%`], ['知识库命中', stats.ai.kb_hit], ['调用总量', stats.ai.total]] as const).map(([l, n]) => (
                <div key={l} className="cs-figure"><div className="cs-muted">{l}</div><div className="cs-figure-n hv-num">{n}</div></div>
              ))}
            </div>
            <div className="cs-section">知识未命中问题</div>
            <div className="cs-muted">{stats.ai.kb_miss > 0 ? `共 ${stats.ai.kb_miss} 次调用未命中知识库；逐条问题明细需 agent 侧上报 intent 文本后展示` : '暂无未命中记录'}</div>
          </>
        ) : <div className="cs-muted">AI 调用日志暂无数据（来源 hv_agent_log），接入后展示解决率/转人工率/知识命中</div>}
      </div>
      <div className="cs-panel">
        <div className="cs-panel-title">满意度评价</div>
        <div className="cs-muted">{stats.satisfaction || '待接入'}：后端无客服评价表/字段，接入后展示均分与星级分布。</div>
      </div>
    </div>
  );
}
