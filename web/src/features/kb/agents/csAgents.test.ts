import { describe, expect, it } from 'vitest';
import { pickedName } from './agentModel';
import { csDialog, csStoreOptions, newCsDraft, parseCsAgent } from './csAgents';

const agents = [parseCsAgent({ id: 1, mer_id: 101 }), parseCsAgent({ id: 2, mer_id: 102 })];
const stores = [{ mer_id: 101, mer_name: '旗舰店' }, { mer_id: 102, mer_name: '跨境店' }, { mer_id: 103, mer_name: '新店' }];

describe('customer-service agents', () => {
  it.each([
    ['a new agent: both stores with agents are marked', 0, ['旗舰店（已配置）', '跨境店（已配置）', '新店']],
    ['editing agent 1: its own store is not', 1, ['旗舰店', '跨境店（已配置）', '新店']],
  ])('%s', (_n, editing, labels) => expect(csStoreOptions(stores, agents, editing).map((o) => o.label)).toEqual(labels));

  it('needs a store; a new agent is saved without an id', () => {
    const def = csDialog([]);
    expect(def.check(newCsDraft(0))).toBe('请选择店铺');
    expect(def.body({ ...newCsDraft(101), kb_ids: [11], rule_ids: [31] })).toEqual({ mer_id: 101, system_prompt: '', kb_ids: [11], rule_ids: [31], status: 1 });
  });

  it('a rule that is gone shows by its id', () => {
    expect(pickedName([{ id: 31, name: '盐焗鸡' }], 99, (id) => `ID ${id}`)).toBe('ID 99');
  });
});
