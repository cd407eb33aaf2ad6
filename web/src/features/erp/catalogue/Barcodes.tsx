// "条码管理" (goods module `barcode`): several codes per goods, new code rules,
// the export, label printing with the printed mark, and the template preview.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { downloadCsv } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Field, Hint, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { BARCODE_HEADER, BARCODE_TYPES, barcodeBody, barcodeCells, blankBarcode, specOf, typeName, type BarcodeForm } from './catalogue';
import { printLabel } from './label';
import { failNotice, useCatalogue } from './useCatalogue';

type Rec = Record<string, unknown>;

const NOTE = '支持一物多码与条码模板（标签 / 吊牌 / 箱标）；入库 / 出库 / 盘点时 PDA 扫码按条码定位 SKU，避免错发。';
const tone = (t: unknown) => (t === 'main' ? 'ok' : t === 'tag' ? 'info' : 'warn');

export function Barcodes() {
  const { rows, edited, reply, kpi, setFilter, reload } = useCatalogue('catalog/barcode/list', { keyword: '', type: '' }, '条码列表加载失败');
  const [goods, setGoods] = useState<Rec[]>([]);
  const [adding, setAdding] = useState(false);
  const [preview, setPreview] = useState(false);
  useEffect(() => {
    ErpApi.get('catalog/barcode/products').then((r) => setGoods(listOf(r)), () => undefined);
  }, []);
  const print = async (b: Rec) => {
    // A refused window printed nothing, so the code is not marked.
    if (!printLabel(b)) return notice.warn('打印窗口未能打开');
    if (num(b.status) === 1) return notice.ok('该条码已标记打印，已重新输出标签');
    try {
      await ErpApi.post('catalog/barcode/print', { id: num(b.id) });
      notice.ok('已标记打印');
      await reload();
    } catch (e) {
      failNotice(e, '操作失败');
    }
  };
  const first = rows[0];
  return (
    <div>
      <div className="erp-toolbar">
        <SearchField value={str(edited.keyword)} placeholder="搜索商品 / SKU / 条码" onChange={(v) => setFilter('keyword', v)} />
        <select className="erp-inp" aria-label="条码类型" value={str(edited.type)} onChange={(e) => setFilter('type', e.target.value)}>
          <option value="">条码类型</option>
          {BARCODE_TYPES.map(([k, label]) => <option key={k} value={k}>{label}</option>)}
        </select>
        <button type="button" className="erp-btn" onClick={() => downloadCsv('条码管理.csv', BARCODE_HEADER, rows.map(barcodeCells))}>导出</button>
        <button type="button" className="erp-btn erp-primary" onClick={() => setAdding(true)}>+ 条码规则</button>
      </div>
      <StatGrid columns={3} stats={[
        { label: '已生成条码', value: num(kpi.total), note: '主码 / 箱码 / 吊牌码' },
        { label: '多码商品', value: num(kpi.multi), note: '—' },
        { label: '今日打印', value: num(kpi.today), unit: '次' },
      ]} />
      <Card title="条码管理" sub="一物多码（主码 / 箱码 / 吊牌码），自定义打印模板，扫码定位 SKU" actions={<button type="button" className="erp-link" onClick={() => setPreview(true)}>打印模板</button>}>
        <ErpTable rows={rows} rowKey={(b) => num(b.id)} empty="还没有条码，点右上角「+ 条码规则」生成" columns={[
          { title: '商品 / SKU', render: (b) => `${str(b.product_name)}${str(b.sku) ? ` / ${str(b.sku)}` : ''}` },
          { title: '条码值', render: (b) => <code>{str(b.barcode)}</code> },
          { title: '类型', render: (b) => <StatusChip tone={tone(b.type)}>{typeName(b.type)}</StatusChip> },
          { title: '规格', render: (b) => specOf(b) || '—' },
          { title: '状态', render: (b) => (num(b.status) === 1 ? '已打印' : '待打印') },
          { title: '操作', render: (b) => <button type="button" className="erp-link" onClick={() => void print(b)}>打印</button> },
        ]} />
        <Note>{str(reply.note) || NOTE}</Note>
      </Card>
      {adding && <BarcodeDialog goods={goods} onClose={() => setAdding(false)} onSaved={() => { setAdding(false); void reload(); }} />}
      {preview && (
        <ErpDialog open title="打印模板 · 条码" onClose={() => setPreview(false)} footer={[
          <button key="c" type="button" className="erp-btn" onClick={() => setPreview(false)}>关闭</button>,
          <button key="p" type="button" className="erp-btn erp-primary" onClick={() => { setPreview(false); notice.ok('已发送打印任务'); }}>打印</button>,
        ]}>
          <p>选择标签样式后预览并打印。</p>
          <div style={{ border: '1px dashed #999', padding: 16, textAlign: 'center' }}>
            <div style={{ fontFamily: "'Courier New'", fontSize: 20 }}>{`▌▌▌ ${first ? str(first.barcode) : '690123450001'}`}</div>
            <div>{first ? `${str(first.product_name)} · ${specOf(first)}` : '山茶油500ml · 瓶'}</div>
          </div>
        </ErpDialog>
      )}
    </div>
  );
}

function BarcodeDialog({ goods, onClose, onSaved }: { goods: Rec[]; onClose(): void; onSaved(): void }) {
  const [f, setF] = useState<BarcodeForm>(blankBarcode);
  const set = (patch: Partial<BarcodeForm>) => setF((x) => ({ ...x, ...patch }));
  const save = async () => {
    const made = barcodeBody(f, goods);
    if ('warn' in made) return notice.warn(made.warn);
    try {
      await ErpApi.post('catalog/barcode/save', made.body);
      notice.ok('已保存');
      onSaved();
    } catch (e) {
      failNotice(e, '保存失败');
    }
  };
  return (
    <ErpDialog open title="新增条码规则" onClose={onClose} okText="保存" onOk={() => void save()}>
      <Field label="商品">
        <select value={f.product_id} onChange={(e) => set({ product_id: Number(e.target.value) })}>
          <option value={0}>请选择商品</option>
          {goods.map((g) => <option key={num(g.id)} value={num(g.id)}>{str(g.name)}</option>)}
        </select>
      </Field>
      <Field label="条码值"><input value={f.barcode} placeholder="如 690123450001" onChange={(e) => set({ barcode: e.target.value })} /></Field>
      <Field label="类型">
        <select value={f.type} onChange={(e) => set({ type: e.target.value })}>{BARCODE_TYPES.map(([k, label]) => <option key={k} value={k}>{label}</option>)}</select>
      </Field>
      <Field label="规格"><input value={f.spec} placeholder="如 12瓶/箱" onChange={(e) => set({ spec: e.target.value })} /></Field>
      <Hint>入库 / 出库 / 盘点时 PDA 扫码按条码定位 SKU；打印后条码标记为「已打印」。</Hint>
    </ErpDialog>
  );
}
