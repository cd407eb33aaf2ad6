// "组合装商品" (goods module `combo`): bundles with their bill of materials,
// the editor, the export, and the assembly / split job.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { downloadCsv, fmtMoney } from '../../../list/erp/format';
import { DocLines } from '../../../list/erp/DocLines';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Hint, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { COMBO_HEADER, comboBody, comboCells, comboForm, itemsText, priceText, type ComboForm, type ComboLine } from './catalogue';
import { failNotice, useCatalogue } from './useCatalogue';

type Rec = Record<string, unknown>;

const NOTE = '组合装本身不单独管库存；销售出库时按 BOM 自动扣减各子商品库存，支持「组装 / 拆分」作业与组合级售价策略。';

export function Combos() {
  const { rows, edited, reply, kpi, setFilter, reload } = useCatalogue('catalog/combo/list', { keyword: '', status: '' }, '组合装列表加载失败');
  const [parts, setParts] = useState<Rec[]>([]);
  const [editing, setEditing] = useState<Rec | 'new' | null>(null);
  const [assembly, setAssembly] = useState(false);
  useEffect(() => {
    ErpApi.get('catalog/combo/products').then((r) => setParts(listOf(r)), () => undefined);
  }, []);
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={str(edited.keyword)} placeholder="搜索组合装 / 子商品 / 编码" onChange={(v) => setFilter('keyword', v)} />
        <select className="erp-inp" aria-label="状态" value={str(edited.status)} onChange={(e) => setFilter('status', e.target.value)}>
          <option value="">全部状态</option><option value="1">在售</option><option value="0">草稿</option>
        </select>
        <button type="button" className="erp-btn" onClick={() => downloadCsv('组合装商品.csv', COMBO_HEADER, rows.map(comboCells))}>导出</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => setEditing('new')}>+ 新增组合装</button>
      </div>
      <StatGrid columns={3} stats={[
        { label: '组合装数', value: num(kpi.total), note: str(kpi.total_sub) || '在售 0 · 草稿 0' },
        { label: '含子商品', value: num(kpi.subs), unit: 'SKU', note: str(kpi.subs_sub) || '礼盒 / 家庭装为主' },
        { label: '本月组合销售额', value: fmtMoney(kpi.month_sales), note: str(kpi.month_sub) || '占零售 0%' },
      ]} />
      <Card title="组合装商品" sub="礼盒 / 家庭装等多子商品组合，出库按 BOM 扣减子项库存" actions={<button type="button" className="erp-link" onClick={() => setAssembly(true)}>组装 / 拆分作业</button>}>
        <ErpTable rows={rows} rowKey={(c) => num(c.id)} empty="还没有组合装，点右上角「+ 新增组合装」创建" columns={[
          { title: '组合编码', render: (c) => str(c.code) },
          { title: '组合名称', render: (c) => str(c.name) },
          { title: '包含子商品', render: (c) => itemsText(c, ' · ') },
          { title: '售价策略', render: (c) => priceText(c, true) },
          { title: '状态', render: (c) => (num(c.status) === 1 ? <StatusChip tone="ok">在售</StatusChip> : <StatusChip>草稿</StatusChip>) },
          { title: '操作', render: (c) => <button type="button" className="erp-link" onClick={() => setEditing(c)}>编辑</button> },
        ]} />
        <Note>{str(reply.note) || NOTE}</Note>
      </Card>
      {editing && <ComboEditor combo={editing === 'new' ? null : editing} parts={parts} onClose={() => setEditing(null)} onSaved={() => { setEditing(null); void reload(); }} />}
      {assembly && <AssemblyDialog combos={rows} onClose={() => setAssembly(false)} onDone={() => { setAssembly(false); void reload(); }} />}
    </div>
  );
}

function ComboEditor({ combo, parts, onClose, onSaved }: { combo: Rec | null; parts: Rec[]; onClose(): void; onSaved(): void }) {
  const [f, setF] = useState<ComboForm>(() => comboForm(combo));
  const set = (patch: Partial<ComboForm>) => setF((x) => ({ ...x, ...patch }));
  const save = async () => {
    const made = comboBody(f);
    if ('warn' in made) return notice.warn(made.warn);
    try {
      await ErpApi.post('catalog/combo/save', made.body);
      notice.ok('已保存');
      onSaved();
    } catch (e) {
      failNotice(e, '保存失败');
    }
  };
  return (
    <ErpDialog open width={720} title={combo ? `编辑组合装 · ${str(combo.name)}` : '新增组合装'} onClose={onClose} okText="保存" onOk={() => void save()}>
      <FieldRow>
        <Field label="组合编码"><input value={f.code} placeholder="CB-001" onChange={(e) => set({ code: e.target.value })} /></Field>
        <Field label="组合名称"><input value={f.name} placeholder="如 山茶油礼盒（500ml×2 + 坚果200g）" onChange={(e) => set({ name: e.target.value })} /></Field>
        <Field label="售价策略">
          <select value={f.price_mode} onChange={(e) => set({ price_mode: e.target.value as ComboForm['price_mode'] })}>
            <option value="fixed">固定价</option><option value="cost_ratio">子项成本倍率</option>
          </select>
        </Field>
        <Field label={f.price_mode === 'fixed' ? '固定售价' : '成本倍率'}><input type="number" step={0.01} value={f.price_value} onChange={(e) => set({ price_value: Number(e.target.value) })} /></Field>
        <Field label="状态">
          <select value={f.status} onChange={(e) => set({ status: Number(e.target.value) })}><option value={0}>草稿</option><option value={1}>在售</option></select>
        </Field>
      </FieldRow>
      <DocLines<ComboLine>
        title="BOM 子商品" addText="+ 添加子商品" lines={f.items} onChange={(items) => set({ items })} blank={() => ({ product_id: 0, qty: 1 })} removeText="删"
        columns={[
          {
            key: 'product_id', title: '子商品', render: (l, change) => (
              <select aria-label="子商品" value={l.product_id} onChange={(e) => change({ product_id: Number(e.target.value) })}>
                <option value={0}>请选择商品</option>
                {parts.map((p) => <option key={num(p.id)} value={num(p.id)}>{str(p.name)}</option>)}
              </select>
            ),
          },
          { key: 'qty', title: '数量', type: 'number', placeholder: '数量' },
        ]}
      />
    </ErpDialog>
  );
}

function AssemblyDialog({ combos, onClose, onDone }: { combos: Rec[]; onClose(): void; onDone(): void }) {
  const [id, setId] = useState(num(combos[0]?.id));
  const [type, setType] = useState<'assemble' | 'split'>('assemble');
  const [qty, setQty] = useState(1);
  const run = async () => {
    if (!id) return notice.warn('请选择组合装');
    if (!(qty > 0)) return notice.warn('请填写作业数量');
    try {
      await ErpApi.post('catalog/combo/assembly', { combo_id: id, qty, type });
      notice.ok('作业完成');
      onDone();
    } catch (e) {
      failNotice(e, '作业失败');
    }
  };
  return (
    <ErpDialog open title="组装 / 拆分作业" onClose={onClose} okText="执行作业" onOk={() => void run()}>
      <Field label="组合装">
        <select value={id} onChange={(e) => setId(Number(e.target.value))}>
          <option value={0}>请选择组合装</option>
          {combos.map((c) => <option key={num(c.id)} value={num(c.id)}>{str(c.name)}</option>)}
        </select>
      </Field>
      <Field label="作业类型">
        <select value={type} onChange={(e) => setType(e.target.value as 'assemble' | 'split')}>
          <option value="assemble">组装（子商品出库）</option><option value="split">拆分（子商品入库）</option>
        </select>
      </Field>
      <Field label="作业数量"><input type="number" value={qty} onChange={(e) => setQty(Number(e.target.value))} /></Field>
      <Hint>组装按 BOM 从子商品 SKU 库存出库；拆分按 BOM 回补入库。组合装本身不记库存，作业明细写入出入库流水。</Hint>
    </ErpDialog>
  );
}
