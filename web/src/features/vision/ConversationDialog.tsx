// The conversation behind one intent: the raw messages of its conversation
// (else the intent's own message), its items and where it came from.
import './vision.css';
import { Button, Modal } from 'antd';
import { useEffect, useState } from 'react';
import { VisionConsoleApi } from './visionApi';
import { customerOf, intentTime, itemsTotal, money, monthDayTime, toDate, type Extract } from './visionModel';
import { currentStore } from './visionStore';

interface Line {
  who: string;
  time: string;
  text: string;
}

const timeValue = (v: unknown) => toDate(v)?.getTime() ?? 0;

/** The conversation's lines, oldest first, without empty messages. */
async function loadLines(x: Extract): Promise<Line[]> {
  const own: Line[] = [{ who: customerOf(x) || '客户', time: intentTime(x), text: x.content }];
  if (!x.conv_name) return own.filter((l) => l.text.trim());
  try {
    const { list } = await VisionConsoleApi.messages({ page: 1, limit: 100, keyword: x.conv_name });
    const lines = list
      .filter((m) => m.conv_name.includes(x.conv_name) && m.content.trim())
      .sort((a, b) => timeValue(a.msg_time ?? a.created_at) - timeValue(b.msg_time ?? b.created_at))
      .map((m) => ({ who: m.nick || m.sender || customerOf(x) || '客户', time: monthDayTime(m.msg_time) || monthDayTime(m.created_at), text: m.content }));
    if (lines.length > 0) return lines;
  } catch {
    /* the intent's own message stands in */
  }
  return own.filter((l) => l.text.trim());
}

export interface ConversationDialogProps {
  x: Extract;
  onClose(): void;
  onIgnore(): void;
  onConfirm(): void;
}

export function ConversationDialog({ x, onClose, onIgnore, onConfirm }: ConversationDialogProps) {
  const [lines, setLines] = useState<Line[] | null>(null);
  useEffect(() => {
    let live = true;
    void loadLines(x).then((l) => live && setLines(l));
    return () => {
      live = false;
    };
  }, [x]);
  const e = x.extract;
  const source: Array<[string, string]> = [
    ['下单店铺', e.target_store || currentStore().name || '—'],
    ['会话渠道', e.channel || x.conv_type || '微信'],
    ['接待客服', e.staff || e.kefu || '—'],
    ['时间', intentTime(x)],
    ['关联订单', e.order_no || '—'],
  ];
  return (
    <Modal open width={720} title={`会话 · ${customerOf(x) || '客户'}`} onCancel={onClose} className="vo-talk" footer={[
      <Button key="close" onClick={onClose}>关闭</Button>,
      <Button key="ignore" onClick={onIgnore}>忽略</Button>,
      <Button key="ok" type="primary" onClick={onConfirm}>确认开单</Button>,
    ]}>
      <div className="vo-section-title">会话记录</div>
      <div className="vo-lines">
        {lines === null ? <div className="vo-empty">加载会话记录…</div>
          : lines.length === 0 ? <div className="vo-empty">该会话暂无采集到的消息原文</div>
          : lines.map((l, n) => (
            <div key={n} className="vo-line">
              <div className="vo-line-head"><b>{l.who}</b> <span className="vo-muted">{l.time}</span></div>
              <div className="vo-line-text">{l.text}</div>
            </div>
          ))}
      </div>
      <div className="vo-section-title">意向商品</div>
      {e.items.length === 0 ? <div className="vo-empty">未抽取到商品</div> : (
        <table className="vo-table">
          <thead><tr><th>商品 / 规格</th><th>数量</th><th>小计</th></tr></thead>
          <tbody>
            {e.items.map((i, n) => (
              <tr key={n}><td>{i.name || '商品'} <span className="vo-muted">{i.spec}</span></td><td>{i.qty}</td><td>{money(i.qty * i.price)}</td></tr>
            ))}
          </tbody>
          <tfoot><tr><td colSpan={2}>合计</td><td>{money(itemsTotal(e.items))}</td></tr></tfoot>
        </table>
      )}
      <div className="vo-section-title">来源信息</div>
      <dl className="vo-source">
        {source.map(([k, v]) => <div key={k}><dt>{k}</dt><dd>{v}</dd></div>)}
      </dl>
    </Modal>
  );
}
