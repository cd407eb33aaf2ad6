// The inventory configuration above the dictionary tabs: the stock settings
// (warning line, price mode) and the warehouse archive.
import { useEffect, useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { Card, ErpDialog, ErpTable, Field, FieldRow, Note, SearchField, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { loadSettings, updateSettings } from '../../../list/erp/settings';
import { failWith, useBusy, useLoad } from '../../../list/erp/useLoad';

type Rec = Record<string, unknown>;
const WH_TYPES = ['总仓', '分仓', '门店仓', '前置仓'];

function StockSettings() {
  const [loaded, setLoaded] = useState(false);
  const [line, setLine] = useState('0');
  const [mode, setMode] = useState(0);
  const { busy, run } = useBusy();
  useEffect(() => {
    loadSettings().then((s) => { setLine(String(s.stock_warn_line)); setMode(s.price_mode === 1 ? 1 : 0); setLoaded(true); }, (e) => failWith(e, '配置加载失败'));
  }, []);
  // The write re-reads the settings: archives edited elsewhere meanwhile stay.
  const save = () => run(async () => {
    try {
      await updateSettings((s) => ({ ...s, stock_warn_line: Math.max(0, Number(line) || 0), price_mode: mode }));
      notice.ok('库存设置已保存');
    } catch (e) {
      failWith(e, '保存失败', true);
    }
  });
  return (
    <Card title="库存设置" sub="库存预警线与铺货定价口径，按用户维度生效">
      <FieldRow>
        <Field label="库存预警线" hint="库存低于此值进入预警中心；对所有店生效。"><input type="number" min={0} value={line} onChange={(e) => setLine(e.target.value)} /></Field>
        <Field label="价格模式" hint="铺货定价基准；当前渠道价在铺货弹窗按加价率计算。">
          <select value={mode} onChange={(e) => setMode(Number(e.target.value))}><option value={0}>ERP 主数据基准价</option><option value={1}>按门店加价率</option></select>
        </Field>
      </FieldRow>
      <button type="button" className="erp-btn erp-primary" disabled={!loaded || busy} onClick={() => void save()}>{busy ? '保存中…' : '保存库存设置'}</button>
    </Card>
  );
}

const blankWh = (): Rec => ({ name: '', type: '', addr: '', manager: '', wh_code: '', on: 1 });

function Warehouses() {
  const [keyword, setKeyword] = useState('');
  const { data, reload } = useLoad('warehouse/list', { keyword }, '仓库列表加载失败');
  const [editing, setEditing] = useState<Rec | null>(null);
  const { busy, run } = useBusy();
  const rows = listOf(data);
  const save = () => run(async () => {
    if (!editing) return;
    if (!str(editing.name).trim()) return notice.warn('请填写仓库名称');
    try {
      await ErpApi.post('warehouse/save', { ...editing, name: str(editing.name).trim() });
      notice.ok('已保存');
      setEditing(null);
      await reload();
    } catch (e) {
      failWith(e, '保存失败');
    }
  });
  const remove = async (w: Rec) => {
    try {
      await ErpApi.post('warehouse/delete', { id: w.id });
      notice.ok('已删除');
      await reload();
    } catch (e) {
      failWith(e, '删除失败');
    }
  };
  const set = (k: string, v: unknown) => setEditing((x) => ({ ...x, [k]: v }));
  return (
    <Card title="仓库档案" sub={`我的仓库 / 经营单元 · 共 ${rows.length} 个，启用 ${rows.filter((w) => num(w.on) === 1).length} 个（采购收货仓、库存单据共用）`}
      actions={<button type="button" className="erp-link" onClick={() => setEditing(blankWh())}>＋ 新增仓库</button>}>
      <Note>仓库是库存的经营单元，可与库位对应；主仓为系统默认、不可删除。采购单「收货仓」下拉读取这里维护的仓库。</Note>
      <div className="erp-toolbar"><SearchField value={keyword} placeholder="搜索仓库 / 负责人 / 编码" onChange={setKeyword} /></div>
      <ErpTable rows={rows} rowKey={(w) => str(w.id)} empty="暂无仓库档案，点右上角「＋ 新增仓库」" columns={[
        { title: '仓库', render: (w) => <span><b>{str(w.name)}</b>{num(w.is_main) === 1 && <> <StatusChip tone="info">主仓</StatusChip></>}</span> },
        { title: '类型', render: (w) => str(w.type) || '—' },
        { title: '编码', render: (w) => str(w.wh_code) || '—' },
        { title: '地址', render: (w) => str(w.addr) || '—' },
        { title: '负责人', render: (w) => str(w.manager) || '—' },
        { title: '状态', render: (w) => (num(w.on) === 1 ? '启用' : '停用') },
        { title: '操作', render: (w) => (
          <span>
            <button type="button" className="erp-link" onClick={() => setEditing({ ...w })}>编辑</button>
            {num(w.is_main) === 1
              ? <span className="erp-card-sub" title="系统默认主仓，不可删除">不可删除</span>
              : <button type="button" className="erp-link" onClick={() => void remove(w)}>删除</button>}
          </span>
        ) },
      ]} />
      {editing && (
        <ErpDialog open title={editing.id ? '编辑仓库' : '新增仓库'} onClose={() => setEditing(null)} okText="保存" onOk={() => void save()} busy={busy}>
          <FieldRow>
            <Field label="仓库名称"><input value={str(editing.name)} onChange={(e) => set('name', e.target.value)} /></Field>
            <Field label="类型"><select value={str(editing.type)} onChange={(e) => set('type', e.target.value)}><option value="">请选择</option>{WH_TYPES.map((t) => <option key={t}>{t}</option>)}</select></Field>
            <Field label="地址"><input value={str(editing.addr)} onChange={(e) => set('addr', e.target.value)} /></Field>
            <Field label="负责人"><input value={str(editing.manager)} onChange={(e) => set('manager', e.target.value)} /></Field>
            <Field label="仓库编码"><input value={str(editing.wh_code)} placeholder="如 WH1" onChange={(e) => set('wh_code', e.target.value)} /></Field>
            <Field label="状态"><select value={num(editing.on)} onChange={(e) => set('on', Number(e.target.value))}><option value={1}>启用</option><option value={0}>停用</option></select></Field>
          </FieldRow>
        </ErpDialog>
      )}
    </Card>
  );
}

export function InventorySettings() {
  return <><StockSettings /><Warehouses /></>;
}
