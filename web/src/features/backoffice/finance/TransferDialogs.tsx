// The transfer page's dialogs: "转账信息" (a request's detail), "备注" and "申请转账".
import { useEffect, useState } from 'react';
import { openWindow } from '../../../desktop/browser';
import { call } from '../../../list/backoffice/api';
import { Dialog, RadioDot } from '../../../list/backoffice/basic';
import type { Row } from '../../../list/definePage';
import { Facts, FormRow } from './parts';
import { TRANSFER_WAYS, transferRefusal, transferStatus } from './rules';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const rec = (v: unknown): Rec => (v && typeof v === 'object' && !Array.isArray(v) ? (v as Rec) : {});
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const idOf = (row: Row) => encodeURIComponent(text(row.financial_id));

export function TransferInfoDialog({ row, toast, onClose }: { row: Row; toast(t: string, kind?: ToastKind): void; onClose(): void }) {
  const [d, setD] = useState<Rec | null>(null);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: `financial/detail/${idOf(row)}` }).then((r) => live && setD(rec(r)), (e) => {
      if (!live) return;
      reportFailure(toast, e, '获取转账信息失败');
      onClose();
    });
    return () => { live = false; };
    // Loaded once per opened dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const a = rec(d?.financial_account);
  const type = Number(d?.financial_type);
  const status = Number(d?.status);
  const images = Array.isArray(d?.image) ? (d!.image as unknown[]).map(text).filter(Boolean) : [];
  const pic = (src: unknown) => (text(src) ? <img src={text(src)} alt="" width={60} height={60} onClick={() => openWindow(text(src))} /> : '');
  const items: Array<[string, React.ReactNode]> = d ? [
    ['商户余额', text(d.mer_money)],
    ['商户收款方式', TRANSFER_WAYS[text(d.financial_type)] ?? '--'],
    ...(type === 1
      ? [['开户银行', text(a.bank)], ['银行账号', text(a.bank_code)], ['开户户名', text(a.name)]] as Array<[string, string]>
      : [['真实姓名', text(a.name)]] as Array<[string, string]>),
    ...(type === 2 ? [['微信号', text(a.wechat)], ...(text(a.wechat_code) ? [['微信收款二维码', pic(a.wechat_code)]] : [])] as Array<[string, React.ReactNode]> : []),
    ...(type === 3 ? [['支付宝账号', text(a.alipay)], ['支付宝收款二维码', pic(a.alipay_code)]] as Array<[string, React.ReactNode]> : []),
    ['本次申请转账金额', <span className="bo-money-out">{text(d.extract_money)}</span>],
    ['审核状态', transferStatus(d.status)],
    ...(status === 1 ? [['审核时间', text(d.status_time)], ...(text(d.update_time) && images.length
      ? [['转账凭证', <>{images.map((src) => <span key={src}>{pic(src)}</span>)}</>], ['转账时间', text(d.update_time)]] : [])] as Array<[string, React.ReactNode]> : []),
    ...(status !== 0 && status !== 1 ? [['审核未通过原因', text(d.refusal)]] as Array<[string, string]> : []),
  ] : [];
  return <Dialog title="转账信息" width={540} onClose={onClose}>{d ? <Facts items={items} /> : <div className="bo-table-note">加载中…</div>}</Dialog>;
}

export function TransferMarkDialog({ row, toast, onDone, onClose }: { row: Row; toast(t: string, kind?: ToastKind): void; onDone(): void; onClose(): void }) {
  const [mark, setMark] = useState(text(row.mark));
  const [busy, setBusy] = useState(false);
  const save = async () => {
    setBusy(true);
    try {
      await call('workbench', { method: 'post', path: `financial/mark/${idOf(row)}`, encoding: 'flat', body: { mark } });
      toast('备注成功', 'success');
      onDone();
    } catch (e) {
      reportFailure(toast, e, '备注失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = <><button type="button" className="bo-btn" onClick={onClose}>取消</button><button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save()}>确定</button></>;
  return <Dialog title="备注" width={420} onClose={onClose} footer={footer}><textarea name="mark" placeholder="请输入备注" value={mark} onChange={(e) => setMark(e.target.value)} /></Dialog>;
}

/** "申请转账": the amount is checked before anything is sent. */
export function TransferApplyDialog({ toast, onDone, onClose }: { toast(t: string, kind?: ToastKind): void; onDone(): void; onClose(): void }) {
  const [amount, setAmount] = useState('');
  const [way, setWay] = useState(1);
  const [mark, setMark] = useState('');
  const [busy, setBusy] = useState(false);
  const save = async () => {
    const refusal = transferRefusal(amount);
    if (refusal) return toast(refusal, 'warning');
    setBusy(true);
    try {
      await call('workbench', { method: 'post', path: 'financial/create', encoding: 'flat', body: { extract_money: amount.trim(), financial_type: way, mark } });
      toast('申请已提交', 'success');
      onDone();
    } catch (e) {
      reportFailure(toast, e, '申请失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = <><button type="button" className="bo-btn" onClick={onClose}>取消</button><button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save()}>确定</button></>;
  return (
    <Dialog title="申请转账" width={440} onClose={onClose} footer={footer}>
      <div className="bo-form">
        <FormRow label="转账金额（元）："><input name="extract_money" value={amount} onChange={(e) => setAmount(e.target.value)} /></FormRow>
        <FormRow label="收款方式：">
          <span className="bo-radios">{Object.entries(TRANSFER_WAYS).map(([v, l]) => <RadioDot key={v} checked={way === Number(v)} onChange={() => setWay(Number(v))}>{l}</RadioDot>)}</span>
        </FormRow>
        <FormRow label="备注："><textarea name="mark" value={mark} onChange={(e) => setMark(e.target.value)} /></FormRow>
      </div>
    </Dialog>
  );
}
