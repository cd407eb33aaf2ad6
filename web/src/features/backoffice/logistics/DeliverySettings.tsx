// 配送设置: the delivery ways with their courier keys (masked), the fee rules
// with the distance and weight stair tables, the rider's commission and the
// delivery time. The typed keys live in this page's state only.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState, type ReactNode } from 'react';
import { call } from '../../../list/backoffice/api';
import type { PageProps } from '../types';
import { addStair, MAX_STAIRS, premiumKeys, removeStair, settingsBody, settingsError, settingsFrom, type Basic, type Fees, type Premium } from './deliverySettings';
import './logistics.css';
import { reportFailure } from '../../../core/toast';

const WAYS: Array<[number, string]> = [[0, '商家配送'], [2, 'UU'], [1, '达达']];
const UU: Array<[keyof Basic, string, boolean]> = [['uupt_appkey', 'AppKey(UU跑腿)', true], ['uupt_app_id', 'AppSercret(UU跑腿)', true], ['uupt_open_id', 'OpenId(UU跑腿)', false]];
const DADA: Array<[keyof Basic, string, boolean]> = [['dada_app_key', 'AppKey(达达)', true], ['dada_app_sercret', 'AppId(达达)', true], ['dada_source_id', '商户ID(达达)', false]];
const PREMIUM_HELP = [
  '多个叠加溢价规则互相叠加。例如:距离溢价设置5-8公里内，',
  '每增加2公里运费增加1元，3-5千克内，每增加1千克运费增加1元。',
  '则7公里4千克的订单，计算运费时基于基础运费之外，再额外增加溢价1+1=2元。',
];

function Row({ label, tip, children }: { label: string; tip?: string; children: ReactNode }) {
  return <div className="bo-form-row"><span>{label}：</span>{children}{tip ? <span className="lg-note">{tip}</span> : null}</div>;
}

function StairTable({ title, kind, unit, help, value, onChange }: {
  title: string; kind: 'distance' | 'weight'; unit: string; help: string; value: Premium; onChange(p: Premium): void;
}) {
  const k = premiumKeys(kind);
  const word = kind === 'distance' ? '距离' : '重量';
  const input = (v: string | undefined, set: (v: string) => void, name: string) => <input type="number" name={name} value={v ?? ''} onChange={(e) => set(e.target.value)} />;
  const setStair = (i: number, key: string, v: string) => onChange({ ...value, level_stairs: value.level_stairs.map((s, n) => (n === i ? { ...s, [key]: v } : s)) });
  return (
    <div className="lg-section" data-stairs={kind}>
      <div className="lg-section-title">{title}<span className="lg-note">{help}</span></div>
      <div className="lg-stair">{input(value.level_first[k.first], (v) => onChange({ ...value, level_first: { ...value.level_first, [k.first]: v } }), k.first)}{unit}内，按基础运费计算</div>
      {value.level_stairs.map((s, i) => (
        <div className="lg-stair" key={i} data-stair={i}>
          {input(s[k.start], (v) => setStair(i, k.start, v), k.start)}–{input(s[k.end], (v) => setStair(i, k.end, v), k.end)}{unit} 内，每增加
          {input(s[k.step], (v) => setStair(i, k.step, v), k.step)}{unit}运费增加{input(s.add_amount, (v) => setStair(i, 'add_amount', v), 'add_amount')}元
          <button type="button" className="bo-link danger" onClick={() => onChange(removeStair(value, i))}>删除</button>
          {i === value.level_stairs.length - 1 && value.level_stairs.length < MAX_STAIRS ? <button type="button" className="bo-link" onClick={() => onChange(addStair(value, kind))}>+ 新增</button> : null}
        </div>
      ))}
      {value.level_stairs.length === 0 ? <button type="button" className="bo-link" onClick={() => onChange(addStair(value, kind))}>+ 添加{word}层级</button> : null}
      <div className="lg-stair">
        {input(value.level_last[k.last], (v) => onChange({ ...value, level_last: { ...value.level_last, [k.last]: v } }), k.last)}{unit}外，每增加
        {input(value.level_last[k.step], (v) => onChange({ ...value, level_last: { ...value.level_last, [k.step]: v } }), `last_${k.step}`)}{unit}运费增加
        {input(value.level_last.add_amount, (v) => onChange({ ...value, level_last: { ...value.level_last, add_amount: v } }), 'last_add_amount')}元
      </div>
    </div>
  );
}

export function DeliverySettings({ toast = () => undefined }: PageProps) {
  const [basic, setBasic] = useState<Basic | null>(null);
  const [fees, setFees] = useState<Fees | null>(null);
  const [saving, setSaving] = useState(false);
  const [help, setHelp] = useState(false);
  const [failed, setFailed] = useState(false);

  useEffect(() => {
    call('workbench', { method: 'get', path: 'delivery/config/settings' }).then((r) => {
      const got = settingsFrom(r);
      setBasic(got.basic);
      setFees(got.fees);
    }, () => setFailed(true));
  }, []);

  // A failed load ends the wait (the request has said why); no form, so nothing stored is overwritten by blanks.
  if (!basic) return <div className="bo-page" data-page="deliverySetting"><div className="bo-table-note">{failed ? '加载失败' : '加载中…'}</div></div>;
  const on = (t: number) => basic.mer_delivery_type.includes(t);
  const way = (t: number) => setBasic({ ...basic, mer_delivery_type: on(t) ? basic.mer_delivery_type.filter((x) => x !== t) : [...basic.mer_delivery_type, t].sort() });
  const putFees = (patch: Partial<Fees>) => fees && setFees({ ...fees, ...patch });
  const keyFields = (list: Array<[keyof Basic, string, boolean]>) => list.map(([k, label, secret]) => (
    <Row key={k} label={label}>
      <input name={k} type={secret ? 'password' : 'text'} autoComplete="off" value={String(basic[k])} onChange={(e) => setBasic({ ...basic, [k]: e.target.value })} />
    </Row>
  ));

  const submit = async () => {
    const err = settingsError(basic, fees);
    if (err || !fees) return toast(err ?? '配送费配置未加载', 'warning');
    setSaving(true);
    try {
      await call('workbench', { method: 'post', path: `delivery/config/update/${fees.delivery_config_id || 0}`, body: settingsBody(basic, fees), encoding: 'form' });
      toast('修改成功', 'success');
    } catch (e) {
      reportFailure(toast, e, '保存失败');
    } finally {
      setSaving(false);
    }
  };

  return (
    <div className="bo-page" data-page="deliverySetting">
      <div className="lg-section">
        <div className="lg-section-title">基础信息</div>
        <Row label="配送方式" tip="用户下单选择同城配送，配送费用统一根据配送模板进行计算。">
          {WAYS.map(([t, l]) => <label key={t}><input type="checkbox" name={`way${t}`} checked={on(t)} onChange={() => way(t)} />{l}</label>)}
        </Row>
        {on(0) ? (
          <Row label="配送员抢单" tip="开启后，用户下单后配送员可以抢单进行配送；关闭则只能商家指派配送员。">
            <input type="checkbox" name="mer_delivery_order_status" checked={basic.mer_delivery_order_status === 1} onChange={() => setBasic({ ...basic, mer_delivery_order_status: basic.mer_delivery_order_status ? 0 : 1 })} />
          </Row>
        ) : null}
        {on(2) ? keyFields(UU) : null}
        {on(1) ? keyFields(DADA) : null}
      </div>
      {!fees ? <div className="bo-table-note">暂无配送配置</div> : (
        <div className="lg-section">
          <div className="lg-section-title">配送费信息</div>
          <div className="lg-section-title">配送价格</div>
          <Row label="起送价" tip="订单中的商品在优惠前的总金额（不包含运费）低于起送价时，买家将不能下单">
            <input type="number" name="min_delivery_amount" value={fees.min_delivery_amount} onChange={(e) => putFees({ min_delivery_amount: e.target.value })} />
          </Row>
          <Row label="基础运费" tip="商家未设置叠加溢价规则时，则所有订单统一运费标准">
            <input type="number" name="base_shipping_fee" value={fees.base_shipping_fee} onChange={(e) => putFees({ base_shipping_fee: e.target.value })} />
          </Row>
          <Row label="包邮金额" tip="订单实付满多少元，商家进行包邮">
            <input type="number" name="free_shipping_amount" value={fees.free_shipping_amount} onChange={(e) => putFees({ free_shipping_amount: e.target.value })} />
          </Row>
          <Row label="叠加溢价">
            <label><input type="checkbox" name="is_premium_stack_enabled" checked={fees.is_premium_stack_enabled === 1} onChange={() => putFees({ is_premium_stack_enabled: fees.is_premium_stack_enabled ? 0 : 1 })} />开启叠加溢价</label>
            <button type="button" className="bo-link" onClick={() => setHelp(!help)}>?</button>
            {help ? <div className="lg-note" role="tooltip">{PREMIUM_HELP.map((l) => <div key={l}>{l}</div>)}</div> : null}
          </Row>
          {fees.is_premium_stack_enabled === 1 ? (
            <>
              <StairTable title="距离阶梯价" kind="distance" unit="公里" help="最多设置7个层级。增加距离不足阶梯公里数的，向上按足量计算。"
                value={fees.distance_premium_config} onChange={(p) => putFees({ distance_premium_config: p })} />
              <StairTable title="重量阶梯价" kind="weight" unit="千克" help="最多设置7个层级。增加距离不足阶梯千克数的，向上按足量计算。"
                value={fees.weight_premium_config} onChange={(p) => putFees({ weight_premium_config: p })} />
            </>
          ) : null}
          <Row label="配送员提成" tip="支持两位小数，配送人员提成根据配送费用比例进行计算，包邮仍按照原配送费用给配送员进行结算。">
            <input type="number" name="commission_rate" step={0.01} value={String(fees.commission_rate)} onChange={(e) => putFees({ commission_rate: e.target.value })} /> %
          </Row>
          <Row label="配送时间">
            <label><input type="radio" name="delivery_time_type" checked={fees.delivery_time_type === 1} onChange={() => putFees({ delivery_time_type: 1 })} />买家可选定时送达</label>
            <label><input type="radio" name="delivery_time_type" checked={fees.delivery_time_type === 2} onChange={() => putFees({ delivery_time_type: 2 })} />统一尽快送达</label>
          </Row>
          {fees.delivery_time_type === 1 ? (
            <Row label="用户端可选定天数" tip="用户可预约未来几天的时间送达，填写1代表用户只能预约今天送达。">
              <input type="number" name="selectable_days" value={String(fees.selectable_days)} onChange={(e) => putFees({ selectable_days: e.target.value })} />
            </Row>
          ) : (
            <Row label="尽快送达用户端文案">
              <input name="delivery_prompt" maxLength={10} placeholder="请输入内容" value={fees.delivery_prompt} onChange={(e) => putFees({ delivery_prompt: e.target.value })} />
            </Row>
          )}
          <div className="bo-table-note">
            {fees.delivery_time_type === 1 ? '选中买家可选定时送达，买家下单选择同城配送时，需要选择送达时间，商家按约定时间送达。' : '选择统一尽快送达后，买家下单无需选择送达时间，商家尽快安排配送。'}
          </div>
        </div>
      )}
      <div className="bo-toolbar">
        <button type="button" className="bo-btn primary" disabled={saving} onClick={() => void submit()}>{saving ? '提交中…' : '提交'}</button>
      </div>
    </div>
  );
}
