// Scripted streamed replies of the chat beyond the basic ones of fixtures.ts,
// chosen with the switch "chat.script", and the agent experts of the console list.
import type { ChatFrame } from './types.ts';

/** A long markdown reply, for the chat's rendering and scrolling. */
function longReply(): string {
  const parts: string[] = [];
  for (let i = 1; i <= 40; i++) {
    parts.push(`### 第 ${i} 项\n\n本周第 ${i} 项指标较上周提升 ${i % 7}.${i % 3}%，建议继续观察。\n\n- 补货 SKU-${i}\n- 调价 ${i}%`);
  }
  return parts.join('\n\n');
}

function tokens(text: string, size: number, extra: Record<string, unknown> = {}): ChatFrame[] {
  const out: ChatFrame[] = [];
  const chars = [...text];
  for (let i = 0; i < chars.length; i += size) out.push({ type: 'token', delta: chars.slice(i, i + size).join(''), ...extra } as ChatFrame);
  return out;
}

const LONG = longReply();

export const MORE_CHAT_SCRIPTS: Record<string, ChatFrame[]> = {
  long: [{ type: 'status', text: '整理数据' }, ...tokens(LONG, 12), { type: 'done', reply: '' }],
  /** Markup in a reply that must be shown as text, never as HTML. */
  hostile: [
    { type: 'token', delta: '<img src=x onerror="window.__hv_pwned=1">**粗体**' },
    { type: 'status', text: '<b>状态</b>' },
    { type: 'done', reply: '<img src=x onerror="window.__hv_pwned=1"> **粗体** [链接](javascript:window.__hv_pwned=1)' },
  ],
  export: [
    { type: 'status', text: '生成报表' },
    { type: 'token', delta: '报表已生成，' },
    { type: 'artifact', files: [{ name: 'reports/周报.csv', url: '/v1/export/file/report.csv', size: 23 }] },
    { type: 'token', delta: '已附上。' },
    { type: 'done', reply: '' },
  ],
};

/** GET /api/agent/expert/lst: the agent experts that can answer or join a crew. */
export const AGENT_EXPERTS = [
  { id: 11, name: '运营专家', greeting: '你好，我是运营专家，想先看哪家店的数据？', icon: '', description: '店铺运营与活动策划', agent_appid: 'app_ops' },
  { id: 12, name: '客服专家', greeting: '', icon: '', description: '客户咨询与售后', agent_appid: 'app_cs' },
];
