// 店铺信息: the store's facts and opening switch (基本信息), its decoration,
// delivery, hours and address with geocoding and a map (店铺信息), and its
// read-only function flags (功能信息). The rules live in storeInfo.ts.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useCallback, useEffect, useRef, useState, type ReactNode } from 'react';
import { isRecord } from '../../../core/json';
import { CheckBox, OnOffSwitch } from '../../../list/backoffice/basic';
import type { PageProps } from '../types';
import { loadStoreInfo, updateStore } from './api';
import { geocode } from './geocode';
import { MarginPayPanel } from './MarginPayPanel';
import { notice } from './notice';
import { PictureField } from '../../../ui/media/PictureField';
import { StoreMap } from './StoreMap';
import {
  commissionText, DELIVERY_WAYS, formFromInfo, isOpen, marginOf, openStateBody, openSwitchLocked, positionText,
  storeInfoBody, type StoreForm,
} from './storeInfo';
import { TimePick } from './TimePick';
import './store.css';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const TABS = ['基本信息', '店铺信息', '功能信息'] as const;
type Tab = (typeof TABS)[number];
const COORD_PICKER = 'https://lbs.qq.com/getPoint/';
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

function Row({ label, children, hint }: { label: string; children?: ReactNode; hint?: ReactNode }) {
  return (
    <div className="st-row">
      <div className="st-row-label">{label}</div>
      <div className="st-row-field">
        {children}
        {hint ? <div className="st-hint">{hint}</div> : null}
      </div>
    </div>
  );
}

function BasicTab({ info, reload }: { info: Rec; reload(): void }) {
  const [open, setOpen] = useState(isOpen(info));
  const [busy, setBusy] = useState(false);
  const cat = isRecord(info.merchantCategory) ? info.merchantCategory : null;
  const type = isRecord(info.merchantType) ? text(info.merchantType.type_name) : '';
  const margin = marginOf(info);
  const submit = async () => {
    setBusy(true);
    try {
      await updateStore(openStateBody(open));
      notice.success('提交成功');
      reload();
    } catch (e) {
      reportFailure(notice.error, e, '提交失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <div>
      <Row label="店铺名称">{text(info.mer_name)}</Row>
      <Row label="店铺负责人手机号">{text(info.mer_phone)}</Row>
      {cat && text(cat.category_name) ? (
        <>
          <Row label="店铺分类">{text(cat.category_name)}</Row>
          <Row label="店铺类别">{Number(info.is_trader) === 1 ? '自营' : '非自营'}</Row>
        </>
      ) : null}
      {type ? <Row label="店铺类型">{type}</Row> : null}
      <Row label="店铺负责人姓名">{text(info.real_name)}</Row>
      <Row label="店铺入驻时间">{text(info.create_time)}</Row>
      <Row label="是否开启店铺" hint="开启，店铺即可展示在移动端">
        <OnOffSwitch checked={open} disabled={openSwitchLocked(info)} onChange={setOpen} />
      </Row>
      {margin.shown ? (
        <Row label="店铺保证金">
          <span className={`st-margin${margin.unpaid ? ' unpaid' : ''}`}>{margin.amount}元</span>
          {margin.unpaid ? <MarginPayPanel onPaid={reload} /> : null}
        </Row>
      ) : null}
      <div className="st-actions"><button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>提交</button></div>
    </div>
  );
}

function DecorationTab({ info, toast }: { info: Rec; toast(t: string, kind?: ToastKind): void }) {
  const [f, setF] = useState<StoreForm>(() => formFromInfo(info));
  const [geocoding, setGeocoding] = useState(false);
  const inFlight = useRef(false);
  const [busy, setBusy] = useState(false);
  const mapKey = text(info.tx_map_key).trim();
  const set = <K extends keyof StoreForm>(k: K, v: StoreForm[K]) => setF((old) => ({ ...old, [k]: v }));
  const single = (k: 'mer_banner' | 'mer_avatar' | 'mini_banner') => (
    <PictureField value={f[k]} max={1} multi={false} onChange={(v) => set(k, Array.isArray(v) ? v[0] ?? '' : v)} />
  );

  const findAddress = async () => {
    const address = f.mer_address.trim();
    if (!address) return notice.warning('请先输入店铺地址');
    if (!mapKey) return notice.warning('地图密钥未配置，无法解析地址');
    if (inFlight.current) return;
    inFlight.current = true;
    setGeocoding(true);
    const r = await geocode(address, mapKey);
    inFlight.current = false;
    setGeocoding(false);
    if (r.ok) {
      setF((old) => ({ ...old, lat: r.value.lat, lng: r.value.lng }));
      notice.success('地址解析成功');
    } else notice.warning(`地址解析失败：${r.error}`);
  };

  const submit = async () => {
    const body = storeInfoBody(f, info.mer_state);
    if (!body.ok) return notice.error(body.error);
    setBusy(true);
    try {
      await updateStore(body.value);
      notice.success('提交成功');
      toast('已提交', 'success');
    } catch (e) {
      reportFailure(notice.error, e, '提交失败');
    } finally {
      setBusy(false);
    }
  };

  return (
    <div>
      <Row label="店铺背景图" hint="建议尺寸：710*200px">{single('mer_banner')}</Row>
      <Row label="店铺头像" hint="建议尺寸：120*120px">{single('mer_avatar')}</Row>
      <Row label="店铺街背景图" hint="建议尺寸：710*134px或710*460px(请根据平台要求选择尺寸，此图如未上传默认展示店铺背景图)">{single('mini_banner')}</Row>
      <Row label="店铺资质" hint="请上传店铺资质图片（可多选）">
        <PictureField value={f.mer_certificate} max={Infinity} multi onChange={(v) => set('mer_certificate', Array.isArray(v) ? v : v ? [v] : [])} />
      </Row>
      <Row label="配送方式" hint="只选择一种配送方式时,会自动修改店铺所有商品的配送方式">
        <span className="st-checks">
          {DELIVERY_WAYS.map((w) => (
            <CheckBox key={w.value} checked={f.delivery_way.includes(w.value)}
              onChange={(on) => set('delivery_way', on ? [...f.delivery_way, w.value] : f.delivery_way.filter((x) => x !== w.value))}>{w.label}</CheckBox>
          ))}
        </span>
      </Row>
      <Row label="营业时间">
        <span className="st-time-pair">
          <TimePick name="mer_take_time[0]" value={f.mer_take_time[0]} onChange={(v) => set('mer_take_time', [v, f.mer_take_time[1]])} />
          <span>至</span>
          <TimePick name="mer_take_time[1]" value={f.mer_take_time[1]} onChange={(v) => set('mer_take_time', [f.mer_take_time[0], v])} />
        </span>
      </Row>
      <Row label="店铺简介">
        <textarea name="mer_info" rows={4} maxLength={200} value={f.mer_info} placeholder="文字简介，200字以内" onChange={(e) => set('mer_info', e.target.value.slice(0, 200))} />
      </Row>
      <Row label="店铺关键字">
        <input name="mer_keyword" value={f.mer_keyword} placeholder="用户在搜索该关键字时，可搜索到本店铺" onChange={(e) => set('mer_keyword', e.target.value)} />
      </Row>
      <Row label="店铺地址">
        <span className="st-geo">
          <input name="mer_address" value={f.mer_address} placeholder="请输入店铺地址（地址中请包含城市名称，否则会影响搜索精度）"
            onChange={(e) => set('mer_address', e.target.value)} onBlur={() => f.mer_address.trim() && void findAddress()} />
          <button type="button" className="bo-btn" disabled={geocoding} onClick={() => void findAddress()}>{geocoding ? '解析中…' : '查找地址'}</button>
        </span>
      </Row>
      <Row label="经纬度" hint={<>前往 <a href={COORD_PICKER} target="_blank" rel="noreferrer">{COORD_PICKER}</a> 获取经纬度，如获取失败请手动在下方地图点击</>}>
        <input name="position" readOnly value={positionText(f)} placeholder="请在下方地图上点击位置获取经纬度" />
      </Row>
      <StoreMap mapKey={mapKey} lat={f.lat} lng={f.lng} onPick={(p) => setF((old) => ({ ...old, ...p }))} />
      <div className="st-actions"><button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>提交</button></div>
    </div>
  );
}

function FunctionTab({ info }: { info: Rec }) {
  const audit = (flag: unknown) => (Number(flag) ? '需平台审核' : '平台免审核');
  return (
    <div>
      <Row label="店铺手续费">{commissionText(info)}</Row>
      <Row label="添加商品">{audit(info.is_audit)}</Row>
      <Row label="开启直播间">{audit(info.is_bro_room)}</Row>
      <Row label="添加直播商品">{audit(info.is_bro_goods)}</Row>
      <Row label="平台首页推荐店铺">{Number(info.is_best) ? '是' : '否'}</Row>
      <Row label="线下支付">{Number(info.offline_switch) ? '开启' : '关闭'}</Row>
    </div>
  );
}

type Phase = { at: 'loading' } | { at: 'failed' } | { at: 'ready'; info: Rec; n: number };

export function StoreInfoPage({ toast }: PageProps) {
  const [tab, setTab] = useState<Tab>('基本信息');
  const [phase, setPhase] = useState<Phase>({ at: 'loading' });
  // The frame may hand a new toast on every render; the load runs once.
  const toastRef = useRef(toast);
  toastRef.current = toast;
  const reload = useCallback(() => {
    loadStoreInfo().then(
      (r) => setPhase((p) => ({ at: 'ready', info: isRecord(r) ? r : {}, n: p.at === 'ready' ? p.n + 1 : 0 })),
      (e) => {
        setPhase({ at: 'failed' });
        // One error toast with the page's text and the reason, in place of the request's own.
        if (toastRef.current) reportFailure(toastRef.current, e, '店铺信息加载失败');
      },
    );
  }, []);
  useEffect(reload, [reload]);

  let body: ReactNode;
  if (phase.at === 'loading') body = <div className="st-note">加载中…</div>;
  else if (phase.at === 'failed') body = <div className="st-note">店铺信息加载失败</div>;
  // A reload remounts the tab, so its fields start again from what the server now holds.
  else if (tab === '基本信息') body = <BasicTab key={phase.n} info={phase.info} reload={reload} />;
  else if (tab === '店铺信息') body = <DecorationTab key={phase.n} info={phase.info} toast={toast ?? (() => undefined)} />;
  else body = <FunctionTab info={phase.info} />;

  return (
    <div className="bo-page">
      <div className="st-tabs bo-tabs">
        {TABS.map((t) => <button type="button" key={t} className={`bo-tab${t === tab ? ' on' : ''}`} onClick={() => setTab(t)}>{t}</button>)}
      </div>
      {body}
    </div>
  );
}
