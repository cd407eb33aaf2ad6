// The configuration of a group: its dictionary tabs (and the tabs other modules
// add), or for the goods group the goods field options.
import { useCallback, useEffect, useState, type ComponentType } from 'react';
import { ErpApi, failureNotice, listOf } from '../../../list/erp/api';
import { Card, ErpDialog, ErpTable, Field, Note, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { Placeholder } from '../../../core/workbench/views';
import { groupOf } from '../nav';
import type { ErpPageProps } from '../pageProps';
import { DICT_TYPES, EXTRA_TABS, itemsOf, type DictItem, type DictType } from './dict';
import { FieldOptions } from './FieldOptions';
import { CHANNEL_CONFIG_TABS } from '../channel';
import { InventorySettings } from '../stock/InventorySettings';
import { Locations } from '../stock/Locations';
import { MobilePda } from '../stock/MobilePda';
import { ask } from '../../../list/erp/ask';

/** The configuration tabs other modules add, by tab key. */
const EXTRA_PAGES: Record<string, ComponentType<ErpPageProps>> = { ...CHANNEL_CONFIG_TABS, location: Locations, pda: MobilePda };

const fail = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};

export function ConfigPage(props: ErpPageProps) {
  const { group, subTab, jumpToCategory } = props;
  const g = groupOf(group);
  const types = DICT_TYPES.filter((t) => t.group === g.key);
  const extras = EXTRA_TABS[g.key] ?? [];
  const [tab, setTab] = useState<string>(() => (subTab === 'price' || subTab === 'tpl' ? subTab : types[0]?.type ?? extras[0]?.key ?? ''));
  if (g.key === 'goods') return <FieldOptions initial={subTab === 'cat' ? 'cat' : 'brand'} onJump={jumpToCategory} />;
  if (types.length === 0 && extras.length === 0) {
    return <Card title={`${g.label}配置`}><p>{g.key === 'reports' ? '报表模块暂无需要维护的业务字典。' : '本模块暂无需要维护的业务字典。'}</p></Card>;
  }
  const type = types.find((t) => t.type === tab);
  const Extra = EXTRA_PAGES[tab];
  return (
    <div>
      <div className="erp-tabs" role="tablist">
        {[...types.map((t) => ({ key: t.type, label: t.label, desc: t.desc })), ...extras.map((x) => ({ ...x, desc: '' }))].map((t) => (
          <button type="button" role="tab" key={t.key} title={t.desc || undefined} className={tab === t.key ? 'on' : ''} aria-selected={tab === t.key} onClick={() => setTab(t.key)}>{t.label}</button>
        ))}
      </div>
      {type && g.key === 'inventory' && <InventorySettings />}
      {type ? <DictTab key={type.type} type={type} /> : Extra ? <Extra key={tab} {...props} /> : <Placeholder title={extras.find((x) => x.key === tab)?.label ?? ''} />}
    </div>
  );
}

function DictTab({ type }: { type: DictType }) {
  const [items, setItems] = useState<DictItem[]>([]);
  const [editing, setEditing] = useState<DictItem | null>(null);
  const load = useCallback(() => ErpApi.get('dict').then((r) => setItems(itemsOf(listOf(r), type.type)), (e) => fail(e, '配置加载失败', true)), [type.type]);
  useEffect(() => void load(), [load]);

  const save = async (item: DictItem) => {
    if (!item.name.trim()) return notice.warn('请填写名称');
    const body: Record<string, unknown> = { type: type.type, name: item.name.trim(), code: item.code, sort: item.sort, status: item.status, remark: item.remark };
    if (item.id) body.id = item.id;
    try {
      const r = await ErpApi.post('dict/save', body);
      const m = r && typeof r === 'object' && typeof (r as { message?: unknown }).message === 'string' ? (r as { message: string }).message : '';
      notice.ok(m || '已保存');
      setEditing(null);
      await load();
    } catch (e) {
      fail(e, '保存失败');
    }
  };
  const remove = async (item: DictItem) => {
    if (!(await ask('删除配置项', `确认删除「${item.name}」？已使用该值的历史单据不受影响。`, { ok: '删除', danger: true }))) return;
    try {
      await ErpApi.post('dict/delete', { id: item.id });
      notice.ok('已删除');
      await load();
    } catch (e) {
      fail(e, '删除失败', true);
    }
  };
  const blank: DictItem = { id: 0, type: type.type, name: '', code: '', sort: 0, status: 1, remark: '' };
  return (
    <Card title={`${type.label}配置`} sub={type.desc} actions={<button type="button" className="erp-link" onClick={() => setEditing(blank)}>{`+ 新增${type.label}`}</button>}>
      <Note>{`这里维护的是「${type.label}」的候选项，供相关业务表单的下拉直接选用；新增后即时可选，删除不影响已产生的历史单据。`}</Note>
      <div className="erp-card-sub" style={{ margin: '8px 0' }}>{`共 ${items.length} 项`}</div>
      <ErpTable
        rows={items} rowKey={(r) => r.id} minWidth={600} empty={`「${type.label}」暂无配置项，点右上角新增`}
        columns={[
          { title: '名称', render: (r) => <b>{r.name}</b> },
          { title: '编码', render: (r) => r.code || '—' },
          { title: '排序', render: (r) => r.sort },
          { title: '状态', render: (r) => <StatusChip tone={r.status === 1 ? 'ok' : 'off'}>{r.status === 1 ? '启用' : '停用'}</StatusChip> },
          { title: '备注', render: (r) => r.remark || '—' },
          { title: '操作', render: (r) => (<><button type="button" className="erp-link" onClick={() => setEditing(r)}>编辑</button><button type="button" className="erp-link" onClick={() => void remove(r)}>删除</button></>) },
        ]}
      />
      {editing && (
        <ErpDialog open width={520} title={`${editing.id ? '编辑' : '新增'}${type.label}`} okText="保存" onClose={() => setEditing(null)} onOk={() => void save(editing)}>
          <Field label="名称"><input aria-label="名称" value={editing.name} placeholder={`如 ${type.label}名称`} onChange={(e) => setEditing({ ...editing, name: e.target.value })} /></Field>
          <Field label="编码（可选）"><input aria-label="编码（可选）" value={editing.code} onChange={(e) => setEditing({ ...editing, code: e.target.value })} /></Field>
          <Field label="排序"><input aria-label="排序" type="number" value={editing.sort} onChange={(e) => setEditing({ ...editing, sort: Number(e.target.value) || 0 })} /></Field>
          <Field label="状态">
            <select aria-label="状态" value={editing.status} onChange={(e) => setEditing({ ...editing, status: Number(e.target.value) })}>
              <option value={1}>启用</option><option value={0}>停用</option>
            </select>
          </Field>
          <Field label="备注"><input aria-label="备注" value={editing.remark} onChange={(e) => setEditing({ ...editing, remark: e.target.value })} /></Field>
        </ErpDialog>
      )}
    </Card>
  );
}
