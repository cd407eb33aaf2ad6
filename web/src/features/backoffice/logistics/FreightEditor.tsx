// The freight template editor ("添加运费模板"/"编辑运费模板"): name, description,
// charging type, the region rows (the first is the whole country), free-shipping
// rows and the areas not delivered to, checked in order before saving.
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import type { DialogProps, Row } from '../../../list/definePage';
import { emptyFreight, freightBody, freightError, freightFromDetail, newFreeRow, newRegionRow, TYPE_NAMES, UNIT_LABELS, type FreightForm } from './freight';
import { RegionPicker } from './RegionPicker';
import './logistics.css';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function FreightEditor({ row, page, busy, save, close }: DialogProps) {
  const id = row ? text(row.shipping_template_id) : '';
  const [f, setF] = useState<FreightForm | null>(id ? null : emptyFreight());
  useEffect(() => {
    if (!id) return;
    call('workbench', { method: 'get', path: `shipping/detail/${encodeURIComponent(id)}` }).then(
      (d) => setF(freightFromDetail((d ?? {}) as Row)),
      (e) => { reportFailure(page.toast, e, '获取模板详情失败'); close(); },
    );
  }, [id, page, close]);
  const title = id ? '编辑运费模板' : '添加运费模板';
  if (!f) return <Dialog title={title} width={820} onClose={close}><div className="bo-table-note">加载中…</div></Dialog>;

  const units = UNIT_LABELS[f.type] ?? UNIT_LABELS[0];
  const qtyStep = f.type === 0 ? 1 : 0.1;
  const put = (patch: Partial<FreightForm>) => setF({ ...f, ...patch });
  const n = (v: string) => (v === '' ? 0 : Number(v));
  const ok = () => {
    const err = freightError(f);
    if (err) return page.toast(err, 'warning');
    void save(freightBody(f));
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={ok}>{busy ? '保存中…' : '确定'}</button>
    </>
  );
  const req = <span className="bo-required">*</span>;

  return (
    <Dialog title={title} width={820} onClose={close} footer={footer}>
      <label className="bo-form-row">模板名称：<input name="name" value={f.name} onChange={(e) => put({ name: e.target.value })} /></label>
      <label className="bo-form-row">运费说明：<textarea name="info" rows={3} maxLength={500} value={f.info} onChange={(e) => put({ info: e.target.value })} /></label>
      <div className="bo-form-row">计费方式：
        {TYPE_NAMES.map((t, i) => <label key={t}><input type="radio" name="type" checked={f.type === i} onChange={() => put({ type: i })} />{t}</label>)}
      </div>
      <div className="bo-form-row">{req}配送区域及运费：</div>
      <table className="bo-table lg-table">
        <thead><tr><th>可配送区域</th><th>{units.first}</th><th>运费（元）</th><th>{units.next}</th><th>续费（元）</th><th>操作</th></tr></thead>
        <tbody>
          {f.region.map((r, i) => {
            const set = (patch: Partial<typeof r>) => put({ region: f.region.map((x, k) => (k === i ? { ...x, ...patch } : x)) });
            return (
              <tr key={i} data-row={i}>
                <td>{i === 0 ? '默认全国' : <RegionPicker value={r.city_ids} onChange={(v) => set({ city_ids: v })} />}</td>
                <td><input type="number" step={qtyStep} value={r.first} onChange={(e) => set({ first: n(e.target.value) })} /></td>
                <td><input type="number" step={0.1} value={r.first_price} onChange={(e) => set({ first_price: n(e.target.value) })} /></td>
                <td><input type="number" step={qtyStep} value={r.continue} onChange={(e) => set({ continue: n(e.target.value) })} /></td>
                <td><input type="number" step={0.1} value={r.continue_price} onChange={(e) => set({ continue_price: n(e.target.value) })} /></td>
                <td>{i === 0 ? null : <button type="button" className="bo-link danger" onClick={() => put({ region: f.region.filter((_, k) => k !== i) })}>删除</button>}</td>
              </tr>
            );
          })}
        </tbody>
      </table>
      <button type="button" className="bo-btn" onClick={() => put({ region: [...f.region, newRegionRow()] })}>添加配送区域</button>
      <div className="bo-form-row">{req}指定包邮：
        <label><input type="radio" name="appoint" checked={f.appoint === 1} onChange={() => put({ appoint: 1 })} />开启</label>
        <label><input type="radio" name="appoint" checked={f.appoint !== 1} onChange={() => put({ appoint: 0 })} />关闭</label>
      </div>
      {f.appoint === 1 ? (
        <>
          <table className="bo-table lg-table">
            <thead><tr><th>选择地区</th><th>{units.least}</th><th>最低购买金额（元）</th><th>操作</th></tr></thead>
            <tbody>
              {f.free.length === 0 ? <tr><td colSpan={4} className="bo-table-note">暂无包邮地区</td></tr> : f.free.map((r, i) => {
                const set = (patch: Partial<typeof r>) => put({ free: f.free.map((x, k) => (k === i ? { ...x, ...patch } : x)) });
                return (
                  <tr key={i}>
                    <td><RegionPicker value={r.city_ids} onChange={(v) => set({ city_ids: v })} /></td>
                    <td><input type="number" step={qtyStep} value={r.number} onChange={(e) => set({ number: n(e.target.value) })} /></td>
                    <td><input type="number" step={0.1} value={r.price} onChange={(e) => set({ price: n(e.target.value) })} /></td>
                    <td><button type="button" className="bo-link danger" onClick={() => put({ free: f.free.filter((_, k) => k !== i) })}>删除</button></td>
                  </tr>
                );
              })}
            </tbody>
          </table>
          <button type="button" className="bo-btn" onClick={() => put({ free: [...f.free, newFreeRow()] })}>添加指定包邮区域</button>
          <div className="bo-table-note">指定地区需同时满足包邮（件数/重量/体积）和包邮金额的条件，才可实现包邮</div>
        </>
      ) : null}
      <div className="bo-form-row">{req}指定区域不配送：
        {([[1, '自定义'], [2, '开启'], [0, '关闭']] as const).map(([v, l]) => (
          <label key={v}><input type="radio" name="undelivery" checked={f.undelivery === v} onChange={() => put({ undelivery: v })} />{l}</label>
        ))}
        {f.undelivery === 1 ? <RegionPicker value={f.undelives} placeholder="请选择不配送区域" onChange={(v) => put({ undelives: v })} /> : null}
      </div>
      <div className="bo-table-note">说明：选择「开启」时，仅支持上表添加的配送区域</div>
      <label className="bo-form-row">排序：<input type="number" name="sort" value={f.sort} onChange={(e) => put({ sort: n(e.target.value) })} /></label>
    </Dialog>
  );
}
