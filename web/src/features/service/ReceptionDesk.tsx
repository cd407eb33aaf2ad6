// 接待工作台: the customer chats, the conversation with its reply tools, and the
// customer's profile with the note and suggested answers. Everything a customer
// wrote is rendered as text; pictures only from http(s) or relative addresses.
import './service.css';
import { Button, Input } from 'antd';
import { useEffect, useMemo, useRef, useState } from 'react';
import { phpBase } from '../../core/serverBases';
import { CardPicker, type PickerTab } from './CardPicker';
import {
  CANNED, chatName, chatTime, lastText, messageTime, pictureSrc, shortAnswer, suggestions, type ChatMessage,
} from './serviceModel';
import type { ConsoleState } from './useConsole';

const src = (a: string) => (a ? pictureSrc(a, phpBase()) : null);

export function Avatar({ url, name }: { url: string; name: string }) {
  const s = src(url);
  return s ? <img className="cs-avatar" src={s} alt="" /> : <span className="cs-avatar">{name.slice(0, 1)}</span>;
}

function Bubble({ m, now }: { m: ChatMessage; now: Date }) {
  let body;
  const pic = m.msn_type === 3 ? src(m.msn) : null;
  if (m.msn_type === 3) body = pic ? <img className="cs-pic" src={pic} alt="" /> : <span className="cs-text">[图片]</span>;
  else if (m.msn_type === 4) body = <div className="cs-card"><b>商品</b><span>{m.product || `商品${m.msn}`}</span></div>;
  else if (m.msn_type === 5) body = <div className="cs-card"><b>订单</b><span>{m.order_sn || `订单${m.msn}`}</span>{m.pay_price && <span>¥{m.pay_price}</span>}</div>;
  else if (m.msn_type === 6) body = <div className="cs-card"><b>退款单</b><span>{m.refund_sn}</span></div>;
  else if (m.msn_type === 7) body = <div className="cs-card"><b>预售</b><span>{m.presell}</span></div>;
  else body = <span className="cs-text">{m.msn}</span>;
  return (
    <div className={`cs-msg${m.send_type === 1 ? ' mine' : ''}`} data-log={m.service_log_id}>
      <div className="cs-bubble">{body}</div>
      <div className="cs-time">{messageTime(m, now)}</div>
    </div>
  );
}

export function ReceptionDesk({ c, onKnowledge, onAgents, onTicket }: { c: ConsoleState; onKnowledge(): void; onAgents(): void; onTicket(): void }) {
  const [picker, setPicker] = useState<PickerTab | null>(null);
  const end = useRef<HTMLDivElement>(null);
  const file = useRef<HTMLInputElement>(null);
  const now = new Date();
  const hints = useMemo(() => suggestions(c.conversation), [c.conversation]);
  useEffect(() => { end.current?.scrollIntoView?.({ block: 'end' }); }, [c.conversation]);
  const append = (t: string) => c.setInput((x) => (x ? `${x} ${t}` : t));
  const busy = c.sending || c.uploading;
  const tools = (
    <>
      <Button size="small" onClick={() => c.setInput(hints[0]?.a ?? '')}>AI 建议</Button>
      <Button size="small" onClick={() => setPicker('product')}>商品</Button>
      <Button size="small" onClick={() => setPicker('order')}>订单</Button>
    </>
  );

  return (
    <div className="cs-desk">
      <aside className="cs-chats">
        <div className="cs-chats-head">
          <button type="button" className="cs-icon" title="店铺知识搭配" onClick={onKnowledge}>知</button>
          <span className="cs-chats-title">顾客会话（{c.chats.length}）</span>
          <button type="button" className="cs-icon" title="客服智能体配置" onClick={onAgents}>智</button>
          <button type="button" className="cs-icon" title="刷新会话" onClick={() => void c.loadChats()}>↻</button>
        </div>
        {!c.loaded ? <div className="cs-empty">加载中…</div> : c.chats.length === 0 ? <div className="cs-empty">暂无顾客会话</div> : c.chats.map((x) => (
          <div key={`${x.mer_id}-${x.uid}`} className={`cs-chat${c.selected && c.selected.uid === x.uid && c.selected.mer_id === x.mer_id ? ' on' : ''}`}
            data-chat={`${x.mer_id}-${x.uid}`} onClick={() => c.select(x)}>
            <Avatar url={x.avatar} name={chatName(x)} />
            <div className="cs-chat-main">
              <div className="cs-chat-top"><span className="cs-chat-name">{chatName(x)}</span><span className="cs-time">{chatTime(x.last, now)}</span></div>
              <div className="cs-chat-last">{lastText(x.last)}</div>
            </div>
            {x.num > 0 && <span className="cs-badge">{x.num}</span>}
          </div>
        ))}
      </aside>
      <section className="cs-conv">
        {!c.selected ? (
          <div className="cs-none"><div className="cs-none-title">未选择会话</div><div className="cs-muted">选择左侧会话开始接待</div></div>
        ) : (
          <>
            <div className="cs-conv-head">
              <span className="cs-conv-name">{chatName(c.selected)}</span>
              <span className={`cs-link${c.link === '在线' ? ' on' : ''}`} data-link>{c.link}</span>
              <Button size="small" onClick={onTicket}>创建工单</Button>
            </div>
            <div className="cs-messages">
              {c.conversation.map((m) => <Bubble key={m.service_log_id} m={m} now={now} />)}
              <div ref={end} />
            </div>
            <div className="cs-replies">
              {CANNED.map((t) => <button key={t} type="button" className="cs-canned" onClick={() => append(t)}>{t}</button>)}
              {tools}
            </div>
            {picker && <CardPicker chat={c.selected} tab={picker} setTab={setPicker} onClose={() => setPicker(null)}
              onPick={(id, type) => void c.sendCard(id, type).then(() => setPicker(null))} />}
            <div className="cs-tools">
              <Button size="small" onClick={() => file.current?.click()}>发送图片</Button>
              <input ref={file} type="file" accept="image/*" hidden data-picture onChange={(e) => { const f = e.target.files?.[0]; e.target.value = ''; void c.sendPicture(f); }} />
              <Button size="small" onClick={() => setPicker('product')}>商品</Button>
              <Button size="small" onClick={() => setPicker('order')}>订单</Button>
              <Button size="small" onClick={() => c.setInput(hints[0]?.a ?? '')}>AI</Button>
            </div>
            <Input.TextArea className="cs-input" style={{ height: 120, resize: 'none' }} value={c.input} placeholder="输入回复，Enter 发送，Shift+Enter 换行…"
              onChange={(e) => c.setInput(e.target.value)}
              onKeyDown={(e) => {
                // Enter while an input method composes picks its candidate; it must not send half-typed pinyin.
                if (e.key !== 'Enter' || e.shiftKey || e.nativeEvent.isComposing || e.keyCode === 229) return;
                e.preventDefault();
                void c.sendText();
              }} />
            <div className="cs-send">
              <Button type="primary" disabled={busy || !c.selected} onClick={() => void c.sendText()}>{c.uploading ? '上传中…' : c.sending ? '发送中…' : '发送'}</Button>
            </div>
          </>
        )}
      </section>
      <aside className="cs-profile">
        {!c.selected ? <div className="cs-empty">选择左侧会话查看顾客资料</div> : (
          <>
            <div className="cs-profile-head">
              <Avatar url={c.profile?.avatar || c.selected.avatar} name={chatName(c.selected)} />
              <div>
                <div className="cs-chat-name">{c.profile?.nickname || chatName(c.selected)}</div>
                <div className="cs-muted">UID {c.selected.uid} · {c.selected.mer_name}</div>
              </div>
            </div>
            <div className="cs-section">顾客身份</div>
            <div className="cs-kv"><span>手机号</span><span>{c.profile?.phone || '—'}</span></div>
            <div className="cs-kv"><span>是否推广员</span><span>{c.profile?.is_promoter ? '是' : '否'}</span></div>
            <div className="cs-kv"><span>账户余额</span><span>{c.profile?.now_money ? `¥${c.profile.now_money}` : '—'}</span></div>
            <div className="cs-section">备注</div>
            <Input.TextArea rows={3} value={c.note} placeholder="给这位顾客写点备注…" onChange={(e) => c.setNote(e.target.value)} />
            <Button size="small" loading={c.savingNote} onClick={() => void c.saveNote()}>{c.savingNote ? '保存中…' : '保存备注'}</Button>
            <div className="cs-section">智能辅助</div>
            {hints.map((h) => (
              <div key={h.q} className="cs-hint" onClick={() => c.setInput(h.a)}>
                <div className="cs-hint-q">{h.q}</div>
                <div className="cs-muted">{shortAnswer(h.a)}</div>
              </div>
            ))}
          </>
        )}
      </aside>
    </div>
  );
}
