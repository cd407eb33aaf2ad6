// "商品模板" (goods module `prodtpl`): the templates with their figures,
// export, editor, toggle and delete.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../../list/erp/api';
import { downloadCsv } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { DESCRIPTIONS, descriptionCell, MAIN_IMAGES, MAPPINGS, TEMPLATE_HEADER, templateBody, templateCells, templateForm, type TemplateForm } from './catalogue';
import { failNotice, useCatalogue } from './useCatalogue';
import { ask } from '../../../list/erp/ask';

type Rec = Record<string, unknown>;

export function Templates() {
  const { rows, edited, reply, kpi, setFilter, reload } = useCatalogue('catalog/tpl/list', { keyword: '', status: '' }, '模板列表加载失败');
  const [cats, setCats] = useState<string[]>([]);
  const [editing, setEditing] = useState<Rec | 'new' | null>(null);
  useEffect(() => {
    ErpApi.get('goods/options').then((r) => setCats(listOf(unwrap(r), 'categories').map((c) => str(c.cate_name ?? c.name)).filter(Boolean)), () => undefined);
  }, []);
  const toggle = async (t: Rec) => {
    try {
      await ErpApi.post('catalog/tpl/toggle', { id: num(t.id) });
      notice.ok('状态已更新');
      await reload();
    } catch (e) {
      failNotice(e, '操作失败', true);
    }
  };
  const remove = async (t: Rec) => {
    if (!(await ask('删除商品模板', `确定删除模板「${str(t.name)}」？已创建的商品不受影响，仅不再作为默认模板。`, { ok: '删除', danger: true }))) return;
    try {
      await ErpApi.post('catalog/tpl/delete', { id: num(t.id) });
      notice.ok('已删除');
      await reload();
    } catch (e) {
      failNotice(e, '删除失败');
    }
  };
  const total = num(kpi.total);
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={str(edited.keyword)} placeholder="搜索模板名称 / 类目 / 标题格式" onChange={(v) => setFilter('keyword', v)} />
        <select className="erp-inp" aria-label="状态" value={str(edited.status)} onChange={(e) => setFilter('status', e.target.value)}>
          <option value="">全部状态</option><option value="1">启用</option><option value="0">已停用</option>
        </select>
        <button type="button" className="erp-btn" onClick={() => downloadCsv('商品模板.csv', TEMPLATE_HEADER, rows.map(templateCells))}>导出</button>
      </div>
      <StatGrid stats={[
        { label: '模板总数', value: total, note: str(kpi.total_sub) || '含启用 0 个' },
        { label: '含详情图模板', value: num(kpi.with_detail), note: str(kpi.with_detail_sub) || '统一商品呈现标准' },
        { label: '详情图数量', value: num(kpi.imgs), note: str(kpi.imgs_sub) || '主图 + 详情图合计' },
        { label: '已启用模板', value: num(kpi.on), note: str(kpi.on_sub) || '占模板总数 0%' },
      ]} />
      <Card title="商品模板" sub="新建 / 编辑商品时一键套用的字段、规格与详情图，统一商品呈现标准" actions={<button type="button" className="erp-link" onClick={() => setEditing('new')}>+ 新增模板</button>}>
        <ErpTable rows={rows} rowKey={(t) => num(t.id)} empty="还没有商品模板，点右上角「+ 新增模板」创建" columns={[
          { title: '模板名称', render: (t) => <b>{str(t.name)}</b> },
          { title: '适用类目', render: (t) => str(t.category) || '—' },
          { title: '标题格式', render: (t) => str(t.title_format) },
          { title: '描述 / 卖点', render: descriptionCell },
          { title: '规格模板', render: (t) => (Array.isArray(t.spec_tpl) ? t.spec_tpl.map(str).join(' / ') : str(t.spec_tpl)) },
          { title: '主图', render: (t) => `${num(t.main_image)}张` },
          { title: '详情图', render: (t) => (Array.isArray(t.detail_images) ? t.detail_images.map((d, i) => <StatusChip key={i} tone="info">{str(d)}</StatusChip>) : null) },
          { title: '类目映射', render: (t) => (Array.isArray(t.category_map) && t.category_map.length ? str(t.category_map[0]) : '自动匹配') },
          { title: '状态', render: (t) => (num(t.status) === 1 ? <StatusChip tone="ok">启用</StatusChip> : <StatusChip>已停用</StatusChip>) },
          {
            title: '操作', render: (t) => (
              <span>
                <button type="button" className="erp-link" onClick={() => setEditing(t)}>编辑</button>
                <button type="button" className="erp-link" onClick={() => void toggle(t)}>{num(t.status) === 1 ? '停用' : '启用'}</button>
                <button type="button" className="erp-link" onClick={() => void remove(t)}>删除</button>
              </span>
            ),
          },
        ]} />
        <Note>{str(reply.note) || '—'}</Note>
      </Card>
      {editing && <TemplateEditor template={editing === 'new' ? null : editing} cats={cats} onClose={() => setEditing(null)} onSaved={() => { setEditing(null); void reload(); }} />}
    </div>
  );
}

function TemplateEditor({ template, cats, onClose, onSaved }: { template: Rec | null; cats: string[]; onClose(): void; onSaved(): void }) {
  const [f, setF] = useState<TemplateForm>(() => templateForm(template, cats[0] ?? ''));
  const [img, setImg] = useState('');
  const set = (patch: Partial<TemplateForm>) => setF((x) => ({ ...x, ...patch }));
  const choices = f.category && !cats.includes(f.category) ? [...cats, f.category] : cats;
  const save = async () => {
    const made = templateBody(f);
    if ('warn' in made) return notice.warn(made.warn);
    try {
      await ErpApi.post('catalog/tpl/save', made.body);
      notice.ok('已保存');
      onSaved();
    } catch (e) {
      failNotice(e, '保存失败');
    }
  };
  return (
    <ErpDialog open width={720} title={template ? `编辑商品模板 · ${str(template.name)}` : '新增商品模板'} onClose={onClose} okText="保存" onOk={() => void save()}>
      <FieldRow>
        <Field label="模板名称"><input value={f.name} placeholder="如 生鲜详情模板" onChange={(e) => set({ name: e.target.value })} /></Field>
        <Field label="适用类目">
          <select value={f.category} onChange={(e) => set({ category: e.target.value })}>
            <option value="">未分类</option>
            {choices.map((c) => <option key={c} value={c}>{c}</option>)}
          </select>
        </Field>
        <Field label="类目映射">
          <select value={f.category_map} onChange={(e) => set({ category_map: e.target.value })}>{MAPPINGS.map((m) => <option key={m}>{m}</option>)}</select>
        </Field>
        <Field label="标题格式" hint={<>可用变量：{'{品名} {规格} {SKU} {品牌} {供应商}'}</>}>
          <input value={f.title_format} placeholder="{品名} {规格}" onChange={(e) => set({ title_format: e.target.value })} />
        </Field>
        <Field label="描述 / 卖点">
          <select value={f.description} onChange={(e) => set({ description: e.target.value })}>{DESCRIPTIONS.map((d) => <option key={d}>{d}</option>)}</select>
        </Field>
        <Field label="主图张数">
          <select value={f.main_image} onChange={(e) => set({ main_image: Number(e.target.value) })}>{MAIN_IMAGES.map((n) => <option key={n} value={n}>{`${n} 张`}</option>)}</select>
        </Field>
      </FieldRow>
      {f.description === '固定文案' && <Field label="固定文案"><input value={f.desc_text} placeholder="如 限时特惠，拍下立减" onChange={(e) => set({ desc_text: e.target.value })} /></Field>}
      <Field label="规格模板"><input value={f.spec_tpl} placeholder="如 重量 / 产地 / 组合装" onChange={(e) => set({ spec_tpl: e.target.value })} /></Field>
      <div className="erp-field">
        <span className="erp-field-label">详情图（可增删，新建 / 编辑商品时套用）</span>
        <div>
          {f.detail_images.map((d, i) => (
            <StatusChip key={i} tone="info">{d} <button type="button" className="erp-link" aria-label={`移除 ${d}`} onClick={() => set({ detail_images: f.detail_images.filter((_x, j) => j !== i) })}>×</button></StatusChip>
          ))}
        </div>
        <div style={{ display: 'flex', gap: 8 }}>
          <input className="erp-inp" style={{ flex: 1 }} value={img} placeholder="详情图名称，如 细节图 / 场景图" onChange={(e) => setImg(e.target.value)} />
          <button type="button" className="erp-btn" onClick={() => { if (img.trim()) { set({ detail_images: [...f.detail_images, img.trim()] }); setImg(''); } }}>+ 添加图片</button>
        </div>
      </div>
    </ErpDialog>
  );
}
