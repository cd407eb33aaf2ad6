// 预约设置: the two service processes (switchable nodes, the check-in range and
// linked form dialogs) and the home-service range (radius on a map, regions,
// or the fence kept as it is), saved to product/config/reservation.
import '../product/product.css';
import '../store/store.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import type { PageProps } from '../types';
import { RadiusMap } from './RadiusMap';
import {
  DEFAULT_CENTRE, formFromConfig, HOME_NODES, settingsBody, storeCentre, STORE_NODES, type CheckinMode, type ProcessNode, type ReservationForm,
} from './settings';
import './reservation.css';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
type SystemForm = { form_id: unknown; name: unknown };

const loadForms = async (): Promise<SystemForm[]> => {
  const r = await call('workbench', { method: 'get', path: 'product/form/select' });
  return Array.isArray(r) ? (r as SystemForm[]) : [];
};

export function ReservationSettings({ toast = () => undefined }: PageProps) {
  const [form, setForm] = useState<ReservationForm | null>(null);
  const [mode, setMode] = useState<CheckinMode>('anywhere');
  const [regionText, setRegionText] = useState('');
  const [forms, setForms] = useState<SystemForm[]>([]);
  const [centre, setCentre] = useState(DEFAULT_CENTRE);
  const [tab, setTab] = useState<'home' | 'store'>('home');
  const [dialog, setDialog] = useState<'checkin' | 'trace' | null>(null);
  const [saving, setSaving] = useState(false);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    call('workbench', { method: 'get', path: 'product/config' }).then((c) => {
      const got = formFromConfig(c);
      setForm(got.form);
      setMode(got.mode);
      setRegionText(got.regionText);
    }, (e) => {
      setFailed(true);
      reportFailure(toast, e, '配置读取失败');
    });
    loadForms().then(setForms, () => undefined);
    call('workbench', { method: 'get', path: 'store/info' }).then((i) => setCentre(storeCentre(i) ?? DEFAULT_CENTRE), () => undefined);
    // Loaded once, on mount.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // Without the stored settings there is no form: saving defaults would overwrite them.
  if (!form) return <div className="bo-page" data-page="reservationSetting"><div className="bo-table-note">{failed ? '配置读取失败' : '加载中…'}</div></div>;
  const set = (patch: Partial<ReservationForm>) => setForm({ ...form, ...patch });

  const save = async () => {
    setSaving(true);
    try {
      await call('workbench', { method: 'post', path: 'product/config/reservation', body: settingsBody(form, mode, regionText) });
      toast('保存成功', 'success');
    } catch (e) {
      reportFailure(toast, e, '保存失败');
    } finally {
      setSaving(false);
    }
  };

  const nodeTable = (nodes: ProcessNode[], withActions: boolean) => (
    <table className="bo-table">
      <thead><tr><th>节点名称</th><th>状态</th><th>说明</th>{withActions ? <th>操作</th> : null}</tr></thead>
      <tbody>
        {nodes.map((n) => {
          const on = n.key ? form[n.key] === '1' : true;
          return (
            <tr key={n.name}>
              <td>{n.name}</td>
              <td>
                <label className="rv-switch">
                  <input type="checkbox" name={n.key ?? n.name} checked={on} disabled={!n.key} onChange={() => n.key && set({ [n.key]: on ? '0' : '1' })} />
                  {on ? '开启' : '关闭'}
                </label>
              </td>
              <td>{n.note}</td>
              {withActions ? (
                <td>
                  {n.action === 'checkin' ? <button type="button" className="bo-link" onClick={() => setDialog('checkin')}>上门打卡范围</button> : null}
                  {n.action === 'trace' ? <button type="button" className="bo-link" onClick={() => setDialog('trace')}>关联系统表单</button> : null}
                </td>
              ) : null}
            </tr>
          );
        })}
      </tbody>
    </table>
  );

  const closeBox = () => setDialog(null);
  const boxFooter = (
    <>
      <button type="button" className="bo-btn" onClick={closeBox}>取消</button>
      <button type="button" className="bo-btn primary" onClick={closeBox}>确定</button>
    </>
  );
  const chosenForm = text(form.trace_form_id);

  return (
    <div className="bo-page" data-page="reservationSetting">
      <div className="bo-tabs">
        <button type="button" className={`bo-tab${tab === 'home' ? ' on' : ''}`} onClick={() => setTab('home')}>上门服务流程</button>
        <button type="button" className={`bo-tab${tab === 'store' ? ' on' : ''}`} onClick={() => setTab('store')}>到店服务流程</button>
      </div>
      {tab === 'home' ? nodeTable(HOME_NODES, true) : nodeTable(STORE_NODES, false)}
      {tab === 'home' ? (
        <div className="rv-range">
          <div className="bo-page-title">上门服务范围</div>
          <div className="bo-form-row">上门服务范围：
            {([[1, '按服务半径'], [2, '按行政区域'], [3, '电子围栏']] as const).map(([v, l]) => (
              <label key={v}><input type="radio" name="range_type" checked={form.range_type === v} onChange={() => set({ range_type: v })} />{l}</label>
            ))}
          </div>
          <div className="bo-table-note">收货地址在服务范围之外的买家将不可下单。</div>
          {form.range_type === 1 ? (
            <>
              <label className="bo-form-row">服务半径：<input type="number" name="radius" step={0.1} value={form.radius} onChange={(e) => set({ radius: Number(e.target.value) })} /> 公里</label>
              <RadiusMap centre={centre} radiusKm={form.radius} />
            </>
          ) : null}
          {form.range_type === 2 ? (
            <>
              <input name="region" style={{ width: 420 }} value={regionText} placeholder="多个区域用逗号分隔，如：广东省,深圳市,南山区" onChange={(e) => setRegionText(e.target.value)} />
              <div className="bo-table-note">需与平台行政区域库一致</div>
            </>
          ) : null}
          {form.range_type === 3 ? (
            <div className="bo-table-note">电子围栏需在地图上绘制（依赖腾讯地图 Key），请到商户 PC 后台 → 预约设置中配置，此处保存已绘制的围栏数据不变。</div>
          ) : null}
        </div>
      ) : null}
      <div className="bo-toolbar">
        <button type="button" className="bo-btn primary" disabled={saving} onClick={() => void save()}>{saving ? '保存中…' : '提交'}</button>
      </div>
      {dialog === 'checkin' ? (
        <Dialog title="上门打卡范围" onClose={closeBox} footer={boxFooter}>
          <div className="bo-form-row">打卡限制：
            <label><input type="radio" name="checkin_mode" checked={mode === 'range'} onChange={() => { setMode('range'); set({ checkin_radius: 500 }); }} />服务范围内打卡</label>
            <label><input type="radio" name="checkin_mode" checked={mode === 'anywhere'} onChange={() => { setMode('anywhere'); set({ checkin_radius: 0 }); }} />不限制打卡地址</label>
          </div>
          <div className="bo-table-note">未配置地图时，请选择不限制打卡地址</div>
          {mode === 'range' ? (
            <label className="bo-form-row">打卡范围：
              <input type="number" name="checkin_radius" min={20} value={form.checkin_radius} onChange={(e) => set({ checkin_radius: Math.max(20, Number(e.target.value) || 20) })} /> 米（≥20）
            </label>
          ) : null}
          <div className="bo-form-row">打卡要求：
            <label><input type="radio" name="checkin_take_photo" checked={form.checkin_take_photo === '1'} onChange={() => set({ checkin_take_photo: '1' })} />需要拍照备注</label>
            <label><input type="radio" name="checkin_take_photo" checked={form.checkin_take_photo !== '1'} onChange={() => set({ checkin_take_photo: '0' })} />跳过拍照备注环节</label>
          </div>
        </Dialog>
      ) : null}
      {dialog === 'trace' ? (
        <Dialog title="管理表单设置" onClose={closeBox} footer={boxFooter}>
          <div className="bo-form-row">关联表单：
            <DropdownSelect name="trace_form_id" value={chosenForm} onChange={(e) => set({ trace_form_id: e.target.value })}>
              {[{ form_id: '', name: '不关联' }, ...forms].map((f) => <option key={text(f.form_id)} value={text(f.form_id)}>{text(f.name)}</option>)}
            </DropdownSelect>
            <button type="button" className="bo-link" onClick={() => loadForms().then(setForms, (e) => reportFailure(toast, e, '刷新失败'))}>刷新</button>
          </div>
          <div className="bo-table-note">服务人员结束服务之前，必须提交此表单内容。</div>
          {chosenForm ? <div className="bo-form-row">已关联表单 ID：{chosenForm}（表单预览请在商户 PC 后台查看）</div> : null}
        </Dialog>
      ) : null}
    </div>
  );
}
