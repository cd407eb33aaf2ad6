// Stock counts (module `check`): the list with figures, the count view, the
// delete confirmation (which rolls nothing back) and the new count.
import { listOf, num, str } from '../../../list/erp/api';
import { fmtCount } from '../../../list/erp/format';
import { defineErpList, type Rec } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { ErpTable, KV, StatusChip } from '../../../list/erp/kit';
import { CountDialog } from './CountDialog';

const signed = (n: number) => (n > 0 ? `+${n}` : String(n));
const diffColor = (n: number) => (n > 0 ? '#12934a' : n < 0 ? '#e5484d' : undefined);

function CountView({ c }: { c: Rec }) {
  const items = listOf(c, 'items');
  const diffs = items.map((i) => num(i.diff));
  return (
    <>
      <div className="erp-section-title">单据信息</div>
      <KV items={[['盘点单号', str(c.no)], ['仓库', str(c.wh)], ['盘点人 / 日期', `${str(c.by)} · ${str(c.day)}`], ['状态 / SKU 数', `${str(c.status)} · ${num(c.sku_n)} 个 SKU`]]} />
      <div className="erp-section-title">盘点明细</div>
      {items.length === 0 ? <div className="erp-note">该盘点单提交时未填写任何实盘数量（全部留空），没有盘点明细。可在「新建盘点单」里填写实盘数量后提交。</div> : (
        <>
          <ErpTable minWidth={600} rows={items} rowKey={(i, k) => `${str(i.unique_key)}-${k}`} columns={[
            { title: '商品', render: (i) => str(i.name) },
            { title: '规格', render: (i) => str(i.spec) || '—' },
            { title: '编码', render: (i) => str(i.code) || str(i.unique_key) },
            { title: '系统', render: (i) => fmtCount(i.sys) },
            { title: '实盘', render: (i) => fmtCount(i.real) },
            { title: '差异', render: (i) => <span style={{ color: diffColor(num(i.diff)) }}>{num(i.diff) === 0 ? '0' : signed(num(i.diff))}</span> },
          ]} />
          <div className="erp-card-sub">{`盘盈 ${diffs.filter((d) => d > 0).length} 项 · 盘亏 ${diffs.filter((d) => d < 0).length} 项 · 差异合计 ${signed(diffs.reduce((t, d) => t + d, 0))}`}</div>
        </>
      )}
    </>
  );
}

export const checkPage = defineErpList({
  key: 'check',
  list: 'stock/check',
  filters: [
    { key: 'keyword', search: '搜索盘点单号 / 仓库 / 盘点人', live: true },
    { key: 'status', label: '状态', options: [{ value: '', label: '全部状态' }, { value: '待盘点', label: '待盘点' }, { value: '已盘点', label: '已盘点' }] },
  ],
  loadFailure: '盘点单列表加载失败',
  fixedFailure: true,
  csv: {
    file: '库存盘点单.csv',
    header: ['盘点单号', '仓库', 'SKU 数', '状态', '日期', '盘点人', '差异合计'],
    cells: (c) => [str(c.no), str(c.wh), num(c.sku_n), str(c.status), str(c.day), str(c.by), num(c.diff_sum)],
  },
  stats: (kpi) => [
    { label: '盘点单', value: fmtCount(kpi.total), unit: '张', note: '按仓库生成清单' },
    { label: '待盘点', value: fmtCount(kpi.wait), unit: '张', note: '尚未完成' },
    { label: '已盘点', value: fmtCount(kpi.done), unit: '张', note: '差异已回写库存' },
    { label: '累计差异', value: fmtCount(kpi.diff_sum), unit: '件', note: '实盘与系统差额合计' },
  ],
  title: '库存盘点单',
  sub: '按仓库生成盘点清单，实盘与系统差异自动生成盘盈 / 盘亏流水并回写库存',
  links: [{ text: '+ 新建盘点单', run: (ctx) => ctx.open('count', {}) }],
  columns: [
    { title: '盘点单号', render: (c) => str(c.no) },
    { title: '仓库', render: (c) => str(c.wh) },
    { title: 'SKU 数', render: (c) => fmtCount(c.sku_n) },
    { title: '状态', render: (c) => <StatusChip tone={str(c.status) === '已盘点' ? 'ok' : 'warn'}>{str(c.status)}</StatusChip> },
    { title: '日期', render: (c) => str(c.day) },
    { title: '盘点人', render: (c) => str(c.by) },
    { title: '', render: (c, ctx) => <button type="button" className="erp-link" onClick={() => ctx.open('view', c)}>查看</button> },
    { title: '', render: (c, ctx) => <button type="button" className="erp-link" onClick={() => ctx.open('delete', c)}>删除</button> },
  ],
  empty: '还没有盘点单，点「新建盘点单」按仓库生成清单',
  foot: (reply) => str(reply.foot) || '共 0 张盘点单 · 待盘点 0 张',
  dialogs: {
    view: (c) => ({ title: `盘点单 · ${str(c.no)}`, width: 720, body: <CountView c={c} />, buttons: [] }),
    delete: (c, ctx) => ({
      title: `删除盘点单 · ${str(c.no)}`,
      body: <p>仅删除该盘点单记录，<b>不会回滚</b>已调整的库存与出入库流水（差异已落账）。如确要撤销，请到「出入库流水」核对对应的盘盈 / 盘亏记录。</p>,
      ok: { text: '确认删除', run: () => ctx.post('stock/check_delete', { id: c.id }, '盘点单已删除', '删除失败', true) },
    }),
  },
  panels: {
    count: (_, ctx) => <CountDialog onClose={ctx.close} onSaved={() => { ctx.close(); ctx.reload(); }} />,
  },
});

export const CheckPage = () => <ErpListPage def={checkPage} />;
