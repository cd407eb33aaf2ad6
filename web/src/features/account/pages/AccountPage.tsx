// 账号与安全: avatar, inline nickname, bound phone, password, login records.
import '../account.css';
import { useEffect, useRef, useState } from 'react';
import { Button, Input, Modal, Tag, message } from 'antd';
import { RiEditLine, RiLockPasswordLine, RiPhoneLine, RiComputerLine } from '@remixicon/react';
import type { AccountPageProps } from '../../../core/workbench/views';
import { AuthStore } from '../../../core/authStore';
import { uploadImage } from '../../../core/uploadImage';
import { AccountApi } from '../api';
import { showFailure, warn } from '../feedback';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';
import { CodeButton } from '../smsCode';
import { avatarRefusal, displayName, localTime, maskPhone, NICKNAME_MAX, NO_NAME, nicknameOutcome, PHONE_RULE } from '../accountRules';

const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

function Avatar({ name }: { name: string }) {
  const info = AuthStore((s) => s.info);
  const [shown, setShown] = useState<string | null>(null);
  const [busy, setBusy] = useState(false);
  const input = useRef<HTMLInputElement>(null);
  const saved = str(info?.avatar);
  const pic = shown ?? saved;

  const chosen = async (file: File | undefined) => {
    if (input.current) input.current.value = '';
    if (!file) return;
    const refused = avatarRefusal(file);
    if (refused) return warn(refused);
    const local = URL.createObjectURL(file);
    setShown(local);
    setBusy(true);
    try {
      const url = await uploadImage(file, 'image');
      await AccountApi.changeInfo({ avatar: url });
      const cur = AuthStore.getState().info;
      AuthStore.getState().setInfo({ ...(cur ?? {}), avatar: url });
      setShown(null);
      void message.success('头像已更新');
    } catch (e) {
      setShown(null);
      showFailure(e, '头像保存失败');
    } finally {
      URL.revokeObjectURL(local);
      setBusy(false);
    }
  };

  return (
    <button type="button" className="acc-avatar" title="点击更换头像" onClick={() => input.current?.click()}>
      {pic ? <img src={pic} alt="" /> : <span className="acc-avatar-i">{[...name][0]}</span>}
      <span className="acc-avatar-hover">{busy ? '上传中' : '更换'}</span>
      <input ref={input} type="file" accept="image/*" hidden aria-label="头像文件"
        onChange={(e) => void chosen(e.target.files?.[0])} />
    </button>
  );
}

function Nickname({ name }: { name: string }) {
  const [editing, setEditing] = useState(false);
  const [typed, setTyped] = useState('');
  const done = useRef(false);

  const start = () => {
    done.current = false;
    setTyped(name === NO_NAME ? '' : name);
    setEditing(true);
  };
  const finish = async (save: boolean) => {
    if (done.current) return;
    done.current = true;
    setEditing(false);
    if (!save) return;
    const out = nicknameOutcome(typed, name);
    if (out.kind === 'cancel') return;
    if (out.kind === 'refuse') return warn(out.text);
    try {
      await AccountApi.changeInfo({ nickname: out.name });
      const cur = AuthStore.getState().info;
      AuthStore.getState().setInfo({ ...(cur ?? {}), nickname: out.name, name: out.name, real_name: out.name });
      void message.success('昵称已更新');
    } catch (e) {
      showFailure(e, '修改失败');
    }
  };

  if (editing) {
    return (
      <Input className="acc-name-input" autoFocus maxLength={NICKNAME_MAX} value={typed} aria-label="昵称"
        onFocus={(e) => e.target.select()} onChange={(e) => setTyped(e.target.value)}
        onKeyDown={(e) => {
          if (e.key === 'Enter') void finish(true);
          if (e.key === 'Escape') void finish(false);
        }}
        onBlur={() => void finish(true)} />
    );
  }
  return (
    <span className="acc-name" title="点击修改昵称，回车或失焦自动保存">
      {name}
      <button type="button" className="acc-pen" aria-label="修改昵称" onClick={start}><RiEditLine size={14} /></button>
    </span>
  );
}

export function PasswordDialog({ open, phone, onClose }: { open: boolean; phone: string; onClose(): void }) {
  const [code, setCode] = useState('');
  const [pwd, setPwd] = useState('');
  const [busy, setBusy] = useState(false);
  const close = () => {
    setCode('');
    setPwd('');
    onClose();
  };
  const confirm = async () => {
    if (!phone) return warn('请先绑定手机号后再修改密码');
    if (!code.trim()) return warn('请先获取并填写短信验证码');
    if (pwd.length < 6) return warn('新密码至少 6 位');
    setBusy(true);
    try {
      await AccountApi.changePassword({ password: pwd, repassword: pwd, sms_code: code.trim() });
      void message.success('修改成功，请重新登录');
      close();
    } catch (e) {
      showFailure(e, '修改失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <Modal open={open} title="修改登录密码" width={400} onCancel={close} destroyOnHidden
      footer={[
        <Button key="c" onClick={close}>取消</Button>,
        <Button key="o" type="primary" disabled={busy} onClick={() => void confirm()}>{busy ? '提交中…' : '确认修改'}</Button>,
      ]}>
      <div className="acc-field"><label>手机号</label>
        <div className="acc-code-row"><span>{phone ? maskPhone(phone) : '未绑定'}</span>
          <CodeButton type="change_pwd" phone={phone} disabled={!phone} check={() => (phone ? null : '请先在账号中心绑定手机号')} />
        </div>
      </div>
      <div className="acc-field"><label>短信验证码</label>
        <Input placeholder="请输入短信验证码" value={code} onChange={(e) => setCode(e.target.value)} /></div>
      <div className="acc-field"><label>新密码</label>
        <Input.Password placeholder="至少 6 位，含字母与数字" value={pwd} onChange={(e) => setPwd(e.target.value)} /></div>
    </Modal>
  );
}

function PhoneDialog({ open, hasPhone, onClose }: { open: boolean; hasPhone: boolean; onClose(): void }) {
  const [phone, setPhone] = useState('');
  const [code, setCode] = useState('');
  const [busy, setBusy] = useState(false);
  const close = () => {
    setPhone('');
    setCode('');
    onClose();
  };
  const confirm = async () => {
    const p = phone.trim();
    if (!PHONE_RULE.test(p)) return warn('请输入正确的手机号');
    if (!code.trim()) return warn('请输入短信验证码');
    setBusy(true);
    try {
      await AccountApi.changePhone({ phone: p, sms_code: code.trim() });
      const cur = AuthStore.getState().info;
      AuthStore.getState().setInfo({ ...(cur ?? {}), phone: p });
      void message.success('手机号已更新');
      close();
    } catch (e) {
      showFailure(e, '修改失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <Modal open={open} title={hasPhone ? '更换手机号' : '绑定手机号'} width={400} onCancel={close} destroyOnHidden
      footer={[
        <Button key="c" onClick={close}>取消</Button>,
        <Button key="o" type="primary" disabled={busy} onClick={() => void confirm()}>确认修改</Button>,
      ]}>
      <div className="acc-field"><label>新手机号</label>
        <div className="acc-code-row">
          <Input maxLength={11} placeholder="请输入新手机号" value={phone} onChange={(e) => setPhone(e.target.value)} />
          <CodeButton type="change_phone" phone={phone.trim()} check={() => (PHONE_RULE.test(phone.trim()) ? null : '请输入正确的手机号')} />
        </div>
      </div>
      <div className="acc-field"><label>短信验证码</label>
        <Input placeholder="请输入新手机号收到的验证码" value={code} onChange={(e) => setCode(e.target.value)} /></div>
    </Modal>
  );
}

type LoginLog = { state: 'loading' } | { state: 'failed' } | { state: 'ok'; list: Array<Record<string, unknown>> };

function LoginRecords() {
  const [log, setLog] = useState<LoginLog>({ state: 'loading' });
  useEffect(() => {
    let live = true;
    AccountApi.loginLog()
      .then((list) => live && setLog({ state: 'ok', list: list.slice(0, 20) }))
      .catch(() => live && setLog({ state: 'failed' }));
    return () => {
      live = false;
    };
  }, []);
  const list = log.state === 'ok' ? log.list : [];
  return (
    <SettingsSection title="登录记录" desc={list.length > 0 ? `共 ${list.length} 条 · 仅显示最近 20 条` : undefined}>
      {log.state === 'failed' && <div className="acc-empty">获取失败，请稍后重试</div>}
      {log.state === 'ok' && list.length === 0 && <div className="acc-empty">暂无登录记录</div>}
      {list.map((r, i) => {
        const ip = str(r.ip);
        return (
          <SettingsRow key={i} icon={<RiComputerLine size={16} />} title={i === 0 ? '桌面端 · 当前登录' : '桌面端登录'}
            desc={`${localTime(r.login_time) || '未知时间'}${ip ? ` · IP ${ip}` : ''}`}
            right={i === 0 ? <Tag color="green">本机</Tag> : undefined} />
        );
      })}
    </SettingsSection>
  );
}

export function AccountPage(_props: AccountPageProps) {
  const info = AuthStore((s) => s.info);
  const [pwdOpen, setPwdOpen] = useState(false);
  const [phoneOpen, setPhoneOpen] = useState(false);
  const name = displayName(info);
  const account = str(info?.account) || NO_NAME;
  const merchant = str(info?.merchant_name);
  const phone = str(info?.phone);
  return (
    <div className="acc-page">
      <SettingsSection title="当前账号">
        <div className="acc-head">
          <Avatar name={name} />
          <div className="acc-head-main">
            <Nickname name={name} />
            <div className="acc-head-sub">账号 {account}{merchant ? ` · ${merchant}` : ''}</div>
          </div>
          <Tag color="green">已登录</Tag>
        </div>
      </SettingsSection>
      <SettingsSection title="账号资料">
        <SettingsRow icon={<RiPhoneLine size={16} />} title="绑定手机号" desc={phone ? maskPhone(phone) : '尚未绑定，绑定后可用于登录与找回密码'}
          right={<a onClick={() => setPhoneOpen(true)}>{phone ? '更换' : '去绑定'}</a>} />
      </SettingsSection>
      <SettingsSection title="安全设置" desc="修改后需重新登录">
        <SettingsRow icon={<RiLockPasswordLine size={16} />} title="修改登录密码" desc="建议定期更换，至少 6 位含字母与数字" onClick={() => setPwdOpen(true)} />
      </SettingsSection>
      <LoginRecords />
      <PasswordDialog open={pwdOpen} phone={phone} onClose={() => setPwdOpen(false)} />
      <PhoneDialog open={phoneOpen} hasPhone={!!phone} onClose={() => setPhoneOpen(false)} />
    </div>
  );
}
