// 专题列表: a topic group's rows, whose columns and form come from the group's
// field definitions (topic.ts reads them); the page's definition is built once
// the definitions are loaded.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useMemo, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import { defineListPage, type ColumnDef, type DialogProps, type ListPageDef, type Row } from '../../../list/definePage';
import { ListPage } from '../../../list/ListPage';
import { OnOffSwitch } from '../../../list/backoffice/basic';
import type { PageProps } from '../types';
import { text } from './lists';
import { isPictureField, parseParam, parseProps, topicDefaults, topicFieldsOf, topicRefusal, type TopicField } from './topic';
import { reportFailure } from '../../../core/toast';

type Rec = Record<string, unknown>;

function cellOf(f: TopicField, v: unknown) {
  if (v === undefined || v === null || v === '' || (Array.isArray(v) && v.length === 0)) return '--';
  if (isPictureField(f)) {
    const list = Array.isArray(v) ? v.map(text) : [text(v)];
    return <>{list.map((src, i) => <a key={i} href={src} target="_blank" rel="noreferrer"><img src={src} alt="" style={{ width: 36, height: 36 }} /></a>)}</>;
  }
  if (f.type === 'color') return <><span className="bo-swatch" style={{ background: text(v) }} /> {text(v)}</>;
  if (f.type === 'radio') return parseParam(f.param).find((o) => o.value === text(v))?.label ?? text(v);
  return text(v);
}

function FieldEditor({ f, value, set }: { f: TopicField; value: unknown; set(v: unknown): void }) {
  const p = parseProps(f.props);
  if (f.type === 'radio') {
    const opts = parseParam(f.param);
    return <DropdownSelect name={f.field} value={text(value)} onChange={(e) => set(e.target.value)}>{opts.map((o) => <option key={o.value} value={o.value}>{o.label}</option>)}</DropdownSelect>;
  }
  if (f.type === 'color') {
    return <><input type="color" value={text(value) || '#ffffff'} onChange={(e) => set(e.target.value)} /><input name={f.field} placeholder="#RRGGBB" value={text(value)} onChange={(e) => set(e.target.value)} /></>;
  }
  if (f.type === 'images') {
    const list = Array.isArray(value) ? value.map(text) : [];
    return (
      <>
        <textarea name={f.field} placeholder="每行一个图片 URL" value={list.join('\n')} onChange={(e) => set(e.target.value.split('\n').map((l) => l.trim()).filter(Boolean))} />
        <div>{list.map((src, i) => <img key={i} src={src} alt="" style={{ width: 36, height: 36 }} />)}</div>
      </>
    );
  }
  if (isPictureField(f)) {
    return <><input name={f.field} placeholder="请输入图片 URL" value={text(value)} onChange={(e) => set(e.target.value)} />{value ? <img src={text(value)} alt="" style={{ width: 36, height: 36 }} /> : null}</>;
  }
  return <input name={f.field} maxLength={p.maxLength} value={text(value)} onChange={(e) => set(e.target.value)} />;
}

function TopicForm({ fields, groupId, row, page, close }: DialogProps & { fields: TopicField[]; groupId: number }) {
  const [v, setV] = useState<Rec>(() => {
    const start = topicDefaults(fields);
    if (!row) return start;
    const value = (row.value && typeof row.value === 'object' ? row.value : row) as Rec;
    return { ...start, ...Object.fromEntries(fields.map((f) => [f.field, value[f.field] ?? start[f.field]])), sort: row.sort ?? 0, status: row.status ?? 1 };
  });
  const [busy, setBusy] = useState(false);
  const set = (k: string, x: unknown) => setV((s) => ({ ...s, [k]: x }));
  const save = async () => {
    const refused = topicRefusal(fields, v);
    if (refused) return page.toast(refused, 'warning');
    setBusy(true);
    try {
      const id = text(row?.group_data_id);
      const path = row ? `group/data/update/${groupId}/${encodeURIComponent(id)}` : `group/data/create/${groupId}`;
      await call('workbench', { method: 'post', path, body: { ...v, sort: Number(v.sort) || 0, status: Number(v.status) === 1 ? 1 : 0 } });
      page.toast(row ? '修改成功' : '添加成功', 'success');
      close();
      await page.reload();
    } catch (e) {
      reportFailure(page.toast, e, '保存失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save()}>{busy ? '保存中…' : '确定'}</button>
    </>
  );
  return (
    <Dialog title={row ? '编辑专题' : '添加专题'} onClose={close} footer={footer}>
      <div className="bo-form">
        {fields.map((f) => (
          <div className="bo-form-row" key={f.field} data-field={f.field}>
            <span className={`bo-form-label${parseProps(f.props).required ? ' req' : ''}`}>{f.name}：</span>
            <span className="bo-form-field"><FieldEditor f={f} value={v[f.field]} set={(x) => set(f.field, x)} /></span>
          </div>
        ))}
        <div className="bo-form-row" data-field="sort"><span className="bo-form-label">排序：</span><span className="bo-form-field"><input name="sort" type="number" value={text(v.sort)} onChange={(e) => set('sort', e.target.value)} /></span></div>
        <div className="bo-form-row" data-field="status"><span className="bo-form-label">是否显示：</span><span className="bo-form-field"><OnOffSwitch checked={Number(v.status) === 1} labels={['显示', '隐藏']} onChange={(on) => set('status', on ? 1 : 0)} /></span></div>
      </div>
    </Dialog>
  );
}

/** The page definition of a group with these fields. */
export function topicListDef(groupId: number, fields: TopicField[]): ListPageDef {
  const valueOf = (r: Row, f: TopicField) => ((r.value && typeof r.value === 'object' ? r.value : r) as Rec)[f.field];
  const columns: ColumnDef[] = [
    { title: 'ID', key: 'group_data_id' },
    ...fields.map((f): ColumnDef => ({ title: f.name, render: (r) => cellOf(f, valueOf(r, f)) })),
    { title: '添加时间', key: 'create_time' },
    { title: '是否显示', key: 'status', type: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'] } },
  ];
  return defineListPage({
    key: `topic${groupId}`,
    title: '专题列表',
    list: { path: `group/data/lst/${groupId}`, remove: 'group/data/delete/', status: 'group/data/status/' },
    idKeys: ['group_data_id'],
    pageSize: 20,
    columns,
    tools: [{ label: '添加专题', primary: true, run: 'add' }],
    rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
    dialogs: { form: (p) => <TopicForm {...p} fields={fields} groupId={groupId} /> },
    texts: { deleteQuestion: '删除该数据', deleted: '删除成功', deleteFailed: '删除失败', switched: '修改成功', switchFailed: '修改失败' },
  });
}

export function TopicPage({ toast = () => undefined, groupId = 95 }: PageProps & { groupId?: number }) {
  const [fields, setFields] = useState<TopicField[] | null>(null);
  useEffect(() => {
    call('workbench', { method: 'get', path: `group/detail/${groupId}` }).then((r) => setFields(topicFieldsOf(r)), () => setFields([]));
  }, [groupId]);
  const def = useMemo(() => (fields ? topicListDef(groupId, fields) : null), [fields, groupId]);
  if (!def) return <div className="bo-page"><div className="bo-table-note">加载中…</div></div>;
  return <ListPage def={def} toast={toast} />;
}
