// The SMS tab of the code mode: phone and code (step 1), then a password and
// the agreement (step 2); a phone that is new to the server is registered, a
// known one logs in. Sending a code needs a passed slider captcha, which counts
// for 5 minutes per phone number (session storage "sms_cap_pass_<phone>").
import './login.css';
import { useEffect, useRef, useState } from 'react';
import { Button, Checkbox, Input, message } from 'antd';
import { useNavigate } from 'react-router-dom';
import { openExternal } from '../../desktop/bridge';
import { AuthStore, runLoginHooks, userRecord } from '../../core/authStore';
import { globalToast, reportFailure } from '../../core/toast';
import { AuthApi } from '../../core/authApi';
import { agreementUrl, privacyUrl } from '../../core/loginConfig';
import { SliderCaptcha } from './SliderCaptcha';

export const PHONE_PATTERN = /^1[3-9]\d{9}$/;
const CODE_PATTERN = /^\d{4}$/;
const PASS_KEY = 'sms_cap_pass_';
export const CAPTCHA_PASS_MS = 5 * 60 * 1000;
const COUNTDOWN_S = 60;

/** Whether a captcha was passed for `phone` less than 5 minutes ago. */
export function captchaPassFresh(phone: string, now = Date.now()): boolean {
  try {
    const at = Number(window.sessionStorage.getItem(PASS_KEY + phone));
    return Number.isFinite(at) && at > 0 && at <= now && now - at < CAPTCHA_PASS_MS;
  } catch {
    return false;
  }
}

export function recordCaptchaPass(phone: string): void {
  try {
    window.sessionStorage.setItem(PASS_KEY + phone, String(Date.now()));
  } catch {
    /* without storage the next send asks again */
  }
}

export function SmsRegister({ active }: { active: boolean }) {
  const navigate = useNavigate();
  const [step, setStep] = useState<1 | 2>(1);
  const [phone, setPhone] = useState('');
  const [code, setCode] = useState('');
  const [pwd, setPwd] = useState('');
  const [pwd2, setPwd2] = useState('');
  const [agreed, setAgreed] = useState(false);
  const [sending, setSending] = useState(false);
  const [countdown, setCountdown] = useState(0);
  const [captchaOpen, setCaptchaOpen] = useState(false);
  const [submitting, setSubmitting] = useState(false);
  const timer = useRef<number | null>(null);

  useEffect(() => {
    if (!active) setStep(1);
  }, [active]);
  useEffect(() => () => {
    if (timer.current !== null) window.clearInterval(timer.current);
  }, []);

  const startCountdown = () => {
    if (timer.current !== null) window.clearInterval(timer.current);
    setCountdown(COUNTDOWN_S);
    timer.current = window.setInterval(() => {
      setCountdown((s) => {
        if (s <= 1) {
          if (timer.current !== null) window.clearInterval(timer.current);
          timer.current = null;
          return 0;
        }
        return s - 1;
      });
    }, 1000);
  };

  const checkPhone = (): string | null => {
    const p = phone.trim();
    if (!PHONE_PATTERN.test(p)) {
      void message.warning('请输入正确的手机号');
      return null;
    }
    return p;
  };
  const checkCode = (): boolean => {
    if (!CODE_PATTERN.test(code)) {
      void message.warning('请输入 4 位短信验证码');
      return false;
    }
    return true;
  };

  const sendWith = async (p: string, verification: string) => {
    setSending(true);
    try {
      await AuthApi.sendLoginCode(p, verification);
      if (verification) recordCaptchaPass(p);
      void message.success('验证码已发送，请查收短信');
      startCountdown();
    } catch (e) {
      reportFailure(globalToast, e, '验证码发送失败，请稍后重试');
    } finally {
      setSending(false);
    }
  };

  const send = () => {
    const p = checkPhone();
    if (!p || sending || countdown > 0) return;
    if (captchaPassFresh(p)) void sendWith(p, '');
    else setCaptchaOpen(true);
  };

  const next = () => {
    if (checkPhone() && checkCode()) setStep(2);
  };

  const submit = async () => {
    const p = checkPhone();
    if (!p || !checkCode()) return;
    if (pwd.length < 6) return void message.warning('密码至少 6 位');
    if (pwd !== pwd2) return void message.warning('两次输入的密码不一致');
    if (!agreed) return void message.warning('请先阅读并同意服务协议与隐私政策');
    setSubmitting(true);
    try {
      const reply = await AuthApi.register({ phone: p, sms_code: code, pwd });
      const token = typeof reply.token === 'string' ? reply.token : '';
      if (token) {
        // The store's token as well as the page-memory one, so the workbench does not wait for a reload.
        AuthStore.getState().setToken(token);
        AuthStore.getState().setInfo(userRecord(reply.user, p));
        runLoginHooks();
      }
      void message.success('注册成功，正在进入工作台');
      window.setTimeout(() => navigate('/'), 300);
    } catch (e) {
      reportFailure(globalToast, e, '注册失败，请稍后重试');
    } finally {
      setSubmitting(false);
    }
  };

  const phoneValid = (v: string) => setPhone(v.slice(0, 11));
  return (
    <div className="login-sms">
      {step === 1 ? (
        <>
          <Input className="login-phone" addonBefore="+86" maxLength={11} placeholder="手机号" value={phone} onChange={(e) => phoneValid(e.target.value)} />
          <div className="login-code-row">
            <Input
              className="login-code"
              placeholder="短信验证码"
              inputMode="numeric"
              maxLength={4}
              value={code}
              onChange={(e) => setCode(e.target.value.replace(/\D/g, '').slice(0, 4))}
            />
            <Button className="login-send" disabled={sending || countdown > 0} onClick={send}>
              {countdown > 0 ? `${countdown}s 后重发` : '发送验证码'}
            </Button>
          </div>
          <Button type="primary" block className="login-next" onClick={next}>
            下一步
          </Button>
        </>
      ) : (
        <>
          <Input.Password className="login-pwd" placeholder="设置密码（至少 6 位）" value={pwd} onChange={(e) => setPwd(e.target.value)} />
          <Input.Password className="login-pwd2" placeholder="确认密码" value={pwd2} onChange={(e) => setPwd2(e.target.value)} />
          <Checkbox className="login-agree" checked={agreed} onChange={(e) => setAgreed(e.target.checked)}>
            已阅读并同意衡岫
            <a onClick={(e) => { e.preventDefault(); void openExternal(agreementUrl()); }}>《用户协议》</a>
            <a onClick={(e) => { e.preventDefault(); void openExternal(privacyUrl()); }}>《隐私政策》</a>
            ，允许衡岫统一管理本人账号信息
          </Checkbox>
          <div className="login-step2-actions">
            <Button className="login-back" onClick={() => setStep(1)}>
              上一步
            </Button>
            <Button type="primary" className="login-register" loading={submitting} onClick={() => void submit()}>
              登录/注册
            </Button>
          </div>
        </>
      )}
      <SliderCaptcha
        open={captchaOpen}
        onClose={() => setCaptchaOpen(false)}
        onSuccess={(verification) => {
          setCaptchaOpen(false);
          const p = phone.trim();
          if (PHONE_PATTERN.test(p)) void sendWith(p, verification);
        }}
      />
    </div>
  );
}
