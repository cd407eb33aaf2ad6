// The retrieval test: run a question against the space and show the hits, and
// the recent missed questions that can be marked for new knowledge.
import { Button, Input } from 'antd';
import { useEffect, useState } from 'react';
import { reportBiz } from '../../core/stats';
import { KbApi } from './kbApi';
import type { KbHit } from './kbModel';
import type { ToastKind } from '../../core/toast';

export function TestTab({ kbId, toast, initialQuery }: { kbId: number; toast(t: string, kind?: ToastKind): void; initialQuery?: string }) {
  const [query, setQuery] = useState(initialQuery ?? '');
  const [running, setRunning] = useState(false);
  const [result, setResult] = useState<{ query: string; hits: KbHit[] } | null>(null);
  const [missed, setMissed] = useState<Array<{ question: string; count: number }>>([]);
  const [marked, setMarked] = useState<Set<string>>(new Set());

  const run = async (q = query) => {
    const text = q.trim();
    if (!text) { toast('请输入测试问题', 'warning'); return; }
    setRunning(true);
    try {
      const hits = await KbApi.test(text, kbId);
      setResult({ query: text, hits });
      reportBiz('kb_search', { feature_code: 'kb', tool_name: 'kb_test', success: 1, extra: { query: text.slice(0, 100), kb_id: kbId, hits: hits.length } });
    } catch (e) {
      reportBiz('kb_search', { feature_code: 'kb', tool_name: 'kb_test', success: 0, fail_reason: String(e instanceof Error ? e.message : e).slice(0, 200) });
    } finally {
      setRunning(false);
    }
  };
  useEffect(() => {
    KbApi.analytics(7).then((a) => setMissed(a.miss_top.slice(0, 5)), () => undefined);
    if (initialQuery) void run(initialQuery);
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  return (
    <div className="kb-test">
      <div className="kb-panel">
        <div className="kb-panel-title">检索命中测试</div>
        <div className="kb-muted">模拟买家提问，验证知识库 / 规则库能否正确召回（真实混合检索：向量 + 关键词 RRF）</div>
        <div className="kb-test-bar">
          <Input placeholder="输入买家可能问的问题" value={query} onChange={(e) => setQuery(e.target.value)} onPressEnter={() => void run()} />
          <Button type="primary" loading={running} onClick={() => void run()}>{running ? '检索中…' : '运行测试'}</Button>
        </div>
        {!result && <div className="kb-tip">输入买家问题并点「运行测试」，查看知识库 / 规则库召回结果与相关度打分。</div>}
        {result && result.hits.length === 0 && <div className="kb-empty">{`「${result.query}」没有召回任何知识，考虑补充相关知识分片或规则`}</div>}
        {result?.hits.map((h, i) => (
          <div key={`${h.kind}${h.id}-${i}`} className="kb-hit" data-hit={h.id}>
            <div><b>{`#${i + 1}`}</b> {h.title || '（无标题）'} <span className="kb-muted">{`相关度 ${h.score.toFixed(4)}`}</span>
              {h.kind === 'qa' && <span className="kb-mark">规则</span>}{h.doc_id === -1 && <span className="kb-mark">规则库</span>}</div>
            <div className="kb-text">{h.content}</div>
          </div>
        ))}
      </div>
      <div className="kb-panel">
        <div className="kb-panel-title">未命中问题聚类</div>
        <div className="kb-muted">近期真实会话中知识库未召回的高频问题（待补充知识）</div>
        {missed.length === 0 && <div className="kb-empty">暂无未命中问题（或历史无埋点）</div>}
        {missed.map((m) => (
          <div key={m.question} className="kb-miss">
            <span>{m.question}</span><span className="kb-muted">{`${m.count} 次`}</span>
            <Button size="small" disabled={marked.has(m.question)} onClick={() => {
              setMarked((s) => new Set(s).add(m.question));
              toast('已标记补充，请到「文档库 / 规则库」新增对应知识', 'info');
            }}>{marked.has(m.question) ? '已补充' : '待补充'}</Button>
          </div>
        ))}
      </div>
    </div>
  );
}
