// The "获取验证码" button of the password and phone dialogs: a slider-captcha
// pass counts for 5 minutes per phone (the login's rule); within it the code is
// sent without a verification, otherwise the captcha opens first. A 60-second
// countdown follows a sent code; its timer stops when the dialog goes.
import { useEffect, useRef, useState } from 'react';
import { Button, message } from 'antd';
import { AuthApi, type VerifyType } from '../../core/authApi';
import { captchaPassFresh, recordCaptchaPass, SliderCaptcha } from '../login';
import { showFailure } from './feedback';

const COUNTDOWN_S = 60;

export function CodeButton({ type, phone, disabled, check }: {
  type: VerifyType;
  /** The number the code goes to. */
  phone: string;
  disabled?: boolean;
  /** A refusal text shown instead of sending, or null. */
  check(): string | null;
}) {
  const [sending, setSending] = useState(false);
  const [left, setLeft] = useState(0);
  const [captcha, setCaptcha] = useState(false);
  const timer = useRef<number | null>(null);
  const stop = () => {
    if (timer.current !== null) window.clearInterval(timer.current);
    timer.current = null;
  };
  useEffect(() => stop, []);

  const sendWith = async (verification: string) => {
    setSending(true);
    try {
      await AuthApi.sendCode(type, phone, verification);
      if (verification) recordCaptchaPass(phone);
      void message.success('验证码已发送');
      stop();
      setLeft(COUNTDOWN_S);
      timer.current = window.setInterval(() => setLeft((s) => {
        if (s <= 1) stop();
        return Math.max(0, s - 1);
      }), 1000);
    } catch (e) {
      showFailure(e, '发送失败');
    } finally {
      setSending(false);
    }
  };

  const click = () => {
    const refused = check();
    if (refused) return void message.warning(refused);
    if (left > 0 || sending) return;
    if (captchaPassFresh(phone)) void sendWith('');
    else setCaptcha(true);
  };

  return (
    <>
      <Button className="acc-code-btn" disabled={disabled || sending || left > 0} onClick={click}>
        {sending ? '发送中…' : left > 0 ? `${left}s 后重发` : '获取验证码'}
      </Button>
      <SliderCaptcha open={captcha} onClose={() => setCaptcha(false)}
        onSuccess={(v) => { setCaptcha(false); void sendWith(v); }} />
    </>
  );
}
