// 企微映射: the WeCom external contacts and the member each is merged onto,
// with the merge dialog.
import { useState } from 'react';
import { failureOf } from '../../../list/scrm/api';
import { orDash, str } from '../../../list/scrm/format';
import { Button, Chip, CountLine, Field, FilterTabs, LinkButton, Note, Pager, Panel, ScrmTable, SearchBox, Sheet } from '../../../list/scrm/kit';
import { scrmMemberApi } from '../api';
import { ScrmMemberFilterStore, type ScrmMemberFilter } from '../filterStore';
import { cardLine, mergeTarget } from '../logic';
import type { ScrmViewProps } from '../props';
import { useMemberList } from './useMemberList';
import type { ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;

const merged = (r: Rec) => Number(r.is_merged) === 1 || r.is_merged === true;

export function MergeDialog({ row, toast, onClose, onDone }: { row: Rec; toast(t: string, kind?: ToastKind): void; onClose(): void; onDone(): void }) {
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  const isMerged = merged(row);
  const save = async () => {
    const to = mergeTarget(text);
    if (to === null) return toast('请填写目标会员 UID', 'warning');
    setBusy(true);
    try {
      // The contact's id too: an unmerged contact's uid (0) does not tell which one it is.
      await scrmMemberApi.merge({ mer_id: Number(row.mer_id) || 0, id: Number(row.id) || 0, from_uid: Number(row.uid) || 0, to_uid: to });
    } catch (e) {
      setBusy(false);
      const t = failureOf(e, '归并失败');
      if (t) toast(t, 'error');
      return;
    }
    setBusy(false);
    onClose();
    onDone();
    toast('归并已更新', 'success');
  };
  return (
    <Sheet title={isMerged ? '修改归并' : '归并到会员'} onClose={() => !busy && onClose()} maskCloses={false}
      footer={<><Button disabled={busy} onClick={() => void save()} primary>{busy ? '保存中…' : '确认归并'}</Button><Button disabled={busy} onClick={onClose}>取消</Button></>}>
      <div>{'企微好友：'}{str(row.nickname)}{`（${str(row.mer_name) || str(row.mer_id)}）`}{isMerged && `\u3000当前已归并到 UID ${str(row.uid)}`}</div>
      <Field label="目标会员 UID（C端用户 uid）">
        <input value={text} placeholder="输入要归并到的会员 uid" onChange={(e) => setText(e.target.value)} />
      </Field>
      <Note>说明：归并后将把该企微好友映射到指定会员（uid）。会员档案与资产的真实合并（跨店资产迁移）在 M4 补齐。</Note>
    </Sheet>
  );
}

const TABS: ReadonlyArray<[ScrmMemberFilter['merged'], string]> = [['', '全部'], ['1', '已归并'], ['0', '未归并']];

export function WecomMapping({ toast }: ScrmViewProps) {
  const { rows, count, loading, page, keyword, merged: filter, reload } = useMemberList(scrmMemberApi.contacts, true);
  const f = ScrmMemberFilterStore.getState();
  const [editing, setEditing] = useState<Rec | null>(null);
  const columns = [
    { title: '企微好友', render: (r: Rec) => <><div>{str(r.nickname) || '（无昵称）'}</div><div className="scrm-hint">{orDash(r.external_userid)}</div></> },
    { title: '店铺', render: (r: Rec) => str(r.mer_name) || str(r.mer_id) },
    { title: '归属员工', render: (r: Rec) => orDash(r.belong_staff) },
    { title: '归并状态', render: (r: Rec) => <Chip on={merged(r)}>{merged(r) ? '已归并' : '未归并'}</Chip> },
    { title: '关联会员', render: (r: Rec) => cardLine(r.member as Rec | null) },
    {
      title: '操作', render: (r: Rec) => (
        <>
          <LinkButton onClick={() => f.setCurrent({ merId: Number(r.mer_id) || 0, uid: Number(r.uid) || 0 })}>360°</LinkButton>
          <LinkButton onClick={() => setEditing(r)}>{merged(r) ? '改归并' : '归并'}</LinkButton>
        </>
      ),
    },
  ];
  return (
    <Panel title="企微映射" note={<CountLine count={count} />} actions={(
      <>
        <FilterTabs tabs={TABS} value={filter} onChange={f.setMerged} />
        <SearchBox value={keyword} placeholder="搜索 昵称 / 外部ID / 归属员工" onChange={(v) => f.setKeyword(v)} />
      </>
    )}>
      <ScrmTable columns={columns} rows={rows} rowKey={(r, i) => str(r.id) || i} loading={loading} empty="暂无数据" />
      <Pager count={count} page={page} onPage={f.setPage} />
      {editing && <MergeDialog row={editing} toast={toast} onClose={() => setEditing(null)} onDone={() => void reload()} />}
    </Panel>
  );
}
