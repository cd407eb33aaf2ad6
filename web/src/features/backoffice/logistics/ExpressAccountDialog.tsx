// "月结账号编辑": the company's stored credentials, the password masked; only the
// fields the company needs are shown and sent. The typed values live in this
// dialog's state only.
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import type { DialogProps } from '../../../list/definePage';
import { Box } from '../orders/OrderDialogs';
import { accountBody, accountFields, storedValues } from './expressAccount';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function ExpressAccountDialog({ row, page, busy, close }: DialogProps) {
  const fields = accountFields(row ?? {});
  const id = encodeURIComponent(text(row?.id));
  const [values, setValues] = useState<Record<string, string>>({});
  useEffect(() => {
    call('workbench', { method: 'get', path: `expr/partner/${id}/form` }).then((r) => setValues(storedValues(r)), () => undefined);
  }, [id]);
  const ok = async () => {
    const got = accountBody(fields, values);
    if ('error' in got) return page.toast(got.error, 'warning');
    const done = await page.store.getState().run(() => call('workbench', { method: 'post', path: `expr/partner/${id}`, body: got.body }), { failure: '修改失败' });
    if (done) {
      page.toast('修改成功', 'success');
      close();
    }
  };
  const name = text(row?.name);
  return (
    <Box title={`月结账号编辑${name ? ` - ${name}` : ''}`} width={420} busy={busy} okText="确定" busyText="提交中…" close={close} onOk={() => void ok()}>
      {fields.map((f) => (
        <label key={f.key} className="bo-form-row">{f.label}：
          <input name={f.key} type={f.secret ? 'password' : 'text'} autoComplete="off" value={values[f.key] ?? ''}
            onChange={(e) => setValues({ ...values, [f.key]: e.target.value })} />
        </label>
      ))}
    </Box>
  );
}
