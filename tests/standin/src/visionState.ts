// Memory of the vision families, shared by the agent server (extracts, drafts
// made from them) and the REST server (raw messages, a store's order drafts):
// fixture extracts read from WeChat chats, their raw messages, the monitoring
// agents, and each store's drafts. It starts afresh on every stand-in reset.
import type { StandinState } from './state.ts';

export interface VisionItem { name: string; spec: string; qty: number; price: number }

export interface VisionExtract {
  id: number;
  msg_id: number;
  label: string;
  extract_status: number;
  /** 1 waiting for the merchant, 2 confirmed or ignored. */
  status: number;
  confidence: number;
  nick: string;
  conv_name: string;
  conv_type: string;
  content: string;
  msg_time: string;
  created_at: string;
  /** An object, or for some fixtures its JSON text (or plain unparsable text). */
  extract: Record<string, unknown> | string;
  /** The store it was confirmed for (0 when ignored). */
  confirmed_for?: number;
}

export interface VisionDraft {
  draft_id: number;
  mer_id: number;
  extract_id: number;
  signature: string;
  order_sn: string;
  order_id: number;
  convert_status: number;
  convert_time: number;
  create_time: number;
  customer_name: string;
  item_count: number;
  total_estimate: number;
  remark: string;
}

export interface RawMessage {
  id: number; message_no: string; conv_name: string; nick: string; sender: string; content: string;
  msg_time: number; created_at: string; process_status: number;
}

export interface MonitorAgent {
  id: number; name: string; system_prompt: string; rule_ids: number[]; status: number; need_reply: number; kb_ids: number[]; sort: number;
}

export interface VisionData {
  extracts: VisionExtract[];
  drafts: VisionDraft[];
  messages: RawMessage[];
  agents: MonitorAgent[];
  nextDraft: number;
  nextOrder: number;
}

const day = '2024-05-20';

function fixture(): VisionData {
  const now = Math.floor(Date.now() / 1000);
  const ex = (id: number, label: string, nick: string, conv: string, confidence: number, extract: VisionExtract['extract'], over: Partial<VisionExtract> = {}): VisionExtract => ({
    id, msg_id: 100 + id, label, extract_status: 1, status: 1, confidence, nick, conv_name: conv, conv_type: 'wechat',
    content: `${nick || '客户'}：${label === 'wholesale' ? '要批一些货' : '帮我下个单'}`, msg_time: `05-20 10:${String(10 + id).padStart(2, '0')}`,
    created_at: `${day} 10:${String(10 + id).padStart(2, '0')}:00`, extract, ...over,
  });
  return {
    extracts: [
      ex(1, 'order', '王女士', '王女士', 0.92, {
        customer: '王女士', phone: '', address: '杭州市西湖区文三路 1 号', target_store: '衡岫旗舰店', channel: '微信',
        remark: '', items: [{ name: '龙井茶', spec: '250g', qty: 2, price: 68 }],
      }),
      ex(2, 'wholesale', '', '批发群', 0.5, { customer: '', items: [] }),
      ex(3, 'order', '李', '李先生', 0.8, JSON.stringify({
        customer: '<b>李先生</b>', phone: '13800000003', address: '', target_store: '衡岫跨境店',
        items: [{ name: '白茶', spec: '100g', qty: 1, price: 120 }],
      })),
      ex(4, 'order', '张三', '张三', 0.7, 'not json at all'),
      ex(5, 'chat', '赵', '赵', 0.9, { customer: '赵' }),
      ex(6, 'order', '钱', '钱', 0.9, { customer: '钱', items: [{ name: '红茶', spec: '', qty: 1, price: 50 }] }, { status: 2 }),
    ],
    drafts: [
      {
        draft_id: 501, mer_id: 101, extract_id: 0, signature: '', order_sn: 'YX501', order_id: 9001, convert_status: 1,
        convert_time: now - 3600, create_time: now - 7200, customer_name: '孙', item_count: 1, total_estimate: 88, remark: '',
      },
      {
        draft_id: 502, mer_id: 101, extract_id: 0, signature: '', order_sn: 'YX502', order_id: 0, convert_status: 0,
        convert_time: 0, create_time: now - 600, customer_name: '陈', item_count: 2, total_estimate: 59.8, remark: '老客户',
      },
    ],
    messages: [
      { id: 1, message_no: 'M1', conv_name: '王女士', nick: '王女士', sender: 'wx_wang', content: '老板，龙井还有吗', msg_time: now - 400, created_at: day, process_status: 1 },
      { id: 2, message_no: 'M2', conv_name: '王女士', nick: '', sender: '店员', content: '有的，250g 一罐 68', msg_time: now - 300, created_at: day, process_status: 1 },
      { id: 3, message_no: 'M3', conv_name: '王女士', nick: '王女士', sender: 'wx_wang', content: '来两罐，寄文三路', msg_time: now - 200, created_at: day, process_status: 1 },
      { id: 4, message_no: 'M4', conv_name: '批发群', nick: '周', sender: 'wx_zhou', content: '', msg_time: now - 100, created_at: day, process_status: 0 },
      // Not yet read into extracts: the raw log's 加单 and 忽略 work on these.
      { id: 5, message_no: 'M5', conv_name: '门店群', nick: '吴', sender: 'wx_wu', content: '<i>明天</i>要 10 斤白茶，送到店里', msg_time: now - 90, created_at: day, process_status: 0 },
      { id: 6, message_no: 'M6', conv_name: '门店群', nick: '', sender: 'wx_zheng', content: '收到', msg_time: now - 80, created_at: day, process_status: 0 },
      { id: 7, message_no: 'M7', conv_name: '门店群', nick: '冯', sender: 'wx_feng', content: '今天几点关门？', msg_time: now - 70, created_at: day, process_status: 0 },
    ],
    agents: [
      { id: 1, name: '门店盯单', system_prompt: '识别门店群里的下单消息。', rule_ids: [31], status: 1, need_reply: 0, kb_ids: [], sort: 0 },
      { id: 2, name: '批发群值守', system_prompt: '', rule_ids: [31, 32], status: 1, need_reply: 1, kb_ids: [11], sort: 1 },
    ],
    nextDraft: 600,
    nextOrder: 9100,
  };
}

const data = new WeakMap<StandinState, VisionData>();

export function visionData(state: StandinState): VisionData {
  let d = data.get(state);
  if (!d) {
    d = fixture();
    data.set(state, d);
    state.onReset.push(() => data.set(state, fixture()));
  }
  return d;
}

/** The extract's fields as an object (text that does not parse counts as empty). */
export function extractObject(x: VisionExtract): Record<string, unknown> {
  if (typeof x.extract !== 'string') return x.extract;
  try {
    const v: unknown = JSON.parse(x.extract);
    return v && typeof v === 'object' && !Array.isArray(v) ? (v as Record<string, unknown>) : {};
  } catch {
    return {};
  }
}

export function extractItems(x: VisionExtract): VisionItem[] {
  const items = extractObject(x).items;
  return Array.isArray(items) ? (items as VisionItem[]) : [];
}

export const isWaiting = (x: VisionExtract) =>
  (x.label === 'order' || x.label === 'wholesale') && x.extract_status === 1 && x.status === 1;
