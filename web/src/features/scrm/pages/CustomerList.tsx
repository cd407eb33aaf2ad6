// 客户列表: the WeCom customers with their member, tags, source and staff.
import { useEffect, useState } from 'react';
import { fmtMonthDay, fmtTags, orDash, str } from '../../../list/scrm/format';
import { CountLine, LinkButton, Pager, Panel, ScrmTable, SearchBox } from '../../../list/scrm/kit';
import { scrmMemberApi } from '../api';
import { ScrmMemberFilterStore } from '../filterStore';
import type { ScrmViewProps } from '../props';
import { useMemberList } from './useMemberList';

type Rec = Record<string, unknown>;

export function CustomerList(_props: ScrmViewProps) {
  const { rows, count, loading, page, keyword } = useMemberList(scrmMemberApi.contacts, false);
  const f = ScrmMemberFilterStore.getState();
  const [typed, setTyped] = useState(keyword);
  useEffect(() => setTyped(keyword), [keyword]);
  const columns = [
    { title: '客户', render: (r: Rec) => <><div>{str(r.nickname) || '未备注'}</div><div className="scrm-hint">{str(r.external_userid)}</div></> },
    { title: '企微昵称', render: (r: Rec) => orDash(r.nickname) },
    { title: '绑定会员', render: (r: Rec) => orDash((r.member as Rec | null)?.card_no) },
    { title: '标签', render: (r: Rec) => fmtTags(r.tags) },
    { title: '来源', render: (r: Rec) => orDash(r.mer_name) },
    { title: '客服', render: (r: Rec) => str(r.belong_staff) },
    { title: '添加', render: (r: Rec) => fmtMonthDay(r.create_time) },
    {
      title: '操作', render: (r: Rec) => (Number(r.uid) > 0
        ? <LinkButton onClick={() => f.setCurrent({ merId: Number(r.mer_id) || 0, uid: Number(r.uid) })}>360°</LinkButton>
        : <span className="scrm-hint">未归并</span>),
    },
  ];
  return (
    <Panel title="客户列表" note={<CountLine count={count} />}
      actions={<SearchBox value={typed} placeholder="搜索客户昵称 / 外部ID / 客服" onChange={setTyped} onEnter={() => f.setKeyword(typed)} />}>
      <ScrmTable columns={columns} rows={rows} rowKey={(r, i) => str(r.id) || i} loading={loading} empty="暂无企微客户，授权企微并同步后展示" />
      <Pager count={count} page={page} onPage={f.setPage} />
    </Panel>
  );
}
