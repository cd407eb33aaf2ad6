// 系统设置: start with the system, task notices, the log, the local-data wipe,
// the notification subscriptions and the about rows.
import '../account.css';
import { useCallback, useEffect, useState } from 'react';
import { Button, Input, Modal, Select, Tag, message } from 'antd';
import { RiDeleteBinLine } from '@remixicon/react';
import type { AccountPageProps } from '../../../core/workbench/views';
import { getAutostartReal, isDesktopShell, openDirInExplorer, openExternal } from '../../../desktop/bridge';
import { getAutostart, getNotifyEnabled, getSystem, setAutostart, setNotifyEnabled, setSystem, showNotification } from '../../../core/settings';
import { diagLog, getLogDir, readLogRing } from '../../../core/localLog';
import { loginRedirect } from '../../../core/forcedOut';
import { AccountApi } from '../api';
import { showFailure, warn } from '../feedback';
import { agreementUrl } from '../links';
import { SettingsRow, SettingsSection, SettingsSwitch } from '../../../ui/Settings';
import { wipeLocalData } from '../wipeLocal';
import type { ToastKind } from '../../../core/toast';

export const WIPE_REDIRECT_MS = 400;
const CHANNELS = ['站内信', '企微', '短信', '邮件'];
const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
type Rec = Record<string, unknown>;

function General({ toast, open }: { toast(t: string, kind?: ToastKind): void; open(key: string): void }) {
  const [autostart, setAuto] = useState(getAutostart);
  const [notify, setNotify] = useState(getNotifyEnabled);
  useEffect(() => {
    let live = true;
    void getSystem().then((s) => {
      if (!live) return;
      if (typeof s.autostart === 'boolean') setAuto(s.autostart);
      if (typeof s.notify === 'boolean') setNotify(s.notify);
      void getAutostartReal().then((real) => live && typeof real === 'boolean' && setAuto(real));
    });
    return () => {
      live = false;
    };
  }, []);
  const toggleAuto = (on: boolean) => {
    setAuto(on);
    void setSystem({ autostart: on });
    void setAutostart(on);
    void diagLog('settings.autostart', on ? 'on' : 'off');
    toast(on ? '已开启开机自启（桌面端生效）' : '已关闭开机自启', 'success');
  };
  const toggleNotify = (on: boolean) => {
    setNotify(on);
    void setSystem({ notify: on });
    setNotifyEnabled(on);
    void diagLog('settings.notify', on ? 'on' : 'off');
    toast(on ? '任务完成将推送系统通知' : '已关闭任务通知', 'success');
    if (on) void showNotification('通知已开启', '任务完成时会在这里收到系统通知');
  };
  return (
    <SettingsSection title="通用">
      <SettingsRow title="开机自动启动" desc={isDesktopShell() ? '随系统启动衡岫 Zuzu' : '安装桌面端后生效（当前为浏览器环境）'}
        right={<SettingsSwitch on={autostart} onChange={toggleAuto} />} />
      <SettingsRow title="任务完成通知" desc="AI 长任务结束 / 定时任务结果推送到系统通知"
        right={<SettingsSwitch on={notify} onChange={toggleNotify} />} />
      {/* The account pages the account menu does not list are reached from here. */}
      <SettingsRow title="外观" onClick={() => open('appearance')} />
      <SettingsRow title="知识与记忆" onClick={() => open('memory')} />
      <SettingsRow title="切换商户 / 门店" onClick={() => open('switchStore')} />
    </SettingsSection>
  );
}

function Diagnostics({ toast }: { toast(t: string, kind?: ToastKind): void }) {
  const [dir, setDir] = useState<string | null>(null);
  const shell = isDesktopShell();
  useEffect(() => {
    let live = true;
    if (shell) void getLogDir().then((d) => live && setDir(d));
    return () => {
      live = false;
    };
  }, [shell]);
  const open = async () => {
    if (!shell) return toast('浏览器/dev 环境日志存于本地缓存，桌面端打包后可查看文件日志', 'info');
    const folder = dir ?? '';
    void diagLog('settings.open_log');
    if ((await openDirInExplorer(folder)) || (await openExternal(folder))) return;
    warn(`打开日志目录失败：${folder}`);
  };
  const wipe = () => {
    Modal.confirm({
      title: '清空本地数据',
      content: '将清除本机全部缓存与本地配置（含外观 / 偏好），并退出登录。云端数据不受影响，重新登录后可恢复。',
      okText: '确认清空', okButtonProps: { danger: true }, cancelText: '取消',
      onOk: async () => {
        await wipeLocalData();
        toast('本地数据已清空，正在退出登录', 'success');
        window.setTimeout(() => loginRedirect.go(), WIPE_REDIRECT_MS);
      },
    });
  };
  return (
    <SettingsSection title="日志与诊断">
      <SettingsRow title="运行日志" desc={shell ? dir ?? '' : `本地诊断日志 · 最近 ${readLogRing().length} 条`}
        right={<a onClick={() => void open()}>打开</a>} />
      <SettingsRow danger title="清空本地数据" desc="会退出登录并清除全部本地缓存与配置，不影响云端数据"
        right={<a className="acc-danger" onClick={wipe}>清空</a>} />
    </SettingsSection>
  );
}

function Subscriptions() {
  const [msgs, setMsgs] = useState<Rec[]>([]);
  const [templates, setTemplates] = useState<Rec[]>([]);
  const [dialog, setDialog] = useState(false);
  const [key, setKey] = useState('');
  const [channel, setChannel] = useState(CHANNELS[0]);
  const [template, setTemplate] = useState(0);
  const load = useCallback(async () => {
    try {
      const r = await AccountApi.notifyOverview();
      setMsgs(r.messages);
      setTemplates(r.templates);
    } catch (e) {
      setMsgs([]);
      showFailure(e, '消息数据加载失败');
    }
  }, []);
  useEffect(() => void load(), [load]);
  const firstTemplate = () => Number(templates[0]?.id ?? 0) || 0;
  const openDialog = () => {
    setKey('');
    setChannel(CHANNELS[0]);
    setTemplate(firstTemplate());
    setDialog(true);
  };
  const read = async (m: Rec) => {
    if (Number(m.status) === 1) return;
    try {
      await AccountApi.notifyRead(m.id);
      await load();
    } catch (e) {
      showFailure(e, '操作失败');
    }
  };
  const remove = async (m: Rec) => {
    try {
      await AccountApi.notifyDelete(m.id);
      void message.success('已删除');
      await load();
    } catch (e) {
      showFailure(e, '删除失败');
    }
  };
  const add = async () => {
    if (!key.trim()) return warn('请填写事件 Key');
    try {
      await AccountApi.notifySubscribe({ event_key: key.trim(), channel, template_id: template });
      void message.success('订阅已添加');
      setDialog(false);
      await load();
    } catch (e) {
      showFailure(e, '添加失败');
    }
  };
  return (
    <SettingsSection title="消息通知" desc="聚合各模块消息，按订阅规则推送，与预警中心同源"
      extra={<Button size="small" onClick={openDialog}>添加订阅</Button>}>
      {msgs.length === 0 && <div className="acc-empty">暂无消息记录</div>}
      {msgs.map((m, i) => (
        <SettingsRow key={str(m.id) || i} onClick={() => void read(m)}
          title={<>{str(m.message)}{Number(m.status) !== 1 && <span className="acc-unread"> ● 未读</span>}</>}
          desc={[m.source, m.channel, m.time, m.level].map(str).filter(Boolean).join(' · ')}
          right={<button type="button" className="acc-icon-btn" aria-label="删除" onClick={(e) => { e.stopPropagation(); void remove(m); }}>
            <RiDeleteBinLine size={15} /></button>} />
      ))}
      <Modal open={dialog} title="添加订阅" width={460} okText="添加" cancelText="取消" onOk={() => void add()} onCancel={() => setDialog(false)}>
        <div className="acc-field"><label>事件 Key</label>
          <Input placeholder="如 stock_warn / order_paid" value={key} onChange={(e) => setKey(e.target.value)} />
          <div className="acc-note">与预警中心共用的事件标识，触发后按下方通道推送。</div></div>
        <div className="acc-field"><label>推送通道</label>
          <Select value={channel} onChange={setChannel} options={CHANNELS.map((c) => ({ label: c, value: c }))} /></div>
        <div className="acc-field"><label>消息模板</label>
          <Select value={template} onChange={setTemplate}
            options={[{ label: '默认', value: 0 }, ...templates.map((t) => ({ label: str(t.name), value: Number(t.id) }))]} /></div>
      </Modal>
    </SettingsSection>
  );
}

export function SystemPage({ toast, open }: AccountPageProps) {
  return (
    <div className="acc-page">
      <General toast={toast} open={open} />
      <Diagnostics toast={toast} />
      <Subscriptions />
      <SettingsSection title="关于">
        <SettingsRow title="服务协议与隐私政策" right={<a onClick={() => void openExternal(agreementUrl())}>查看</a>} />
        <SettingsRow title="衡岫 Zuzu" desc="商家私域经营工作台" right={<Tag>桌面端</Tag>} />
      </SettingsSection>
    </div>
  );
}
