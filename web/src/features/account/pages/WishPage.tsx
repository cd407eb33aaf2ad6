// 功能许愿池: suggestions of the user, voted for on the public account.
import '../account.css';
import { useCallback, useEffect, useState } from 'react';
import { Button, Input, Tag } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import { openExternal } from '../../../desktop/bridge';
import { AccountApi } from '../api';
import { showFailure, warn } from '../feedback';
import { publicSiteUrl } from '../links';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';

const TITLE_MAX = 40;
const CONTENT_MAX = 500;
const STATUS_TAGS = ['收集中', '已采纳', '已上线'];
const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');

/** The line under a wish's title. */
export function wishLine(w: Record<string, unknown>): string {
  const votes = Number(w.vote_count) || 0;
  return `${str(w.content)}${votes > 0 ? ` · 已获 ${votes} 票` : ''}${Number(w.status) !== 0 ? ` · ${str(w.status_text)}` : ''}`;
}

export function WishPage({ toast }: AccountPageProps) {
  const [title, setTitle] = useState('');
  const [content, setContent] = useState('');
  const [busy, setBusy] = useState(false);
  const [list, setList] = useState<Array<Record<string, unknown>> | null>(null);
  const load = useCallback(() => AccountApi.wishes().then(setList, () => setList([])), []);
  useEffect(() => void load(), [load]);
  const submit = async () => {
    if (!title.trim()) return warn('先给这个功能起个名字');
    if (!content.trim()) return warn('描述一下你想要的功能');
    if ([...title.trim()].length > TITLE_MAX) return warn('功能名称不超过 40 字');
    setBusy(true);
    try {
      await AccountApi.sendWish({ title: title.trim(), content: content.trim() });
      toast('建议已提交，去公众号为它拉票吧', 'success');
      setTitle('');
      setContent('');
      void load();
    } catch (e) {
      showFailure(e, '提交失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <div className="acc-page">
      <SettingsSection title="说说你想要的功能">
        <Input maxLength={TITLE_MAX} placeholder="功能名称，如：桌面端快捷键唤起 AI 对话" value={title} onChange={(e) => setTitle(e.target.value)} />
        <Input.TextArea rows={4} maxLength={CONTENT_MAX} placeholder="描述你希望它怎么用、解决什么问题" value={content} onChange={(e) => setContent(e.target.value)} />
        <div className="acc-note">标题 {[...title].length}/40 · 描述 {[...content].length}/500</div>
        <Button type="primary" disabled={busy} onClick={() => void submit()}>{busy ? '提交中…' : '发表建议'}</Button>
      </SettingsSection>
      <SettingsSection title="我的建议" desc={list === null ? '加载中…' : `共 ${list.length} 条 · 投票在公众号进行`}>
        {list !== null && list.length === 0 && <SettingsRow title="还没有发表过建议" desc="第一条功能建议也许就会被很多人想要" />}
        {(list ?? []).map((w, i) => (
          <SettingsRow key={str(w.id) || i} title={str(w.title)} desc={wishLine(w)}
            right={<Tag>{STATUS_TAGS[Number(w.status)] ?? STATUS_TAGS[0]}</Tag>} />
        ))}
      </SettingsSection>
      <SettingsSection title="去公众号投票 / 关注进度">
        <SettingsRow title="衡岫官方公众号" desc="所有建议在这里开放投票，达票数即免费制作上线" right={<a onClick={() => void openExternal(publicSiteUrl())}>前往</a>} />
      </SettingsSection>
    </div>
  );
}
