// The password tab of the code mode, with "记住账号": the last login name lives
// in the credential "remember_account" (never the password).
import './login.css';
import { useEffect, useState } from 'react';
import { Button, Checkbox, Input, message } from 'antd';
import { useNavigate } from 'react-router-dom';
import { credentialDelete, credentialGet, credentialSet } from '../../desktop/bridge';
import { AuthStore } from '../../core/authStore';
import { globalToast, reportFailure } from '../../core/toast';

export function PasswordLogin() {
  const navigate = useNavigate();
  const [account, setAccount] = useState('');
  const [password, setPassword] = useState('');
  const [remember, setRemember] = useState(false);
  const [busy, setBusy] = useState(false);

  useEffect(() => {
    let live = true;
    credentialGet('remember_account')
      .then((name) => {
        if (!live || typeof name !== 'string' || name.trim() === '') return;
        // A name the user began to type meanwhile is kept.
        setAccount((typed) => typed || name);
        setRemember(true);
      })
      .catch(() => undefined);
    return () => {
      live = false;
    };
  }, []);

  const onRemember = (on: boolean) => {
    setRemember(on);
    if (!on) void credentialDelete('remember_account').catch(() => undefined);
  };

  const submit = async () => {
    if (busy) return;
    const name = account.trim();
    if (!name || !password) return void message.warning('请输入账号和密码');
    setBusy(true);
    try {
      await AuthStore.getState().login(name, password);
      if (remember && name) void credentialSet('remember_account', name).catch(() => undefined);
      else void credentialDelete('remember_account').catch(() => undefined);
      void message.success('登录成功');
      navigate('/');
    } catch (e) {
      reportFailure(globalToast, e, '登录失败');
    } finally {
      setBusy(false);
    }
  };

  return (
    <div className="login-password">
      <Input className="login-account" placeholder="手机号 / 账号" value={account} onChange={(e) => setAccount(e.target.value)} onPressEnter={() => void submit()} />
      <Input.Password className="login-secret" placeholder="登录密码" value={password} onChange={(e) => setPassword(e.target.value)} onPressEnter={() => void submit()} />
      <div className="login-remember-row">
        <Checkbox className="login-remember" checked={remember} onChange={(e) => onRemember(e.target.checked)}>
          记住账号
        </Checkbox>
        <span className="login-hint">忘记密码请联系管理员重置</span>
      </div>
      <Button type="primary" block className="login-submit" loading={busy} onClick={() => void submit()}>
        登 录
      </Button>
    </div>
  );
}
