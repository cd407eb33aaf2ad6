// 退出登录: the running tasks go on in the cloud; the local data stays.
import '../account.css';
import { useEffect, useState } from 'react';
import { Button, Tag } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import { loginRedirect } from '../../../core/forcedOut';
import { AuthStore } from '../../../core/authStore';
import { stopNoticePolling } from '../../upgrade';
import { AccountApi } from '../api';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';

export const LOGOUT_REDIRECT_MS = 350;

export function LogoutPage({ toast, close }: AccountPageProps) {
  const [running, setRunning] = useState<number | null>(null);
  useEffect(() => {
    let live = true;
    AccountApi.runningCount().catch(() => 0).then((n) => live && setRunning(n));
    return () => {
      live = false;
    };
  }, []);
  const logout = async () => {
    await AccountApi.logout().catch(() => undefined);
    stopNoticePolling();
    await AuthStore.getState().logout();
    toast('已退出登录', 'success');
    window.setTimeout(() => loginRedirect.go(), LOGOUT_REDIRECT_MS);
  };
  return (
    <div className="acc-page">
      <SettingsSection title="退出当前账号">
        <div className="acc-logout">
          <div className="acc-logout-q">确定要退出登录吗？</div>
          <div className="acc-note">退出后需要重新输入账号密码。正在运行的任务会在后台继续，重新登录后可查看。</div>
          <div className="acc-actions">
            <Button onClick={close}>取消</Button>
            <Button type="primary" danger onClick={() => void logout()}>退出登录</Button>
          </div>
        </div>
      </SettingsSection>
      <SettingsSection title="说明">
        <SettingsRow title="正在运行的任务" desc="任务由云端执行，退出登录不影响进度"
          right={<Tag>{running === null ? '查询中…' : running > 0 ? `${running} 个运行中` : '无'}</Tag>} />
        <SettingsRow title="本地数据" desc="缓存与资料库保留在本机，不会因退出而删除" right={<Tag>保留</Tag>} />
      </SettingsSection>
    </div>
  );
}
