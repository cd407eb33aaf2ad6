// The printer dialog (account fields by printer type) and the receipt
// template dialog of the printer list. The secret is masked and stays in the
// dialog's state until it is posted.
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { Dialog, OnOffSwitch, RadioDot } from '../../../list/backoffice/basic';
import type { Row, Values } from '../../../list/listCore';
import { PRINTER_TYPES, printerBody, printerFields, printerForm, type PrinterValues } from './printer';

export function PrinterDialog({ row, busy, save, close }: { row: Row | null; busy: boolean; save(v: Values): Promise<boolean>; close(): void }) {
  const [v, setV] = useState<PrinterValues>(() => printerForm(row));
  const put = (k: keyof PrinterValues, x: unknown) => setV((s) => ({ ...s, [k]: x }));
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy || !v.printer_name.trim()} onClick={() => void save(printerBody(v))}>{busy ? '提交中…' : '提交'}</button>
    </>
  );
  const line = (label: string, key: string, body: JSX.Element) => (
    <div className="bo-form-row" data-field={key} key={key}>
      <span className="bo-form-label">{label}</span>
      <span className="bo-form-field">{body}</span>
    </div>
  );
  return (
    <Dialog title={row ? '修改打印机' : '添加打印机'} width={560} onClose={close} footer={footer}>
      <div className="bo-form">
        {line('打印机类型：', 'type', (
          <span className="bo-segmented">
            {PRINTER_TYPES.map((t) => (
              <button type="button" key={t.value} className={`bo-seg${v.type === t.value ? ' on' : ''}`} aria-pressed={v.type === t.value} onClick={() => put('type', t.value)}>{t.label}</button>
            ))}
          </span>
        ))}
        {line('打印机名称：', 'printer_name', <input name="printer_name" value={v.printer_name} placeholder="请输入打印机名称" onChange={(e) => put('printer_name', e.target.value)} />)}
        {printerFields(v.type).map((f) => line(`${f.label}：`, f.key, (
          <input name={f.key} type={f.secret ? 'password' : 'text'} autoComplete={f.secret ? 'new-password' : 'off'} value={v[f.key]} placeholder={f.placeholder} onChange={(e) => put(f.key, e.target.value)} />
        )))}
        {line('打印联数：', 'times', <input name="times" type="number" min={1} value={v.times} onChange={(e) => put('times', e.target.value)} />)}
        {line('打印时机：', 'print_type', (
          <span className="bo-radios">
            <RadioDot checked={Number(v.print_type) === 1} onChange={() => put('print_type', 1)}>支付后</RadioDot>
            <RadioDot checked={Number(v.print_type) === 2} onChange={() => put('print_type', 2)}>下单后</RadioDot>
          </span>
        ))}
        {line('是否开启：', 'status', <OnOffSwitch checked={Number(v.status) === 1} onChange={(on) => put('status', on ? 1 : 0)} />)}
      </div>
    </Dialog>
  );
}

const templateOf = (reply: unknown): string => {
  if (typeof reply === 'string') return reply;
  if (reply && typeof reply === 'object' && typeof (reply as Row).print_content === 'string') return (reply as Row).print_content as string;
  return '';
};

export function ReceiptDialog({ name, load, send, close }: { name: string; load(): Promise<unknown>; send(text: string): Promise<unknown>; close(): void }) {
  const [text, setText] = useState('');
  const [busy, setBusy] = useState(false);
  useEffect(() => {
    let live = true;
    load().then((r) => live && setText(templateOf(r)), () => live && setText(''));
    return () => {
      live = false;
    };
    // Loaded once per dialog.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);
  const submit = async () => {
    setBusy(true);
    // The dialog closes whatever the outcome; the request wrapper shows a refusal.
    await send(text).catch(() => undefined);
    setBusy(false);
    close();
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>{busy ? '保存中…' : '保存'}</button>
    </>
  );
  return (
    <Dialog title={`小票内容 · ${name}`} width={560} onClose={close} footer={footer}>
      <textarea name="print_content" className="bo-mono" rows={14} value={text} onChange={(e) => setText(e.target.value)}
        placeholder="请输入小票内容模板（{收银员姓名}、{店铺名称}、{订单号}、{下单时间}、{商品列表}…）" />
    </Dialog>
  );
}
