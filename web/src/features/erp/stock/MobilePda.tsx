// Mobile and PDA (configuration tab "移动端/PDA"): the ends with their
// functions, the bound devices and each end's configuration.
import { listOf, num, str } from '../../../list/erp/api';
import { defineErpList, type ErpView, type Rec } from '../../../list/erp/erpList';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import { ErpTable, Hint, KV, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';

const TYPES = ['PDA 扫码', '仓管 APP', '老板 APP'];
const DEVICE_STATE: Record<number, string> = { 0: '未绑定', 1: '已绑定', 2: '停用' };
const HINT = <Hint>仓内作业（上架/拣货/盘点/移库）走 PDA 扫码；设备绑定与配置保存在 ERP 自有表。</Hint>;
const endTitle = (e: Rec, kind: string) => `${str(e.end)} · ${kind}`;

export const mobilePdaPage = defineErpList({
  key: 'mobile',
  list: 'mobile/overview',
  listKey: 'ends',
  filters: [
    { key: 'search', search: '搜索端 / 功能' },
    { key: 'type', label: '端类型', options: [{ value: '', label: '端类型' }, ...TYPES.map((x) => ({ value: x, label: x }))] },
  ],
  local: (e, f) => {
    const t = str(f.search).trim();
    return (!t || str(e.end).includes(t) || str(e.func).includes(t)) && (!f.type || str(e.end) === f.type);
  },
  loadFailure: '移动端数据加载失败',
  fixedFailure: true,
  csv: { file: '移动端PDA.csv', header: ['端', '功能', '状态'], cells: (e) => [str(e.end), str(e.func), str(e.status_text)] },
  stats: (kpi) => [
    { label: '已装 PDA', value: num(kpi.devices), unit: '台' },
    { label: '在岗仓管', value: num(kpi.on_duty) },
    { label: '今日移动操作', value: num(kpi.today_ops), note: '扫码' },
    { label: 'APP 版本', value: str(kpi.version) || '—' },
  ],
  title: '移动端 / PDA',
  sub: '仓内作业走 PDA 原生扫码；管理者移动端看经营与审批',
  columns: [
    { title: '端', render: (e) => <b>{str(e.end)}</b> },
    { title: '功能', render: (e) => str(e.func) },
    { title: '状态', render: (e) => <StatusChip tone={num(e.status) === 1 ? 'ok' : 'warn'}>{str(e.status_text)}</StatusChip> },
    { title: '操作', render: (e, ctx) => {
      const o = str(e.op);
      if (o === 'device' || o === 'config') return <button type="button" className="erp-link" onClick={() => ctx.open(o, e)}>{o === 'device' ? '设备' : '配置'}</button>;
      return <button type="button" className="erp-link" onClick={() => notice.ok('老板 APP 内测中：可在移动端申请开通')}>申请</button>;
    } },
  ],
  empty: '暂无端功能配置',
  note: '移动端作业与 PC 端共享同一套 ERP 数据；消息统一推送至「统一消息通知中心」。',
  dialogs: {
    device: (e, ctx): ErpView => ({
      title: endTitle(e, '设备'),
      body: (
        <>
          <ErpTable minWidth={480} rows={listOf(ctx.reply, 'devices')} rowKey={(d) => str(d.id)} empty="暂无已绑定设备" columns={[
            { title: '设备号', render: (d) => str(d.device_no) },
            { title: '名称', render: (d) => str(d.name) },
            { title: '绑定 UID', render: (d) => str(d.bind_uid) || '—' },
            { title: '状态', render: (d) => DEVICE_STATE[num(d.status)] ?? '—' },
          ]} />
          {HINT}
        </>
      ),
    }),
    config: (e): ErpView => ({
      title: endTitle(e, '配置'),
      body: <><KV items={[['端', str(e.end)], ['功能', str(e.func)], ['状态', str(e.status_text)]]} />{HINT}</>,
    }),
  },
});

export const MobilePda = () => <ErpListPage def={mobilePdaPage} />;
