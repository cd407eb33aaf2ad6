// 配送门店 (配送点设置): pick-up and delivery points, switched on or off from
// their tag, with their form.
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { defineListPage, type PageApi, type Row } from '../../../list/definePage';
import { definePage } from '../page';
import { pickupType, weekdaysText } from './deliveryPoint';
import { PointDialog } from './PointDialog';
import { tagStyle } from '../../../list/backoffice/tag';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

function StatusTag({ row, page }: { row: Row; page: PageApi }) {
  const on = Number(row.status) === 1;
  const flip = () => void page.store.getState().run(
    () => call('workbench', { method: 'post', path: `delivery/station/status/${encodeURIComponent(text(row.station_id))}`, body: { status: on ? 0 : 1 }, encoding: 'form' }),
    { failure: '修改状态失败' },
  );
  return <button type="button" className={`bo-tag ${on ? 'on' : 'off'}`} style={tagStyle(on ? '#67c23a' : '#909399')} onClick={flip}>{on ? '开启' : '关闭'}</button>;
}

export const deliveryPointsDef = defineListPage({
  key: 'deliveryPoint',
  list: { path: 'delivery/station/lst', create: 'delivery/station/create', update: 'delivery/station/update/', remove: 'delivery/station/delete/' },
  idKeys: ['station_id'],
  pageSize: 20,
  filters: [
    { kind: 'text', key: 'station_name', label: '提货点名称' },
    { kind: 'text', key: 'contact_name', label: '联系人姓名' },
    { kind: 'text', key: 'phone', label: '联系人电话' },
    { kind: 'text', key: 'station_address', label: '提货地址' },
    { kind: 'select', key: 'swtich_type', label: '提货类型', live: true, options: [{ label: '全部', value: '' }, { label: '同城配送', value: 1 }, { label: '到店自提', value: 2 }] },
  ],
  tools: [{ label: '添加提货点', primary: true, run: 'add' }],
  columns: [
    { title: '序号', key: 'station_id' },
    { title: '提货点名称', key: 'station_name' },
    { title: '联系人姓名', key: 'contact_name' },
    { title: '联系电话', key: 'phone' },
    { title: '提货地址', key: 'station_address' },
    { title: '营业日期', render: (r) => weekdaysText(r.business_date) },
    { title: '营业时间', render: (r) => `${text(r.business_time_start) || '00:00'} - ${text(r.business_time_end) || '23:59'}` },
    { title: '提货类型', render: pickupType },
    { title: '开启状态', render: (r, p) => <StatusTag row={r} page={p} /> },
  ],
  rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  actionSeparator: '|',
  dialogs: { form: (p) => <PointDialog {...p} /> },
  texts: { added: '添加成功', saved: '编辑成功', saveFailed: '保存失败', deleted: '删除成功', deleteFailed: '删除失败', deleteQuestion: '确定删除该提货点？' },
  empty: '暂无提货点',
});

export const deliveryPointsPage = definePage({
  key: 'deliveryPoint', label: '配送门店', routes: ['/delivery', '/delivery/delivery_point'], titles: ['配送门店', '同城配送'], list: deliveryPointsDef,
});
