// 消息: system, upgrade, service and campaign messages of the account.
import '../account.css';
import { useEffect, useState } from 'react';
import { Button, Tag } from 'antd';
import { RiGiftLine, RiNotification3Line, RiCustomerService2Line, RiUploadCloud2Line } from '@remixicon/react';
import type { AccountPageProps } from '../../../core/workbench/views';
import { AccountApi } from '../api';
import { showFailure } from '../feedback';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';

const KINDS = {
  update: { label: '系统', Icon: RiNotification3Line },
  upgrade: { label: '升级', Icon: RiUploadCloud2Line },
  service: { label: '客服', Icon: RiCustomerService2Line },
  promo: { label: '活动', Icon: RiGiftLine },
} as const;
type Kind = keyof typeof KINDS;
export const kindOf = (k: unknown): Kind => (typeof k === 'string' && k in KINDS ? (k as Kind) : 'promo');
const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

export function MessagesPage({ toast }: AccountPageProps) {
  const [list, setList] = useState<Array<Record<string, unknown>> | null>(null);
  const [unread, setUnread] = useState(0);
  useEffect(() => {
    let live = true;
    AccountApi.messages()
      .then((r) => live && (setList(r.list), setUnread(r.unread)))
      .catch(() => live && setList([]));
    return () => {
      live = false;
    };
  }, []);
  const readAll = async () => {
    try {
      await AccountApi.readAllMessages();
      setList((l) => (l ?? []).map((m) => ({ ...m, is_read: 1 })));
      setUnread(0);
      toast('已全部标为已读', 'success');
    } catch (e) {
      showFailure(e, '操作失败');
    }
  };
  const desc = list === null ? '加载中…' : unread > 0 ? `${unread} 条未读` : '系统更新、客服回复与运营活动都会出现在这里';
  return (
    <div className="acc-page">
      <SettingsSection title="消息" desc={desc}>
        {list !== null && list.length === 0 && <div className="acc-card">没有新消息</div>}
        {(list ?? []).map((m, i) => {
          const k = KINDS[kindOf(m.kind)];
          const title = str(m.title);
          return (
            <SettingsRow key={i} onClick={() => toast(m.route ? `进入${k.label}：${title}` : title, 'info')}
              icon={<span className="acc-msg-icon"><k.Icon size={16} />{!Number(m.is_read) && <i className="acc-dot" />}</span>}
              title={<>{title}<Tag className="acc-kind">{k.label}</Tag></>} desc={str(m.desc)} right={<a>去查看</a>} />
          );
        })}
      </SettingsSection>
      <SettingsSection title="操作">
        <Button onClick={() => void readAll()}>全部标为已读</Button>
      </SettingsSection>
    </div>
  );
}
