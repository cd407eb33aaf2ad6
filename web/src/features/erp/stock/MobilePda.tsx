// Mobile and PDA (configuration tab "移动端/PDA"): the ends with their
// functions, the bound devices and each end's configuration.
import { useState } from 'react';
import { listOf, num, str } from '../../../list/erp/api';
import { downloadCsv } from '../../../list/erp/format';
import { Card, ErpDialog, ErpTable, Hint, KV, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { useLoad } from '../../../list/erp/useLoad';

type Rec = Record<string, unknown>;
const TYPES = ['PDA 扫码', '仓管 APP', '老板 APP'];
const DEVICE_STATE: Record<number, string> = { 0: '未绑定', 1: '已绑定', 2: '停用' };

export function MobilePda() {
  const { data } = useLoad('mobile/overview', undefined, '移动端数据加载失败');
  const [search, setSearch] = useState('');
  const [type, setType] = useState('');
  const [open, setOpen] = useState<{ end: Rec; kind: 'device' | 'config' } | null>(null);
  const kpi = (data.kpi ?? {}) as Rec;
  const t = search.trim();
  const ends = listOf(data, 'ends').filter((e) => (!t || str(e.end).includes(t) || str(e.func).includes(t)) && (!type || str(e.end) === type));
  const exportAll = () => downloadCsv('移动端PDA.csv', ['端', '功能', '状态'], ends.map((e) => [str(e.end), str(e.func), str(e.status_text)]));
  const op = (e: Rec) => {
    const o = str(e.op);
    if (o === 'device' || o === 'config') return <button type="button" className="erp-link" onClick={() => setOpen({ end: e, kind: o })}>{o === 'device' ? '设备' : '配置'}</button>;
    return <button type="button" className="erp-link" onClick={() => notice.ok('老板 APP 内测中：可在移动端申请开通')}>申请</button>;
  };
  return (
    <Card title="移动端 / PDA" sub="仓内作业走 PDA 原生扫码；管理者移动端看经营与审批">
      <div className="erp-toolbar">
        <SearchField value={search} placeholder="搜索端 / 功能" onChange={setSearch} />
        <select className="erp-inp" aria-label="端类型" value={type} onChange={(e) => setType(e.target.value)}><option value="">端类型</option>{TYPES.map((x) => <option key={x}>{x}</option>)}</select>
        <button type="button" className="erp-btn" onClick={exportAll}>导出</button>
      </div>
      <StatGrid stats={[
        { label: '已装 PDA', value: num(kpi.devices), unit: '台' },
        { label: '在岗仓管', value: num(kpi.on_duty) },
        { label: '今日移动操作', value: num(kpi.today_ops), note: '扫码' },
        { label: 'APP 版本', value: str(kpi.version) || '—' },
      ]} />
      <ErpTable rows={ends} rowKey={(e, i) => `${str(e.end)}-${i}`} empty="暂无端功能配置" columns={[
        { title: '端', render: (e) => <b>{str(e.end)}</b> },
        { title: '功能', render: (e) => str(e.func) },
        { title: '状态', render: (e) => <StatusChip tone={num(e.status) === 1 ? 'ok' : 'warn'}>{str(e.status_text)}</StatusChip> },
        { title: '操作', render: op },
      ]} />
      <Note>移动端作业与 PC 端共享同一套 ERP 数据；消息统一推送至「统一消息通知中心」。</Note>
      {open && (
        <ErpDialog open title={`${str(open.end.end)} · ${open.kind === 'device' ? '设备' : '配置'}`} onClose={() => setOpen(null)}
          footer={<button type="button" className="erp-btn" onClick={() => setOpen(null)}>关闭</button>}>
          {open.kind === 'device' ? (
            <ErpTable minWidth={480} rows={listOf(data, 'devices')} rowKey={(d) => str(d.id)} empty="暂无已绑定设备" columns={[
              { title: '设备号', render: (d) => str(d.device_no) },
              { title: '名称', render: (d) => str(d.name) },
              { title: '绑定 UID', render: (d) => str(d.bind_uid) || '—' },
              { title: '状态', render: (d) => DEVICE_STATE[num(d.status)] ?? '—' },
            ]} />
          ) : <KV items={[['端', str(open.end.end)], ['功能', str(open.end.func)], ['状态', str(open.end.status_text)]]} />}
          <Hint>仓内作业（上架/拣货/盘点/移库）走 PDA 扫码；设备绑定与配置保存在 ERP 自有表。</Hint>
        </ErpDialog>
      )}
    </Card>
  );
}
