// 跨店总览: four figures, the 7-day growth line, the funnel, and the RFM and
// lifecycle rings.
import '../../../assets/assets.css';
import { useCallback, useEffect, useState } from 'react';
import { fmtMoney, num, unwrap } from '../../../list/scrm/format';
import { Button, Panel } from '../../../list/scrm/kit';
import { EChart } from '../../../ui/chart/EChart';
import { scrmMemberApi } from '../api';
import { funnelWidths } from '../logic';
import { growthOption, hasValue, LIFECYCLE_COLOURS, namedValues, RFM_COLOURS, ringOption } from '../overviewCharts';
import type { ScrmViewProps } from '../props';

type Rec = Record<string, unknown>;

export function Overview(_props: ScrmViewProps) {
  const [data, setData] = useState<Rec>({});
  const [loading, setLoading] = useState(false);
  const load = useCallback(async () => {
    setLoading(true);
    try {
      setData(unwrap(await scrmMemberApi.overview()));
    } catch {
      setData({});
    } finally {
      setLoading(false);
    }
  }, []);
  useEffect(() => { void load(); }, [load]);

  const kpi = (data.kpi ?? {}) as Rec;
  const cards = [
    { label: '企微客户', value: String(num(kpi.wecom_customers)), note: '已同步客户', colour: '#01CBA9' },
    { label: '近7天净新增', value: String(num(kpi.new_7d)), note: '新增 - 流失', colour: '#5b8def' },
    { label: '门店储值', value: fmtMoney(kpi.balance), note: '跨店合计', colour: '#f0a020' },
    { label: '运营中客户群', value: String(num(kpi.active_groups)), note: '跨店合计', colour: '#e25555' },
  ];
  const growth = Array.isArray(data.growth) ? data.growth : [];
  const funnel = namedValues(data.funnel);
  const widths = funnelWidths(funnel.map((f) => f.value));
  const rfm = namedValues(data.rfm);
  const life = namedValues(data.lifecycle);
  return (
    <div>
      {loading && <div className="scrm-hint">加载中…</div>}
      <div className="scrm-cards">
        {cards.map((c) => (
          <div key={c.label} className="scrm-card">
            <div><i className="scrm-dot" style={{ background: c.colour }} />{c.label}</div>
            <div className="scrm-card-value hv-num">{c.value}</div>
            <div className="scrm-hint">{c.note}</div>
          </div>
        ))}
      </div>
      <Panel title="近 7 日客户增长" note="净新增 = 新增 - 流失" actions={<Button onClick={() => void load()}>刷新</Button>}>
        {growth.length === 0 ? <div className="scrm-empty">暂无趋势数据</div> : <EChart option={growthOption(growth)} height={240} />}
      </Panel>
      <Panel title="转化漏斗" note="渠道扫码 → 加企微好友 → 绑定会员 → 成交">
        {funnel.length === 0 ? <div className="scrm-empty">暂无漏斗数据</div> : funnel.map((f, i) => (
          <div key={`${f.name}-${i}`} className="scrm-funnel-row">
            <span className="scrm-funnel-name">{f.name}</span>
            <span className="scrm-funnel-track"><span className="scrm-funnel-bar" style={{ width: `${widths[i]}%` }} /></span>
            <span className="hv-num">{f.value}</span>
          </div>
        ))}
      </Panel>
      <div className="scrm-two">
        <Panel title="会员 RFM 分层" note="按消费金额/频次分层">
          {hasValue(rfm) ? <EChart option={ringOption(rfm, RFM_COLOURS, '会员')} height={220} /> : <div className="scrm-empty">暂无 RFM 数据</div>}
        </Panel>
        <Panel title="客户生命周期" note="新客 / 活跃 / 沉默 / 流失预警">
          {hasValue(life) ? <EChart option={ringOption(life, LIFECYCLE_COLOURS, '客户')} height={220} /> : <div className="scrm-empty">暂无客户数据</div>}
        </Panel>
      </div>
    </div>
  );
}
