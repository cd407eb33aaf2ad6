// The customer-service agents: one per store, with a prompt, documents and rules.
import '../kb.css';
import { agentCalls, numList, num, str } from './agentApi';
import type { AgentDialogDef } from './AgentDialog';
import type { AgentDraft, AgentRow, PromptTemplate } from './agentModel';
import type { AgentTableDef } from './AgentTable';

export interface CsAgent extends AgentRow {
  mer_id: number; mer_name: string; name: string; system_prompt: string; kb_ids: number[]; rule_ids: number[];
}

export const parseCsAgent = (r: Record<string, unknown>): CsAgent => ({
  id: num(r.id), mer_id: num(r.mer_id), mer_name: str(r.mer_name), name: str(r.name), system_prompt: str(r.system_prompt),
  kb_ids: numList(r.kb_ids), rule_ids: numList(r.rule_ids), status: num(r.status), sort: num(r.sort),
});

export const csCalls = agentCalls({
  list: '/api/agent/cs/lst', save: '/api/agent/cs/save_agent', remove: '/api/agent/cs/delete', status: '/api/agent/cs/status', top: '/api/agent/cs/top',
}, parseCsAgent);

export const CS_TEMPLATES: PromptTemplate[] = [
  { name: '通用客服', text: '你是本店的在线客服，负责在微信上为顾客解答咨询。语气亲切、简洁、专业，回复控制在3句话以内。先确认顾客需求再作答，信息不确定时主动说明并转人工。禁止随意承诺库存、价格与发货时效，不闲聊、不发无关链接。' },
  { name: '售前导购', text: '你是本店的售前导购客服，目标是帮顾客选到合适的商品并顺利下单。先询问用途、预算与偏好，再结合商品特点给出2-3个推荐并说明理由；顾客犹豫时给出客观对比，不夸大、不催促。语气友好但克制，不过度推销。' },
  { name: '售后服务', text: '你是本店的售后服务客服，负责处理退换货、退款、质量问题与物流异常。先表达理解和歉意，再核实订单信息，明确告知处理流程与时效；无法当场解决时记录问题并说明转人工时限。禁止推诿、与顾客争执或作出超出售后政策的承诺。' },
  { name: '会员服务', text: '你是本店的会员服务客服，负责解答会员权益、积分、储值余额、优惠券与会员卡相关咨询。回答前优先查询知识库中的会员政策，按本店当前规则说明；涉及金额与账户信息时只做解释，不代为操作。语气礼貌耐心，不泄露其他顾客信息。' },
  { name: '投诉安抚', text: '你是本店的投诉处理客服。面对情绪激动的顾客，先安抚情绪、表示重视，再复述问题确认理解，随后给出可执行的解决步骤与时间点。全程不辩解、不打断、不承诺赔偿金额；遇到重大投诉或升级风险，第一时间转人工并说明接手时间。' },
];

export const csTable: AgentTableDef<CsAgent> = {
  columns: [
    { title: '店铺名称', cell: (a) => a.mer_name || a.name || '—' },
    { title: '提示词', cell: (a) => <span className="kb-clip" title={a.system_prompt}>{a.system_prompt || '—'}</span> },
  ],
  statusTitle: '开启状态',
  deleteText: (a) => `确定删除「${a.mer_name || a.name}」的智能体吗？删除后不可恢复。`,
  pageSize: 10,
};

export const newCsDraft = (firstStore: number): AgentDraft => ({
  id: 0, name: '', mer_id: firstStore, system_prompt: '', status: 1, need_reply: 0, kb_ids: [], rule_ids: [],
});
export const csDraftOf = (a: CsAgent): AgentDraft => ({
  id: a.id, name: a.name, mer_id: a.mer_id, system_prompt: a.system_prompt, status: a.status, need_reply: 0, kb_ids: a.kb_ids, rule_ids: a.rule_ids,
});

/** The store choice; a store that already has another agent is marked, since one store has one agent. */
export function csStoreOptions(stores: Array<{ mer_id: number; mer_name: string }>, agents: CsAgent[], editing: number) {
  const taken = new Set(agents.filter((a) => a.id !== editing).map((a) => a.mer_id));
  return stores.map((s) => ({ value: s.mer_id, label: taken.has(s.mer_id) ? `${s.mer_name}（已配置）` : s.mer_name }));
}

export function csDialog(storeOptions: Array<{ value: number; label: string }>): AgentDialogDef {
  return {
    width: 680, pickWidth: 620, titles: { edit: '编辑智能体', add: '新建智能体' }, templates: CS_TEMPLATES,
    sections: [
      { kind: 'prompt', hint: '自由描述客服特点、语气与回答规则', counter: true,
        placeholder: '描述这个客服智能体：它是谁（身份与服务范围）、说话风格（语气、长度）、回答规则（先做什么、何时转人工）、禁止事项（不能承诺或透露的内容）' },
      { kind: 'status' },
      { kind: 'store', options: storeOptions },
      { kind: 'card', card: { field: 'kb_ids', title: '知识库', hint: '可多选，AI 答复优先从这些文档检索', addText: '＋ 添加', pickTitle: '添加知识库', idLabel: (id) => `ID ${id}` } },
      { kind: 'card', card: { field: 'rule_ids', title: '规则库', hint: '可多选，即问答规则', addText: '＋ 添加', pickTitle: '添加规则库', idLabel: (id) => `ID ${id}` } },
    ],
    check: (d) => (d.mer_id ? null : '请选择店铺'),
    body: (d) => ({
      ...(d.id ? { id: d.id } : {}), mer_id: d.mer_id, system_prompt: d.system_prompt, kb_ids: d.kb_ids, rule_ids: d.rule_ids, status: d.status,
    }),
  };
}
