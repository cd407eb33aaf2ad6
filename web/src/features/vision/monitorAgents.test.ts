import { describe, expect, it } from 'vitest';
import { bindingText, monitorDialog, newMonitorDraft } from './monitorAgents';

describe('the monitoring agent dialog', () => {
  const picked = { ...newMonitorDraft(), id: 4, name: ' 开单智能体 ', rule_ids: [31], kb_ids: [11, 12] };
  it.each([
    ['不需要回复 drops the documents picked before', { ...picked, need_reply: 0 }, [], 0],
    ['需要回复 keeps them', { ...picked, need_reply: 1 }, [11, 12], 1],
  ])('%s', (_n, draft, kbIds, needReply) => {
    expect(monitorDialog.body(draft)).toEqual({ id: 4, name: '开单智能体', rules: [31], system_prompt: '', status: 1, need_reply: needReply, kb_ids: kbIds });
  });

  it.each([
    [{ ...newMonitorDraft(), name: '  ', rule_ids: [1] }, '请填写智能体名称'],
    [{ ...newMonitorDraft(), name: 'a' }, '请至少选择一条规则'],
    [{ ...newMonitorDraft(), name: 'a', rule_ids: [1] }, null],
  ])('check %#', (draft, text) => expect(monitorDialog.check(draft)).toBe(text));

  it('a new agent has no id in its body', () => expect(monitorDialog.body({ ...newMonitorDraft(), name: 'a', rule_ids: [1] })).not.toHaveProperty('id'));
});

describe('bindingText', () => {
  it.each([
    [{ qa_id: 31, qa_question: '盐焗鸡', action_name: '开单', mer_id: 101, mer_name: '旗舰店' }, '盐焗鸡 → 开单 @旗舰店'],
    [{ qa_id: 7, qa_question: '', action_name: '', mer_id: 9, mer_name: '' }, '规则#7 @店铺#9'],
    [{ qa_id: 7, qa_question: '投诉', action_name: '', mer_id: 0, mer_name: '' }, '投诉'],
  ])('%j', (rule, text) => expect(bindingText(rule)).toBe(text));
});
