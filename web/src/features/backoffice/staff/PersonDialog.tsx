// The add/edit dialog of a delivery person or a service staff member.
import { useState } from 'react';
import { Dialog, OnOffSwitch } from '../../../list/backoffice/basic';
import type { DialogProps, Row } from '../../../list/definePage';
import { FormRow } from '../finance/parts';
import { digitsOnly, sortNumber, validPhone } from './people';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export interface PersonKind {
  titles: [string, string];
  photoKey: 'avatar' | 'photo';
  remarkLabel: string;
  remarkPlaceholder: string;
  /** Service staff must name their user. */
  needsUser: boolean;
  body(v: Rec): Rec;
}

export interface PersonValues { uid: string; photo: string; name: string; phone: string; remark: string; sort: string; status: boolean }

/** The first refusal of the person dialog, in its order. */
export function personRefusal(v: PersonValues, kind: Pick<PersonKind, 'needsUser'>): string | null {
  if (!v.name.trim()) return '请输入姓名';
  if (kind.needsUser && !v.uid) return '请输入关联用户ID';
  if (!validPhone(v.phone)) return '请输入正确的手机号';
  return null;
}

export const DELIVERY_PERSON: PersonKind = {
  titles: ['添加配送员', '编辑配送员'], photoKey: 'avatar', remarkLabel: '提示信息', remarkPlaceholder: '特别提示信息', needsUser: false,
  body: (v) => ({ uid: v.uid, avatar: v.photo, name: v.name, phone: v.phone, remark: v.remark, sort: v.sort, status: v.status }),
};
export const SERVICE_STAFF: PersonKind = {
  titles: ['添加服务人员', '编辑服务人员'], photoKey: 'photo', remarkLabel: '备注', remarkPlaceholder: '备注信息', needsUser: true,
  body: (v) => ({ uid: { id: v.uid, src: v.photo }, photo: v.photo, name: v.name, phone: v.phone, remark: v.remark, sort: v.sort, status: v.status }),
};

const startOf = (row: Row | null, kind: PersonKind): PersonValues => ({
  uid: digitsOnly(row?.uid), photo: text(row?.[kind.photoKey]), name: text(row?.name), phone: text(row?.phone), remark: text(row?.remark),
  sort: text(row?.sort ?? 0), status: row ? Number(row.status) === 1 : true,
});

export function PersonDialog({ kind, row, page, busy, save, close }: DialogProps & { kind: PersonKind }) {
  const [v, setV] = useState<PersonValues>(() => startOf(row, kind));
  const set = <K extends keyof PersonValues>(k: K, x: PersonValues[K]) => setV((s) => ({ ...s, [k]: x }));
  const submit = () => {
    const refusal = personRefusal(v, kind);
    if (refusal) return page.toast(refusal, 'warning');
    void save(kind.body({ ...v, name: v.name.trim(), phone: v.phone.trim(), sort: sortNumber(v.sort), status: v.status ? 1 : 0 }));
  };
  const footer = <><button type="button" className="bo-btn" onClick={close}>取消</button><button type="button" className="bo-btn primary" disabled={busy} onClick={submit}>确定</button></>;
  return (
    <Dialog title={kind.titles[row ? 1 : 0]} width={480} onClose={close} footer={footer}>
      <div className="bo-form">
        <FormRow label="关联用户：" required><input name="uid" placeholder="请输入用户ID" value={v.uid} onChange={(e) => set('uid', digitsOnly(e.target.value))} /></FormRow>
        <FormRow label="证件照："><input name={kind.photoKey} placeholder="请输入证件照图片 URL" value={v.photo} onChange={(e) => set('photo', e.target.value)} /></FormRow>
        <FormRow label="姓名：" required><input name="name" value={v.name} onChange={(e) => set('name', e.target.value)} /></FormRow>
        <FormRow label="手机号：" required><input name="phone" value={v.phone} onChange={(e) => set('phone', e.target.value)} /></FormRow>
        <FormRow label={`${kind.remarkLabel}：`}><input name="remark" placeholder={kind.remarkPlaceholder} value={v.remark} onChange={(e) => set('remark', e.target.value)} /></FormRow>
        <FormRow label="排序："><input name="sort" placeholder="数字越小越靠前" value={v.sort} onChange={(e) => set('sort', e.target.value)} /></FormRow>
        <FormRow label="是否开启："><OnOffSwitch checked={v.status} onChange={(x) => set('status', x)} /></FormRow>
      </div>
    </Dialog>
  );
}
