// The vision monitoring agents on the shared agent table and dialog: a name, the
// rules that bind a hit to an action and a store, a prompt, and the documents it
// answers from when it replies.
import { agentCalls, type AgentDialogDef, type AgentDraft, type AgentRow, type AgentTableDef, num, type PromptTemplate, str } from '../kb';

export interface MonitorRule { qa_id: number; qa_question: string; action_name: string; mer_id: number; mer_name: string }
export interface MonitorAgent extends AgentRow {
  name: string; system_prompt: string; rules: MonitorRule[]; need_reply: number; kb_ids: number[];
}

export function parseMonitorAgent(r: Record<string, unknown>): MonitorAgent {
  const rules = Array.isArray(r.rules) ? r.rules.filter((x): x is Record<string, unknown> => !!x && typeof x === 'object') : [];
  return {
    id: num(r.id), name: str(r.name), system_prompt: str(r.system_prompt), status: num(r.status), sort: num(r.sort), need_reply: num(r.need_reply),
    kb_ids: Array.isArray(r.kb_ids) ? r.kb_ids.map((x) => num(x)).filter((x) => x > 0) : [],
    rules: rules.map((x) => ({ qa_id: num(x.qa_id), qa_question: str(x.qa_question), action_name: str(x.action_name), mer_id: num(x.mer_id), mer_name: str(x.mer_name) })),
  };
}

export const monitorCalls = agentCalls({
  list: '/api/agent/vision/agent_lst', save: '/api/agent/vision/agent_save', remove: '/api/agent/vision/agent_delete',
  status: '/api/agent/vision/agent_status', top: '/api/agent/vision/agent_top',
}, parseMonitorAgent);

export const MONITOR_TEMPLATES: PromptTemplate[] = [
  { name: '成交意向判单', text: '你是微信消息成交意向识别助手。严格按消息原文判断业务类型：只有明确读到送达地址/取货安排/客户与商品，才判为下单或批发；仅报菜名与数量而无地址的一律判闲聊。命中下列规则时，按规则绑定的事务处理并给出建议话术。不要臆造价格、库存与订单号。' },
  { name: '规则组协同', text: '根据配置的业务组规则识别客户意图：一条消息可匹配多条规则，每条规则命中即执行其在规则库绑定的事务（开单/关联店/盘库/发物流/自动回复），多条规则事务共同完成本智能体业务。引用关联知识库作为判定与回复依据。只有命中「自动回复」规则才输出回复，无关消息不回复。' },
  { name: '售后服务', text: '你是售后服务助手。识别退换货、退款、物流异常与质量投诉消息，命中规则后按规则绑定的事务生成处理建议；先从关联知识库检索售后政策，语气先致歉再给方案，无法当场解决时转人工，禁止超范围承诺。' },
];

/** One rule's binding as the table shows it. */
export function bindingText(r: MonitorRule): string {
  let t = r.qa_question || `规则#${r.qa_id}`;
  if (r.action_name) t += ` → ${r.action_name}`;
  if (r.mer_id > 0) t += ` @${r.mer_name || `店铺#${r.mer_id}`}`;
  return t;
}

export const monitorTable: AgentTableDef<MonitorAgent> = {
  columns: [
    { title: '名称', cell: (a) => a.name },
    { title: '提示词', cell: (a) => <span className="kb-clip" title={a.system_prompt}>{a.system_prompt || '—'}</span> },
    { title: '业务绑定', cell: (a) => (a.rules.length ? a.rules.map((r) => <div key={r.qa_id}>{bindingText(r)}</div>) : '—') },
  ],
  statusTitle: '状态',
  deleteText: (a) => `确定删除「${a.name}」吗？删除后不可恢复。`,
};

export const newMonitorDraft = (): AgentDraft => ({ id: 0, name: '', mer_id: 0, system_prompt: '', status: 1, need_reply: 0, kb_ids: [], rule_ids: [] });
export const monitorDraftOf = (a: MonitorAgent): AgentDraft => ({
  id: a.id, name: a.name, mer_id: 0, system_prompt: a.system_prompt, status: a.status, need_reply: a.need_reply, kb_ids: a.kb_ids, rule_ids: a.rules.map((r) => r.qa_id),
});

export const monitorDialog: AgentDialogDef = {
  width: 780, pickWidth: 640, titles: { edit: '编辑监控智能体', add: '新建监控智能体' }, templates: MONITOR_TEMPLATES,
  sections: [
    { kind: 'name', label: '智能体名称 *', placeholder: '如：开单智能体' },
    { kind: 'card', card: { field: 'rule_ids', title: '业务绑定', addText: '＋ 选择规则', pickTitle: '选择规则', idLabel: (id) => `规则#${id}` } },
    { kind: 'prompt', placeholder: '描述识别规则与应答要求', counter: false },
    { kind: 'status' },
    { kind: 'needReply' },
    { kind: 'card', card: { field: 'kb_ids', title: '知识库', addText: '＋ 添加', pickTitle: '知识库', idLabel: (id) => `文档#${id}`, when: (d) => d.need_reply === 1 } },
  ],
  check: (d) => (!d.name.trim() ? '请填写智能体名称' : d.rule_ids.length === 0 ? '请至少选择一条规则' : null),
  body: (d) => ({
    ...(d.id ? { id: d.id } : {}), name: d.name.trim(), rules: d.rule_ids, system_prompt: d.system_prompt, status: d.status,
    need_reply: d.need_reply, kb_ids: d.need_reply === 1 ? d.kb_ids : [],
  }),
};
