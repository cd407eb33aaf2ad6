import { describe, expect, it } from 'vitest';
import { canRollback, docFigures, docPage, itemsOf, keysOf, knowledgeKey, parseDoc, revisionLabel, splitSimilar } from './kbModel';

const docs = Array.from({ length: 9 }, (_, i) => parseDoc({ id: i + 1, name: `d${i + 1}`, chunks: 2, status: i === 0 ? '已停用' : i === 1 ? '待审核' : '已索引' }));

describe('documents', () => {
  it('nine documents make two pages; the second holds one row', () => {
    const p = docPage(docs, 2);
    expect([p.rows.map((d) => d.id), p.pages, p.footer]).toEqual([[9], 2, '共 9 篇文档·每页 8 条 第 2/2 页']);
    expect(docPage(docs, 1).rows).toHaveLength(8);
    expect(docPage([], 1).footer).toBe('共 0 篇文档·每页 8 条 第 1/1 页');
  });

  it('figures count statuses, chunks and distinct stores', () => {
    expect(docFigures(docs, { 1: ['甲店', '乙店'], 2: ['甲店'], 3: [] })).toEqual({
      total: 9, enabled: 8, disabled: 1, indexed: 7, pending: 1, chunks: 18, stores: 2,
    });
  });

  it('versions: the first row gets the highest number and no rollback', () => {
    expect([0, 1, 2].map((i) => [revisionLabel(3, i), canRollback(i)])).toEqual([['v3', false], ['v2', true], ['v1', true]]);
  });
});

describe('splitSimilar', () => {
  it.each([
    ['西门塘，盐焗鸡,盘货', ['西门塘', '盐焗鸡', '盘货']],
    [' 甲 ，，乙, ,丙 ', ['甲', '乙', '丙']],
    ['', []],
    ['，,', []],
  ])('%j', (text, list) => expect(splitSimilar(text)).toEqual(list));
});

describe('store knowledge keys', () => {
  it('an item in two spaces is two keys; qa_id above 0 is a rule; the round trip keeps them', () => {
    const items = [
      { kb_id: 1, doc_id: 5, qa_id: 0 }, { kb_id: 2, doc_id: 5, qa_id: 0 }, { kb_id: 1, doc_id: 9, qa_id: 3 },
    ];
    const keys = keysOf(items);
    expect([...keys]).toEqual([knowledgeKey(1, 'doc', 5), knowledgeKey(2, 'doc', 5), '1:qa:3']);
    expect(itemsOf(keys)).toEqual([{ kb_id: 1, doc_id: 5, qa_id: 0 }, { kb_id: 2, doc_id: 5, qa_id: 0 }, { kb_id: 1, doc_id: 0, qa_id: 3 }]);
    expect(itemsOf(new Set())).toEqual([]);
  });
});
