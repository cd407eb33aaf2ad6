// The auto-reply dialog: keyword chips (Enter adds a word once), the rule's
// state and type, and its text or picture address.
import '../../../list/backoffice/backoffice.css';
import { useState } from 'react';
import { Dialog, RadioDot } from '../../../list/backoffice/basic';
import type { DialogProps } from '../../../list/definePage';
import { FormRow } from '../finance/parts';
import { addKeyword, keywordsOf } from './people';

export function ReplyDialog({ row, busy, save, close }: DialogProps) {
  const [words, setWords] = useState<string[]>(() => keywordsOf(row?.keyword));
  const [typed, setTyped] = useState('');
  const [status, setStatus] = useState(row ? Number(row.status) : 1);
  const [type, setType] = useState(row ? Number(row.type) || 1 : 1);
  const [content, setContent] = useState(String(row?.content ?? ''));
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save({ type, status, content, keyword: words.join(',') })}>保存并发布</button>
    </>
  );
  return (
    <Dialog title={row ? '编辑自动回复' : '添加自动回复'} width={540} onClose={close} footer={footer}>
      <div className="bo-form">
        <FormRow label="关键字：">
          <span className="bo-chips">
            {words.map((w) => <span className="bo-chip" key={w}>{w}<button type="button" className="bo-chip-x" onClick={() => setWords(words.filter((x) => x !== w))}>×</button></span>)}
          </span>
          <input name="keyword" placeholder="输入后回车" value={typed} onChange={(e) => setTyped(e.target.value)}
            onKeyDown={(e) => { if (e.key === 'Enter') { e.preventDefault(); setWords(addKeyword(words, typed)); setTyped(''); } }} />
        </FormRow>
        <FormRow label="规则状态："><span className="bo-radios"><RadioDot checked={status === 1} onChange={() => setStatus(1)}>启用</RadioDot><RadioDot checked={status === 0} onChange={() => setStatus(0)}>禁用</RadioDot></span></FormRow>
        <FormRow label="消息类型："><span className="bo-radios"><RadioDot checked={type === 1} onChange={() => setType(1)}>文字消息</RadioDot><RadioDot checked={type === 2} onChange={() => setType(2)}>图片消息</RadioDot></span></FormRow>
        {type === 1
          ? <FormRow label="规则内容："><textarea name="content" placeholder="请填写规则内容" value={content} onChange={(e) => setContent(e.target.value)} /></FormRow>
          : <FormRow label="图片地址："><input name="content" placeholder="请填写图片 URL（750*750px）" value={content} onChange={(e) => setContent(e.target.value)} /></FormRow>}
      </div>
    </Dialog>
  );
}
