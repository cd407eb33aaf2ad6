// The 360° member card of the member named by `current` of the filter store.
import '../../assets/assets.css';
import { Modal } from 'antd';
import { useEffect, useState } from 'react';
import { fmtMoney, fmtTime, orDash, str, tagList, unwrap } from '../../list/scrm/format';
import { Chip } from '../../list/scrm/kit';
import { scrmMemberApi } from './api';
import { ScrmMemberFilterStore } from './filterStore';

type Rec = Record<string, unknown>;

export function Member360() {
  const current = ScrmMemberFilterStore((s) => s.current);
  const close = () => ScrmMemberFilterStore.getState().setCurrent(null);
  const [data, setData] = useState<Rec | null>(null);
  const [loading, setLoading] = useState(false);
  useEffect(() => {
    if (!current) return;
    let live = true;
    setLoading(true);
    setData(null);
    scrmMemberApi.detail(current.merId, current.uid).then(
      (r) => { if (live) setData(unwrap(r)); },
      () => { if (live) setData(null); },
    ).finally(() => { if (live) setLoading(false); });
    return () => { live = false; };
  }, [current]);
  if (!current) return null;
  const m = (data?.member ?? null) as Rec | null;
  const asset = (data?.asset ?? {}) as Rec;
  const wecom = (Array.isArray(data?.wecom) ? data!.wecom : []) as Rec[];
  let body;
  if (loading) body = <div className="scrm-empty">加载中…</div>;
  else if (!m) body = <div className="scrm-empty">未找到该会员档案</div>;
  else body = (
    <div>
      <div style={{ display: 'flex', gap: 12, alignItems: 'center' }}>
        {str(m.avatar) ? <img src={str(m.avatar)} alt="" width={48} height={48} style={{ borderRadius: '50%' }} /> : <span className="scrm-avatar" />}
        <div><div>{str(m.nickname) || '（未命名）'}</div><div className="scrm-hint">{orDash(m.phone)}</div></div>
      </div>
      <div className="scrm-cards" style={{ gridTemplateColumns: 'repeat(3, 1fr)', marginTop: 12 }}>
        {[['储值余额', fmtMoney(asset.merchant_money)], ['会员积分', str(asset.merchant_integral) || '0'], ['可用券', str(asset.coupon_count) || '0']].map(([k, v]) => (
          <div key={k} className="scrm-card"><div>{k}</div><div className="scrm-card-value hv-num">{v}</div><div className="scrm-hint">本店</div></div>
        ))}
      </div>
      <h4>会员档案</h4>
      <dl className="scrm-kv">
        {([['卡号', orDash(m.card_no)], ['卡种', orDash(m.card_type)], ['卡种ID', orDash(m.card_set_id)], ['会员编号', orDash(m.member_sn)],
          ['开卡时间', fmtTime(m.join_time)], ['状态', Number(m.status) === 1 ? '有效' : '无效']] as const).map(([k, v]) => <div key={k}><dt>{k}</dt><dd>{v}</dd></div>)}
      </dl>
      <h4>企微映射</h4>
      {wecom.length === 0 ? <div className="scrm-hint">该会员尚未关联企微外部联系人</div> : wecom.map((w, i) => (
        <div key={str(w.id) || i} className="scrm-note">
          <div>{str(w.nickname) || '（无昵称）'} <Chip on>已归并</Chip></div>
          <div>{'外部联系人ID：'}{orDash(w.external_userid)}{' · 归属员工：'}{orDash(w.belong_staff)}</div>
          <div>{tagList(w.tags).map((t) => <Chip key={t}>{t}</Chip>)}</div>
        </div>
      ))}
    </div>
  );
  return (
    <Modal open width={560} footer={null} title={`会员 360° · 店铺 ${current.merId}`} onCancel={close} destroyOnClose>
      {body}
    </Modal>
  );
}
