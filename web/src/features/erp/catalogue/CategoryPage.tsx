// "商品分类" (shown by the goods configuration): categories with their goods
// figures, add / rename / delete, the channel category mapping, batch
// maintenance, and the jump to the goods list of one category.
import { useState } from 'react';
import { ErpApi, num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, Hint, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { CategoryManager } from '../goods/CategoryManager';
import { deleteQuestion, mappingEntries, mappingText } from './catalogue';
import { failNotice, useCatalogue } from './useCatalogue';
import { ask } from '../../../list/erp/ask';

type Rec = Record<string, unknown>;

const NOTE = '分类是内部管理维度；各渠道真正上架用的类目（如「粮油调味」）在「渠道类目映射」里按分类配置，铺货时自动套用。';
const messageIn = (r: unknown, fallback: string) => str(unwrap(r).message) || fallback;

export function CategoryPage({ onJump }: { onJump(name: string): void }) {
  const { rows, edited, reply, kpi, setFilter, reload } = useCatalogue('catalog/category/list', { keyword: '' }, '分类列表加载失败');
  const channels = Array.isArray(reply.channels) ? reply.channels.map(str) : [];
  const [naming, setNaming] = useState<Rec | 'new' | null>(null);
  const [mapping, setMapping] = useState(false);
  const [batch, setBatch] = useState(false);
  const remove = async (c: Rec) => {
    if (!(await ask('删除分类', deleteQuestion(c), { ok: '删除', danger: true }))) return;
    try {
      notice.ok(messageIn(await ErpApi.post('catalog/category/delete', { id: num(c.id) }), '已删除'));
      await reload();
    } catch (e) {
      failNotice(e, '删除失败', true);
    }
  };
  const real = rows.filter((r) => num(r.id) > 0);
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={str(edited.keyword)} placeholder="搜索分类" onChange={(v) => setFilter('keyword', v)} />
        <button type="button" className="erp-btn" onClick={() => setMapping(true)}>渠道类目映射</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => setNaming('new')}>+ 新增分类</button>
      </div>
      <StatGrid stats={[
        { label: '分类数', value: num(kpi.cats), note: '支持增删改' },
        { label: '已分类商品', value: num(kpi.classified), note: `共 ${num(kpi.goods_total)} 个商品` },
        { label: '未分类商品', value: num(kpi.stray), note: '建议尽快归类' },
        { label: '缺类目映射', value: num(kpi.unmapped), note: '铺货前需补全' },
      ]} />
      <Card title="商品分类" sub="分类用于商品筛选、渠道类目映射与铺货模板；删除分类只把商品归入「未分类」，不会删商品" actions={<button type="button" className="erp-link" onClick={() => setBatch(true)}>批量维护</button>}>
        <ErpTable rows={rows} rowKey={(c) => num(c.id)} empty="还没有分类，点右上角「+ 新增分类」创建" columns={[
          { title: '分类', render: (c) => <b>{str(c.name)}{num(c.id) === 0 && <> <StatusChip>未归类</StatusChip></>}</b> },
          { title: '商品数', render: (c) => num(c.goods) },
          { title: 'SKU 数', render: (c) => num(c.sku) },
          { title: '库存', render: (c) => num(c.stock).toLocaleString('zh-CN') },
          { title: '库存货值', render: (c) => fmtMoney(c.value) },
          { title: '渠道类目映射', render: (c) => mappingText(c, channels.length) },
          {
            title: '操作', render: (c) => (
              <span>
                <button type="button" className="erp-link" onClick={() => { notice.ok(`已按分类筛选：${str(c.name)}`); onJump(str(c.name)); }}>查看商品</button>
                {num(c.id) > 0 && <button type="button" className="erp-link" onClick={() => setNaming(c)}>重命名</button>}
                {num(c.id) > 0 && <button type="button" className="erp-link" onClick={() => void remove(c)}>删除</button>}
              </span>
            ),
          },
        ]} />
        <footer className="erp-foot"><span>{`共 ${real.length} 个分类 · ${num(reply.mapped_total)} 个已配置渠道类目映射`}</span></footer>
        <Note>{str(reply.note) || NOTE}</Note>
      </Card>
      {naming && <NameDialog category={naming === 'new' ? null : naming} onClose={() => setNaming(null)} onSaved={() => { setNaming(null); void reload(); }} />}
      {mapping && <MappingDialog rows={real} channels={channels} onClose={() => setMapping(false)} onSaved={() => { setMapping(false); void reload(); }} />}
      {batch && <CategoryManager savedText="分类已保存" onClose={() => setBatch(false)} onSaved={() => { setBatch(false); void reload(); }} />}
    </div>
  );
}

function NameDialog({ category, onClose, onSaved }: { category: Rec | null; onClose(): void; onSaved(): void }) {
  const [name, setName] = useState(str(category?.name));
  const save = async () => {
    if (!name.trim()) return notice.warn('请填写分类名称');
    const body: Rec = { name: name.trim(), pid: 0, sort: 0 };
    if (category) body.id = num(category.id);
    try {
      notice.ok(messageIn(await ErpApi.post('catalog/category/save', body), '已保存'));
      onSaved();
    } catch (e) {
      failNotice(e, '保存失败');
    }
  };
  return (
    <ErpDialog open title={category ? `重命名分类 · ${str(category.name)}` : '新增分类'} onClose={onClose} okText="保存" onOk={() => void save()}>
      <Field label="分类名称"><input value={name} placeholder="如 调味品 / 礼盒" onChange={(e) => setName(e.target.value)} /></Field>
      <Hint>{category ? '改名后该分类下的商品与渠道类目映射会一并迁移；已保存的铺货模板里的分类不会自动改。' : '分类是内部维度，新建后可在「渠道类目映射」里把它对应到各渠道类目。'}</Hint>
    </ErpDialog>
  );
}

function MappingDialog({ rows, channels, onClose, onSaved }: { rows: Rec[]; channels: string[]; onClose(): void; onSaved(): void }) {
  const [inputs, setInputs] = useState<Record<number, Record<string, string>>>(() => Object.fromEntries(rows.map((r) => {
    const map = unwrap(r.map);
    return [num(r.id), Object.fromEntries(channels.map((p) => [p, str(map[p])]))];
  })));
  const save = async () => {
    try {
      await ErpApi.post('catalog/category/map', { maps: mappingEntries(inputs) });
      notice.ok('渠道类目映射已保存');
      onSaved();
    } catch (e) {
      failNotice(e, '保存失败');
    }
  };
  return (
    <ErpDialog open width={640} title="分类 → 渠道类目映射" onClose={onClose} okText="保存" onOk={() => void save()}>
      <Hint>铺货时模板选「自动匹配」会按此表把商品分类映射到各渠道类目，避免逐渠道手填；留空则标记为「未映射」。</Hint>
      {channels.length === 0 ? <p>还没有渠道，先在「一键铺货」里铺出第一个渠道再回来配置映射。</p> : rows.map((r) => (
        <div key={num(r.id)} style={{ display: 'flex', gap: 8, alignItems: 'center', margin: '6px 0' }}>
          <span style={{ width: 100 }}>{str(r.name)}</span>
          {channels.map((p) => (
            <input key={p} className="erp-inp" aria-label={`${str(r.name)} ${p}`} placeholder={p} value={inputs[num(r.id)]?.[p] ?? ''}
              onChange={(e) => setInputs((x) => ({ ...x, [num(r.id)]: { ...x[num(r.id)], [p]: e.target.value } }))} />
          ))}
        </div>
      ))}
    </ErpDialog>
  );
}
