// 标签管理: the store's manual tags and automatic tagging rules, each mode with
// its own list, page and keyword, and one add/edit dialog.
import { useCallback, useEffect, useRef, useState } from 'react';
import { failureOf } from '../../../list/scrm/api';
import { listReply, str } from '../../../list/scrm/format';
import { Button, CountLine, Field, FilterTabs, LinkButton, Pager, Panel, ScrmTable, SearchBox, Sheet } from '../../../list/scrm/kit';
import { tagApi, type TagMode } from '../api';
import type { ScrmViewProps } from '../props';

type Rec = Record<string, unknown>;

const MODES: ReadonlyArray<[TagMode, string]> = [['manual', '手动标签'], ['auto', '自动打标规则']];
const RULE_TYPES: ReadonlyArray<[number, string]> = [[0, '新客'], [1, '消费金额'], [2, '消费次数']];
const ruleType = (t: unknown) => (Number(t) === 1 ? '消费金额' : Number(t) === 2 ? '消费次数' : '新客');
const dash = (v: unknown) => (v === null || v === undefined || v === '' ? '—' : str(v));

/** The row's id under the names the two endpoints use. */
export const tagId = (r: Rec): number => Number(r.id ?? r.label_id ?? r.label_rule_id) || 0;
export const tagName = (mode: TagMode, r: Rec): string => str(mode === 'auto' ? (r.label as Rec | undefined)?.label_name : r.label_name);

/** The body a save sends: the trimmed name, and the rule's fields in auto mode. */
export function tagBody(mode: TagMode, v: { label_name: string; type: number; min: string; max: string }): Rec {
  const label_name = v.label_name.trim();
  return mode === 'auto' ? { type: v.type, label_name, min: v.min, max: v.max } : { label_name };
}

export function TagManager({ toast, storeId }: ScrmViewProps) {
  const [mode, setMode] = useState<TagMode>('manual');
  const [page, setPage] = useState(1);
  const [typed, setTyped] = useState('');
  const [keyword, setKeyword] = useState('');
  const [rows, setRows] = useState<Rec[]>([]);
  const [count, setCount] = useState(0);
  const [loading, setLoading] = useState(false);
  const [editing, setEditing] = useState<{ row: Rec | null; label_name: string; type: number; min: string; max: string } | null>(null);
  const [busy, setBusy] = useState(false);
  const seq = useRef(0);

  const load = useCallback(async () => {
    const mine = ++seq.current;
    setLoading(true);
    try {
      const r = listReply(await tagApi.list(mode, storeId(), { page, keyword }));
      if (mine === seq.current) { setRows(r.list); setCount(r.count); }
    } catch {
      if (mine === seq.current) { setRows([]); setCount(0); }
    } finally {
      if (mine === seq.current) setLoading(false);
    }
  }, [mode, page, keyword, storeId]);
  useEffect(() => { void load(); }, [load]);

  const save = async () => {
    if (!editing) return;
    if (editing.label_name.trim() === '') return toast('请填写标签名称', 'warning');
    setBusy(true);
    try {
      await tagApi.save(mode, storeId(), editing.row ? tagId(editing.row) : null, tagBody(mode, editing));
    } catch (e) {
      setBusy(false);
      const t = failureOf(e, '保存失败');
      if (t) toast(t, 'error');
      return;
    }
    setBusy(false);
    toast('已保存', 'success');
    setEditing(null);
    void load();
  };
  const remove = async (r: Rec) => {
    try {
      await tagApi.remove(mode, storeId(), tagId(r));
    } catch (e) {
      const t = failureOf(e, '删除失败');
      if (t) toast(t, 'error');
      return;
    }
    toast('已删除', 'success');
    void load();
  };

  const columns = [
    { title: '标签名称', render: (r: Rec) => tagName(mode, r) },
    ...(mode === 'auto' ? [
      { title: '规则类型', render: (r: Rec) => ruleType(r.type) },
      { title: '区间', render: (r: Rec) => `${dash(r.min)} ~ ${dash(r.max)}` },
    ] : []),
    {
      title: '操作', render: (r: Rec) => (
        <>
          <LinkButton onClick={() => setEditing({ row: r, label_name: tagName(mode, r), type: Number(r.type) || 0, min: str(r.min), max: str(r.max) })}>编辑</LinkButton>
          <LinkButton danger onClick={() => void remove(r)}>删除</LinkButton>
        </>
      ),
    },
  ];
  const set = (k: string, v: unknown) => setEditing((x) => (x ? { ...x, [k]: v } : x));
  return (
    <Panel title="标签管理" note={<CountLine count={count} />} actions={(
      <>
        <FilterTabs tabs={MODES} value={mode} onChange={(m) => { setMode(m); setPage(1); }} />
        <SearchBox value={typed} placeholder="搜索标签名称" onChange={setTyped} onEnter={() => { setPage(1); setKeyword(typed); if (page === 1 && keyword === typed) void load(); }} />
        <Button primary onClick={() => setEditing({ row: null, label_name: '', type: 0, min: '', max: '' })}>新增标签</Button>
      </>
    )}>
      <ScrmTable columns={columns} rows={rows} rowKey={(r, i) => tagId(r) || i} loading={loading} empty={`暂无${mode === 'auto' ? '自动打标规则' : '标签'}`} />
      <Pager count={count} page={page} onPage={setPage} />
      {editing && (
        <Sheet title={editing.row ? '编辑标签' : '新增标签'} onClose={() => !busy && setEditing(null)} maskCloses={false}
          footer={<><Button disabled={busy} onClick={() => setEditing(null)}>取消</Button><Button primary disabled={busy} onClick={() => void save()}>{busy ? '保存中…' : '保存'}</Button></>}>
          <Field label="标签名称"><input value={editing.label_name} placeholder="输入标签名称" onChange={(e) => set('label_name', e.target.value)} /></Field>
          {mode === 'auto' && (
            <>
              <Field label="规则类型">
                <select value={editing.type} onChange={(e) => set('type', Number(e.target.value))}>
                  {RULE_TYPES.map(([v, l]) => <option key={v} value={v}>{l}</option>)}
                </select>
              </Field>
              <Field label="最小值"><input value={editing.min} onChange={(e) => set('min', e.target.value)} /></Field>
              <Field label="最大值"><input value={editing.max} onChange={(e) => set('max', e.target.value)} /></Field>
            </>
          )}
        </Sheet>
      )}
    </Panel>
  );
}
