// "添加提货点"/"编辑提货点": the point's fields, weekday chips and pick-up types;
// an edit loads the stored point first.
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import type { DialogProps, Row } from '../../../list/definePage';
import { emptyPoint, pointBody, pointError, pointFromRow, WEEKDAYS, type PointForm } from './deliveryPoint';
import './logistics.css';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const TEXT_FIELDS: Array<[keyof PointForm, string, string?]> = [
  ['station_name', '提货点名称'], ['contact_name', '联系人姓名'], ['phone', '联系人电话'], ['station_address', '提货地址', '请输入详细地址'],
  ['lng', '经度 lng', '如 113.264'], ['lat', '纬度 lat', '如 23.129'], ['business_time_start', '营业开始', '00:00'], ['business_time_end', '营业结束', '23:59'],
];

export function PointDialog({ row, page, busy, save, close }: DialogProps) {
  const id = row ? text(row.station_id) : '';
  const [f, setF] = useState<PointForm | null>(id ? null : emptyPoint());
  useEffect(() => {
    if (!id) return;
    call('workbench', { method: 'get', path: `delivery/station/detail/${encodeURIComponent(id)}` }).then(
      (d) => setF(pointFromRow({ ...row, ...((d ?? {}) as Row) })),
      (e) => { reportFailure(page.toast, e, '获取详情失败'); close(); },
    );
  }, [id, row, page, close]);
  const title = id ? '编辑提货点' : '添加提货点';
  if (!f) return <Dialog title={title} width={560} onClose={close}><div className="bo-table-note">加载中…</div></Dialog>;
  const put = (patch: Partial<PointForm>) => setF({ ...f, ...patch });
  const ok = () => {
    const err = pointError(f);
    if (err) return page.toast(err, 'warning');
    void save(pointBody(f));
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={ok}>{busy ? '保存中…' : '确定'}</button>
    </>
  );
  const day = (d: number) => put({ business_date: f.business_date.includes(d) ? f.business_date.filter((x) => x !== d) : [...f.business_date, d] });
  return (
    <Dialog title={title} width={560} onClose={close} footer={footer}>
      {TEXT_FIELDS.map(([k, label, ph]) => (
        <label key={k} className="bo-form-row">{label}：<input name={k} value={String(f[k])} placeholder={ph} onChange={(e) => put({ [k]: e.target.value })} /></label>
      ))}
      <div className="bo-form-row">营业日期：
        {WEEKDAYS.map((w, i) => <button type="button" key={w} className={`lg-chip${f.business_date.includes(i + 1) ? ' on' : ''}`} onClick={() => day(i + 1)}>{w}</button>)}
      </div>
      <div className="bo-form-row">提货类型：
        <label><input type="checkbox" name="switch_city" checked={f.switch_city} onChange={() => put({ switch_city: !f.switch_city })} />同城配送</label>
        <label><input type="checkbox" name="switch_take" checked={f.switch_take} onChange={() => put({ switch_take: !f.switch_take })} />到店自提</label>
      </div>
      <label className="bo-form-row">开启状态：<input type="checkbox" name="status" checked={f.status} onChange={() => put({ status: !f.status })} /></label>
    </Dialog>
  );
}
