// 知识与记忆: the preferences the AI keeps, the switch, forgetting and adding.
import '../account.css';
import { useCallback, useEffect, useState } from 'react';
import { Button, Input } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import { AccountApi } from '../api';
import { localTime } from '../accountRules';
import { showFailure, warn } from '../feedback';
import { SettingsRow, SettingsSection, SettingsSwitch } from '../../../ui/Settings';

const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

export function MemoryPage({ toast }: AccountPageProps) {
  const [on, setOn] = useState(true);
  const [list, setList] = useState<Array<Record<string, unknown>> | null>(null);
  const [adding, setAdding] = useState(false);
  const [text, setText] = useState('');
  const load = useCallback(() => AccountApi.memories().then(setList, () => setList([])), []);
  useEffect(() => void load(), [load]);
  const toggle = async (next: boolean) => {
    setOn(next);
    try {
      await AccountApi.switchMemory(next);
    } catch (e) {
      setOn(!next);
      showFailure(e, '设置失败');
    }
  };
  const forget = async (id: unknown) => {
    try {
      await AccountApi.forgetMemory(id as number | string);
      setList((l) => (l ?? []).filter((m) => m.id !== id));
      toast('已忘记', 'success');
    } catch (e) {
      showFailure(e, '操作失败');
    }
  };
  const save = async () => {
    if (!text.trim()) return warn('请输入要记住的内容');
    try {
      await AccountApi.addMemory(text.trim());
      setText('');
      setAdding(false);
      void load();
      toast('已添加记忆', 'success');
    } catch (e) {
      showFailure(e, '添加失败');
    }
  };
  return (
    <div className="acc-page">
      <SettingsSection title="记忆开关">
        <SettingsRow title="允许 AI 记住经营偏好" desc="关闭后 AI 不再沉淀新的偏好，已有记忆仍然生效"
          right={<SettingsSwitch on={on} onChange={(v) => void toggle(v)} />} />
      </SettingsSection>
      <SettingsSection title="已记住的偏好" desc={list === null ? '加载中…' : `${list.length} 条`}>
        {list !== null && list.length === 0 && <SettingsRow title="暂无记忆" desc="在对话里多说几次你的习惯，AI 会自动沉淀" />}
        {(list ?? []).map((m, i) => (
          <SettingsRow key={str(m.id) || i} title={str(m.content)} desc={localTime(m.create_time)}
            right={<a onClick={() => void forget(m.id)}>忘记</a>} />
        ))}
        <SettingsRow title="手动添加一条记忆" desc="把固定的经营偏好直接写下来，AI 会一直记得"
          right={<a onClick={() => setAdding(true)}>添加</a>} />
        {adding && (
          <div className="acc-add">
            <Input.TextArea rows={3} placeholder="例如：报价一律含税、改价前必须先确认" value={text} onChange={(e) => setText(e.target.value)} />
            <Button type="primary" onClick={() => void save()}>保存记忆</Button>
          </div>
        )}
      </SettingsSection>
    </div>
  );
}
