import { describe, expect, it, vi } from 'vitest';
import { saveDocument, toggleBody } from './docFlows';
import { parseDoc } from './kbModel';

const doc = parseDoc({ id: 7, name: '物流 SOP', source: '飞书导入', tags: '物流', status: '已停用', review: '已通过', scope: 'all', content: '旧正文' });

function fake(ingestError?: string) {
  const calls: string[] = [];
  return {
    calls,
    api: {
      saveDoc: vi.fn(async (b: Record<string, unknown>) => { calls.push(`save ${JSON.stringify(b)}`); return 42; }),
      ingest: vi.fn(async (id: number, title: string, content: string) => {
        calls.push(`ingest ${id} ${title} ${content}`);
        if (ingestError) throw new Error(ingestError);
      }),
    },
  };
}

describe('saveDocument', () => {
  it.each([
    ['new with text: saved, then ingested under the new id', null, { name: ' 新文档 ', content: ' 正文 ' }, undefined,
      { ok: true, text: '已新增文档', kind: 'success' }, ['save {"kb_id":3,"name":"新文档","source":"手册上传","status":"已索引","review":"已通过","tags":""}', 'ingest 42 新文档 正文']],
    ['an imported file wins over the typed content', null, { name: 'a', content: 'typed', file: 'from file' }, undefined,
      { ok: true, text: '已新增文档', kind: 'success' }, ['save {"kb_id":3,"name":"a","source":"手册上传","status":"已索引","review":"已通过","tags":""}', 'ingest 42 a from file']],
    ['an edit keeps source and tags and re-ingests the content', doc, { name: '物流 SOP', content: '旧正文' }, undefined,
      { ok: true, text: '已保存', kind: 'success' }, ['save {"kb_id":3,"name":"物流 SOP","source":"飞书导入","status":"已索引","review":"已通过","tags":"物流","id":7,"scope":"all"}', 'ingest 7 物流 SOP 旧正文']],
    ['a failed ingest is not reported as success', null, { name: 'a', content: 'x' }, '向量服务不可用',
      { ok: true, text: '已保存，但索引失败：向量服务不可用', kind: 'warning' }, 2],
    ['a blank title stops before any request', null, { name: '  ', content: 'x' }, undefined, { ok: false, text: '请填写文档标题', kind: 'warning' }, []],
    ['a new document needs text', null, { name: 'a', content: '   ' }, undefined, { ok: false, text: '请填写文档内容或选择文件', kind: 'warning' }, []],
  ])('%s', async (_n, editing, values, ingestError, outcome, calls) => {
    const f = fake(ingestError);
    expect(await saveDocument(f.api, 3, editing, values)).toEqual(outcome);
    if (typeof calls === 'number') expect(f.calls).toHaveLength(calls);
    else expect(f.calls).toEqual(calls);
  });
});

describe('toggleBody', () => {
  it('enables a disabled document and sends its source', () => {
    expect(toggleBody(3, doc)).toEqual({
      body: { kb_id: 3, id: 7, name: '物流 SOP', source: '飞书导入', tags: '物流', status: '已索引', review: '已通过', scope: 'all' }, done: '已启用',
    });
  });
});
