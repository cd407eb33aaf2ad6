// 跨店会员: the members merged across the merchant's stores.
import { fmtMoney, orDash, str } from '../../../list/scrm/format';
import { CountLine, LinkButton, Pager, Panel, ScrmTable, SearchBox } from '../../../list/scrm/kit';
import { scrmMemberApi } from '../api';
import { ScrmMemberFilterStore } from '../filterStore';
import type { ScrmViewProps } from '../props';
import { useMemberList } from './useMemberList';

type Rec = Record<string, unknown>;

export function CrossMembers(_props: ScrmViewProps) {
  const { rows, count, loading, page, keyword } = useMemberList(scrmMemberApi.members, false);
  const f = ScrmMemberFilterStore.getState();
  const columns = [
    { title: '会员', render: (r: Rec) => <><div>{str(r.nickname) || '（未命名）'}</div><div className="scrm-hint">{orDash(r.phone)}</div></> },
    { title: '店铺', render: (r: Rec) => str(r.mer_name) || str(r.mer_id) },
    { title: '卡号 / 卡种', render: (r: Rec) => `${orDash(r.card_no)} / ${orDash(r.card_type)}` },
    { title: '储值', render: (r: Rec) => fmtMoney(r.merchant_money) },
    { title: '积分', render: (r: Rec) => str(r.merchant_integral) || '0' },
    { title: '券', render: (r: Rec) => str(r.coupon_count) || '0' },
    { title: '操作', render: (r: Rec) => <LinkButton onClick={() => f.setCurrent({ merId: Number(r.mer_id) || 0, uid: Number(r.uid) || 0 })}>360°</LinkButton> },
  ];
  return (
    <Panel title="跨店会员" note={<CountLine count={count} />} actions={<SearchBox value={keyword} placeholder="搜索 卡号 / 昵称 / 手机号" onChange={(v) => f.setKeyword(v)} />}>
      <ScrmTable columns={columns} rows={rows} rowKey={(r, i) => `${str(r.mer_id)}-${str(r.uid)}-${i}`} loading={loading} empty="暂无会员，授权企微并同步后将展示跨店归并的会员" />
      <Pager count={count} page={page} onPage={f.setPage} />
    </Panel>
  );
}
