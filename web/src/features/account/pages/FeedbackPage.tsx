// 意见反馈: a ticket per submission, the user's tickets and other channels.
import '../account.css';
import { useCallback, useEffect, useState } from 'react';
import { Button, Input, Tag } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import { openExternal } from '../../../desktop/bridge';
import { AccountApi } from '../api';
import { showFailure, warn } from '../feedback';
import { contactUrl } from '../links';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';

const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

export function FeedbackPage({ toast }: AccountPageProps) {
  const [content, setContent] = useState('');
  const [contact, setContact] = useState('');
  const [busy, setBusy] = useState(false);
  const [ticket, setTicket] = useState<string | null>(null);
  const [list, setList] = useState<Array<Record<string, unknown>>>([]);
  const load = useCallback(() => AccountApi.feedbacks().then(setList, () => setList([])), []);
  useEffect(() => void load(), [load]);
  const submit = async () => {
    if (!content.trim()) return warn('请先描述你遇到的问题或建议');
    setBusy(true);
    try {
      const t = await AccountApi.sendFeedback({ type: 'suggest', content: content.trim(), contact: contact.trim() });
      setTicket(t);
      toast(`已提交，工单号 ${t}`, 'success');
      setContent('');
      setContact('');
      void load();
    } catch (e) {
      showFailure(e, '提交失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="acc-page">
      {ticket !== null && <SettingsSection title="提交成功"><div className="acc-card">工单号 {ticket}，我们会尽快处理</div></SettingsSection>}
      <SettingsSection title="问题描述">
        <Input.TextArea rows={4} placeholder="例如：在「任务中心」里点某条任务，右侧详情偶尔空白，刷新后恢复" value={content} onChange={(e) => setContent(e.target.value)} />
        <Input placeholder="联系方式（选填，便于我们回复）" value={contact} onChange={(e) => setContact(e.target.value)} />
        <Button type="primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '提交反馈'}</Button>
      </SettingsSection>
      <SettingsSection title="我的反馈" desc={`共 ${list.length} 条`}>
        {list.length === 0 && <SettingsRow title="暂无反馈记录" desc="提交后会出现在这里，可查看处理进度" />}
        {list.map((f, i) => (
          <SettingsRow key={i} title={str(f.content)}
            desc={`${str(f.status_text)} · ${str(f.create_time)}${f.reply ? ` · 回复：${str(f.reply)}` : ''}`}
            right={<Tag>{str(f.status_text)}</Tag>} />
        ))}
      </SettingsSection>
      <SettingsSection title="其他渠道">
        <SettingsRow title="在对话里直接说" desc="对 AI 说「我要反馈一个问题」，会带上当前上下文" right={<Tag color="green">推荐</Tag>} />
        <SettingsRow title="联系服务商" desc="工作日 9:00-18:00 · 企业微信在线" right={<a onClick={() => void openExternal(contactUrl())}>去联系</a>} />
      </SettingsSection>
    </div>
  );
}
