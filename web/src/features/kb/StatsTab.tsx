// The effect analysis of 30 days: figures, hit rates by channel and the missed
// questions, each of which opens the retrieval test with it.
import './kb.css';
import { useEffect, useState } from 'react';
import { KbApi, type Analytics } from './kbApi';
import { CHANNEL_COLOURS } from './kbModel';
import { Figures } from './parts';

export function StatsTab({ onTest }: { onTest(question: string): void }) {
  const [a, setA] = useState<Analytics | null>(null);
  useEffect(() => { KbApi.analytics(30).then(setA, () => setA(null)); }, []);
  const x = a ?? { total: 0, hit: 0, hit_rate: 0, resolve_rate: 0, transfer: 0, channels: [], miss_top: [] };
  return (
    <div className="kb-stats">
      {x.total === 0 && <div className="kb-tip">历史会话无知识埋点，指标将从新链路生效后开始统计。</div>}
      <Figures items={[
        ['知识命中率', `${x.hit_rate}%`, `${x.hit}/${x.total}次会话命中知识`],
        ['自动解决问题', `${x.resolve_rate}%`, `${x.total - x.transfer}次无需人工（命中即估算采纳）`],
        ['转人工率', '待接入', '后端埋点未接入'],
        ['本期会话', x.total, '接入会话数'],
      ]} />
      <div className="kb-panel">
        <div className="kb-panel-title">各渠道知识命中分布</div>
        {x.channels.length === 0 && <div className="kb-empty">暂无渠道数据</div>}
        {x.channels.map((c, i) => (
          <div key={c.channel} className="kb-bar-row">
            <span>{c.channel}</span>
            <span className="kb-bar"><i style={{ width: `${Math.max(0, Math.min(100, c.rate))}%`, background: CHANNEL_COLOURS[i % CHANNEL_COLOURS.length] }} /></span>
            <span>{`${c.rate}%`}</span>
          </div>
        ))}
      </div>
      <div className="kb-panel">
        <div className="kb-panel-title">未命中 Top 问题 <span className="kb-muted">需补充知识</span></div>
        {x.miss_top.length === 0 && <div className="kb-empty">暂无未命中问题</div>}
        {x.miss_top.slice(0, 5).map((m) => (
          <a key={m.question} className="kb-miss" onClick={() => onTest(m.question)}><span>{m.question}</span><span className="kb-muted">{`${m.count} 次`}</span></a>
        ))}
      </div>
    </div>
  );
}
