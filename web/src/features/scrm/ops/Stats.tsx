// 数据统计: the cross-store figures and one line per store.
import '../../../assets/assets.css';
import { useEffect, useState } from 'react';
import { ScrmApi } from '../../../list/scrm/api';
import { str, unwrap } from '../../../list/scrm/format';
import { Panel } from '../../../list/scrm/kit';
import { OPS } from './paths';

type Rec = Record<string, unknown>;

const figure = (v: unknown, loading: boolean) => (loading ? '…' : v === undefined || v === null || v === '' ? '-' : str(v));

export function Stats() {
  const [data, setData] = useState<Rec>({});
  const [loading, setLoading] = useState(true);
  useEffect(() => {
    let live = true;
    ScrmApi.get(`${OPS}stats`).then((r) => { if (live) setData(unwrap(r)); }, () => undefined).finally(() => { if (live) setLoading(false); });
    return () => { live = false; };
  }, []);
  const total = (data.total ?? {}) as Rec;
  const shops = (Array.isArray(data.shops) ? data.shops : []) as Rec[];
  const cards: Array<[string, unknown]> = [['名下店铺', total.shop_count], ['会员总数', total.member_count], ['企微好友', total.wecom_friends], ['客户群', total.wecom_groups], ['近30天订单', total.order30]];
  return (
    <>
      <div className="scrm-cards" style={{ gridTemplateColumns: 'repeat(5, minmax(0, 1fr))' }}>
        {cards.map(([k, v]) => <div key={k} className="scrm-card"><div>{k}</div><div className="scrm-card-value hv-num">{figure(v, loading)}</div></div>)}
      </div>
      <Panel title="分店明细" note="客户 / 成员 / 客群 / 经营数据的跨店统计看板">
        {!loading && shops.length === 0 && <div className="scrm-empty">名下暂无店铺，绑定企业微信或添加店铺后展示分店数据</div>}
        {shops.map((s) => (
          <div key={str(s.mer_id)} className="scrm-funnel-row">
            <b>{str(s.mer_name)}</b>
            <span>{`会员 ${str(s.member_count)}`}</span>
            <span>{`企微好友 ${str(s.wecom_friends)}`}</span>
            <span>{`客户群 ${str(s.wecom_groups)}`}</span>
            <span>{`近30天订单 ${str(s.order30)}`}</span>
            <span>{`运营配置 ${str(s.cfg_count)} 条`}</span>
          </div>
        ))}
      </Panel>
    </>
  );
}
