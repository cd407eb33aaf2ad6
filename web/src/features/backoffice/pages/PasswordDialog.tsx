// "修改密码" of an administrator. The two entries live only in this dialog's
// state, masked; they go out in the one request and are never logged or kept.
import { useState } from 'react';
import { Dialog } from '../../../list/backoffice/basic';
import { reportFailure, type ToastKind } from '../../../core/toast';

/** The refusal of two entries before any request, or null when they may be sent. */
export function passwordProblem(pwd: string, again: string): string | null {
  if (!pwd || !again) return '请输入密码';
  if (pwd !== again) return '两次密码输入不一致';
  return null;
}

export function PasswordDialog({ name, send, toast, onClose }: {
  name?: string; send(body: { pwd: string; againPassword: string }): Promise<unknown>; toast(text: string, kind?: ToastKind): void; onClose(): void;
}) {
  const [pwd, setPwd] = useState('');
  const [again, setAgain] = useState('');
  const [busy, setBusy] = useState(false);
  const submit = async () => {
    const problem = passwordProblem(pwd, again);
    if (problem) return toast(problem, 'warning');
    setBusy(true);
    try {
      await send({ pwd, againPassword: again });
      setPwd('');
      setAgain('');
      toast('修改密码成功', 'success');
      onClose();
    } catch (e) {
      reportFailure(toast, e, '修改密码失败');
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={onClose}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void submit()}>{busy ? '保存中…' : '确定'}</button>
    </>
  );
  return (
    <Dialog title={name ? `修改密码 - ${name}` : '修改密码'} width={400} onClose={() => !busy && onClose()} footer={footer}>
      <div className="bo-form">
        <div className="bo-form-row" data-field="pwd">
          <span className="bo-form-label req">密码：</span>
          <span className="bo-form-field"><input name="pwd" type="password" autoComplete="new-password" value={pwd} onChange={(e) => setPwd(e.target.value)} /></span>
        </div>
        <div className="bo-form-row" data-field="againPassword">
          <span className="bo-form-label req">确认密码：</span>
          <span className="bo-form-field"><input name="againPassword" type="password" autoComplete="new-password" value={again} onChange={(e) => setAgain(e.target.value)} /></span>
        </div>
      </div>
    </Dialog>
  );
}
