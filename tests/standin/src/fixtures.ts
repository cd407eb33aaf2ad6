// Small fixture data of the stand-in.
import type { ChatFrame, FixtureUser } from './types.ts';

export const USERS: FixtureUser[] = [
  {
    record: { uid: 1001, account: 'alice', nickname: '爱丽丝', name: '爱丽丝', real_name: '李爱丽', phone: '13800000001', avatar: '' },
    password: 'alice-pass',
    token: 'standin-token-alice',
  },
  {
    record: { uid: 1002, account: 'bob', nickname: '', name: 'bob', real_name: '', phone: '13800000002', avatar: '' },
    password: 'bob-pass',
    token: 'standin-token-bob',
  },
];

/** The code every SMS of the stand-in carries (switch "sms.code" changes it). */
export const SMS_CODE = '2468';

// A 1 × 1 transparent PNG, for the captcha pictures.
export const TINY_PNG_B64 =
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==';

/** Scripted streamed replies, chosen with the switch "chat.script". */
export const CHAT_SCRIPTS: Record<string, ChatFrame[]> = {
  hello: [
    { type: 'status', text: '思考中' },
    { type: 'token', delta: '你好，' },
    { type: 'token', delta: '我是衡岫助手。' },
    { type: 'done', reply: '你好，我是衡岫助手。', files: [] },
  ],
  draft: [
    { type: 'token', delta: '已为你生成订单草稿。' },
    { type: 'draft', draft_id: 77, action: 'order', summary: '2 件商品', impact: '库存 -2', confirm_required: true, item_count: 2, total_estimate: 59.8 },
    { type: 'done', reply: '' },
  ],
  artifact: [
    { type: 'token', delta: '报表已导出。' },
    { type: 'artifact', files: [{ name: 'report.csv', url: '/v1/export/file/report.csv', size: 23 }] },
    { type: 'done', reply: '报表已导出。' },
  ],
  error: [{ type: 'status', text: '调用模型' }, { type: 'error', message: '模型不可用' }],
  incomplete: [{ type: 'token', delta: '说到一半' }],
  reader_edges: [
    { raw: 'data: {"type":"token",\ndata: "delta":"A"}\n\n' },
    { raw: 'data: {"type":"token","delta":"B"}\r\n\r\n' },
    { raw: 'data: not json\n\n' },
    { raw: ': comment line\nevent: x\ndata: {"type":"token","delta":"C"}\n\n' },
    { raw: 'data: {"type":"done","reply":"ABC"}' },
  ],
  crew: [
    { type: 'session', crew: true, members: [{ index: 0, name: '运营专家', role: '运营' }, { index: 1, name: '客服专家', role: '客服' }] },
    { type: 'agent_start', index: 0, name: '运营专家', role: '运营', agent_index: 0 },
    { type: 'token', delta: '先看数据。', agent_index: 0 },
    { type: 'agent_end', agent_index: 0 },
    { type: 'agent_start', index: 1, name: '客服专家', role: '客服', agent_index: 1 },
    { type: 'token', delta: '再答客户。', agent_index: 1 },
    { type: 'done', replies: [{ index: 0, reply: '先看数据。' }, { index: 1, reply: '再答客户。' }] },
  ],
};

export const EXPORT_FILES: Record<string, { type: string; body: string }> = {
  'report.csv': { type: 'text/csv;charset=utf-8', body: '\ufeff日期,订单数\n2024-01-01,3\n' },
};
