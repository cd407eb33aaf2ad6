// The "/login" page: QR scan mode (the default) and code mode with its two tabs,
// SMS registration and password login, beside the product card.
import '../../assets/assets.css';
import { useState, type MouseEvent } from 'react';
import { Tabs } from 'antd';
import { openExternal } from '../../desktop/bridge';
import { loginLogo, loginPictures, loginScenes } from '../../assets';
import { agreementUrl, hotline, privacyUrl } from '../../core/loginConfig';
import { PasswordLogin } from './PasswordLogin';
import { QrLogin } from './QrLogin';
import { SmsRegister } from './SmsRegister';
import './login.css';

type Mode = 'qr' | 'code';
type CodeTab = 'sms' | 'pwd';

function CodeLogin() {
  const [tab, setTab] = useState<CodeTab>('sms');
  return (
    <div className="login-code-mode">
      <h2 className="login-title">验证码登录/注册</h2>
      <p className="login-subtitle">验证通过即注册</p>
      <Tabs
        activeKey={tab}
        onChange={(k) => setTab(k as CodeTab)}
        items={[
          { key: 'sms', label: '验证码注册', children: <SmsRegister active={tab === 'sms'} /> },
          { key: 'pwd', label: '密码登录', children: <PasswordLogin /> },
        ]}
      />
    </div>
  );
}

const open = (url: string) => (e: MouseEvent) => {
  e.preventDefault();
  void openExternal(url);
};

export function LoginPage() {
  const [mode, setMode] = useState<Mode>('qr');
  return (
    <div className="login-page">
      <h1 className="login-sr-only">登录</h1>
      <div className="login-hotline">
        客户服务热线：<span className="hv-num">{hotline()}</span>
      </div>
      <div className="login-card">
        <aside className="login-side" style={{ backgroundImage: `url(${loginPictures.nodes}), linear-gradient(160deg, #2f6bff, #5a8dff)` }}>
          <img className="login-logo" src={loginLogo} alt="" />
          <div className="login-product">衡岫 Zuzu</div>
          <div className="login-slogan">衡岫 · 商家的私域经营工具</div>
          <ul className="login-features">
            <li>
              <strong>开什么店都能用</strong>
              <span>多行业现成经营系统</span>
              <span className="login-scenes">
                {loginScenes.map((sc) => (
                  <img key={sc.name} src={sc.src} alt={sc.name} title={sc.name} />
                ))}
              </span>
            </li>
            <li>
              <strong>AI 帮你做生意</strong>
              <span>经营参谋·增长·内容 AI 专家</span>
            </li>
          </ul>
          <div className="login-ai">
            <img className="login-ai-bot" src={loginPictures.bot} alt="" />
            <img className="login-ai-scene" src={loginPictures.scene} alt="" />
          </div>
        </aside>
        <main className="login-form">
          <button type="button" className="login-switch" onClick={() => setMode(mode === 'qr' ? 'code' : 'qr')}>
            {mode === 'qr' ? '验证码登录/注册' : 'APP扫码登录'}
          </button>
          {mode === 'qr' ? <QrLogin /> : <CodeLogin />}
          <p className="login-terms">
            登录即代表同意
            <a href={agreementUrl()} onClick={open(agreementUrl())}>《用户协议》</a>
            与
            <a href={privacyUrl()} onClick={open(privacyUrl())}>《隐私政策》</a>
          </p>
        </main>
      </div>
    </div>
  );
}
