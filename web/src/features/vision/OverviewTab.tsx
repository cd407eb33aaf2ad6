// The overview: the pipeline from captured messages to converted orders, from
// four sources that each count as missing (zero) when their load fails.
import './vision.css';
import { Button } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { DraftApi, VisionAgentApi, VisionConsoleApi, type ExtractSummary } from './visionApi';
import { barWidth, labelName, monthDay, percent } from './visionModel';
import { currentStore, VisionStore, type VisionTab } from './visionStore';

interface Sources {
  raw: { total: number; today: number; convs: number } | null;
  extracts: ExtractSummary | null;
  agents: number | null;
  drafts: { converted: number; cancelled: number; waiting: number } | null;
}

const EMPTY: Sources = { raw: null, extracts: null, agents: null, drafts: null };

async function loadSources(): Promise<Sources> {
  const id = currentStore().id;
  const settle = <T,>(p: Promise<T>) => p.then((v) => v, () => null);
  const [raw, extracts, agents, drafts] = await Promise.all([
    settle(VisionConsoleApi.summary()),
    settle(VisionAgentApi.summary()),
    settle(VisionConsoleApi.agentCount()),
    id ? settle(DraftApi.records(id, { page: 1, limit: 200 })) : Promise.resolve(null),
  ]);
  const counted = drafts && {
    converted: drafts.list.filter((r) => r.convert_status === 1).length,
    cancelled: drafts.list.filter((r) => r.convert_status === 2).length,
    waiting: drafts.list.filter((r) => r.convert_status === 0).length,
  };
  return { raw, extracts, agents, drafts: counted };
}

export function OverviewTab() {
  const [s, setS] = useState<Sources>(EMPTY);
  const intents = VisionStore((st) => st.intents);
  const setTab = VisionStore((st) => st.setTab);
  const load = useCallback(() => {
    void loadSources().then(setS);
  }, []);
  useEffect(load, [load]);

  const rawTotal = s.raw?.total ?? 0;
  const ex = s.extracts;
  const byLabel = ex?.by_label ?? {};
  const toConfirm = ex?.to_confirm ?? intents.length;
  const converted = s.drafts?.converted ?? 0;
  const cancelled = s.drafts?.cancelled ?? 0;
  const waitingDrafts = s.drafts?.waiting ?? 0;
  const agents = s.agents ?? 0;

  const figures: Array<[string, number | string, string]> = [
    ['累计采集消息', rawTotal, `今日 +${s.raw?.today ?? 0}`],
    ['会话数', s.raw?.convs ?? 0, ''],
    ['待确认意向', toConfirm, '需人工处理'],
    ['已转单', converted, '已生成正式单'],
    ['已作废', cancelled, '放弃意向'],
    ['处理率', `${percent(converted + cancelled, converted + cancelled + waitingDrafts)}%`, '已处理 / 总意向'],
  ];
  const funnel: Array<[string, number, string]> = [
    ['消息采集', rawTotal, '#01cba9'],
    ['AI 抽取', ex?.total ?? 0, '#46d5ba'],
    ['识别意向', (byLabel.order ?? 0) + (byLabel.wholesale ?? 0), '#7bdfca'],
    ['待确认', toConfirm, '#a8e9d8'],
    ['已转单', converted, '#c9f1e5'],
  ];
  const types = Object.entries(byLabel).filter(([, n]) => n > 0).sort((a, b) => b[1] - a[1]);
  const typeSum = types.reduce((t, [, n]) => t + n, 0);
  const pending = ex?.pending ?? 0;
  const failed = ex?.failed ?? 0;
  const open = (tab: VisionTab) => setTab(tab);

  return (
    <div className="vo-overview">
      <div className="vo-heading">
        <div className="vo-heading-title">运营概览</div>
        <div className="vo-muted">消息盯盘全链路数据：消息采集 → AI 抽取 → 意向识别 → 人工确认 → 转单处理</div>
        <Button onClick={load}>刷新数据</Button>
      </div>
      <div className="vo-figures">
        {figures.map(([label, value, sub]) => (
          <div key={label} className="vo-figure" data-figure={label}>
            <div className="vo-muted">{label}</div>
            <div className="vo-figure-n">{value}</div>
            {sub && <div className="vo-muted">{sub}</div>}
          </div>
        ))}
      </div>
      <div className="vo-card">
        <div className="vo-section-title">全链路转化漏斗</div>
        {funnel.map(([label, value, colour], i) => (
          <div key={label} className="vo-bar-row">
            <span className="vo-bar-label">{label}</span>
            <span className="vo-bar"><i style={{ width: `${barWidth(value, rawTotal, 8)}%`, background: colour }} /></span>
            <span className="vo-bar-n">{value}</span>
            {i > 0 && <span className="vo-muted">{`${percent(value, funnel[i - 1][1])}%`}</span>}
          </div>
        ))}
        {(pending > 0 || failed > 0) && <div className="vo-muted">{`另有 ${pending} 条待抽取、${failed} 条抽取失败`}</div>}
      </div>
      <div className="vo-card">
        <div className="vo-section-title">业务类型分布</div>
        {types.length === 0 ? <div className="vo-empty">暂无抽取数据</div> : types.map(([code, n]) => (
          <div key={code} className="vo-bar-row">
            <span className="vo-bar-label">{labelName(code)}</span>
            <span className="vo-bar"><i style={{ width: `${barWidth(n, typeSum, 6)}%` }} /></span>
            <span className="vo-bar-n">{n}</span>
            <span className="vo-muted">{`${percent(n, typeSum)}%`}</span>
          </div>
        ))}
      </div>
      <div className="vo-card">
        <div className="vo-section-title">最近待确认意向 <a className="vo-link" onClick={() => open('waiting')}>查看全部 →</a></div>
        {intents.length === 0 ? <div className="vo-empty">暂无待确认意向</div> : intents.slice(0, 5).map((x) => (
          <div key={x.id} className="vo-recent" onClick={() => open('waiting')}>
            <span className="vo-tag">{x.label === 'wholesale' ? '批' : '单'}</span>
            <b>{x.nick || x.conv_name || '客户'}</b>
            <span className="vo-recent-text">{x.content ? Array.from(x.content).slice(0, 40).join('') : '—'}</span>
            <span className="vo-muted">{monthDay(x.msg_time || x.created_at)}</span>
          </div>
        ))}
      </div>
      <div className="vo-card">
        <div className="vo-section-title">处理概况</div>
        <dl className="vo-source">
          {([['待抽取消息', pending], ['抽取失败', failed], ['待转单草稿', waitingDrafts], ['已转单', converted], ['已作废', cancelled], ['启用智能体', agents]] as const)
            .map(([k, v]) => <div key={k}><dt>{k}</dt><dd>{v}</dd></div>)}
        </dl>
      </div>
      <div className="vo-card">
        <div className="vo-section-title">快捷入口</div>
        <div className="vo-shortcuts">
          {([['成交意向', `${intents.length} 条待人工确认开单`, 'waiting'], ['已处理意向', `${converted + cancelled} 条已转单/作废`, 'done'],
            ['监控智能体', `${agents} 个智能体生效中`, 'agents'], ['视觉消息采集', `${rawTotal} 条原始消息`, 'raw']] as const).map(([t, sub, tab]) => (
            <div key={t} className="vo-shortcut" onClick={() => open(tab)}><b>{t}</b><span className="vo-muted">{sub}</span></div>
          ))}
        </div>
      </div>
    </div>
  );
}
