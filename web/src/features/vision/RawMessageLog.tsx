// The raw message log: the untouched OCR text of every captured message, from
// which messages go into extraction (加单) or are ignored, one or a batch at a
// time. Shown in the vision page's tab and as the module "kb_vision_msg".
import '../../assets/assets.css';
import '../kb/kb.css';
import './vision.css';
import { Button, Checkbox, Input, Modal } from 'antd';
import { useCallback, useEffect, useState } from 'react';
import { alertBox } from '../../desktop/browser';
import { AppPanel } from '../../ui/AppPanel';
import { batchAddText, batchIgnoreText, collectTime, loadMoreText, RAW_PAGE, RAW_STATE_TEXT, rawState, runBatch } from './rawLog';
import { VisionAgentApi, VisionConsoleApi, type RawMessage } from './visionApi';

const ADDED = '已加入「Ai 视觉订单 · 待确认」，请去该 Tab 编辑/开单（LLM 未识别到的可人工补单）。';
const WIDE_SPACE = '\u3000';
const SUB = '视觉智能体采集的未加工原消息（OCR 原文），与「Ai 视觉订单」的加工结果分开存放，可作溯源依据';

export function RawMessageLog() {
  const [rows, setRows] = useState<RawMessage[]>([]);
  const [count, setCount] = useState(0);
  const [page, setPage] = useState(1);
  const [loading, setLoading] = useState(false);
  const [summary, setSummary] = useState<{ total: number; today: number; convs: number } | null>(null);
  const [extracted, setExtracted] = useState<Set<number>>(new Set());
  const [selected, setSelected] = useState<Set<number>>(new Set());
  const [keyword, setKeyword] = useState('');
  const [busy, setBusy] = useState('');
  const [batch, setBatch] = useState(false);
  const [detail, setDetail] = useState<RawMessage | null>(null);

  const load = useCallback(async (p: number, kw: string) => {
    setLoading(true);
    try {
      const r = await VisionConsoleApi.messages({ page: p, limit: RAW_PAGE, keyword: kw });
      setRows((old) => (p === 1 ? r.list : [...old, ...r.list]));
      setCount(r.count);
      setPage(p);
      if (p === 1) setSelected(new Set());
    } catch { /* the list stays */ }
    setLoading(false);
  }, []);
  const loadExtracted = useCallback(async () => {
    try {
      const { items } = await VisionAgentApi.extracts({ page: 1, limit: 1000 });
      setExtracted(new Set(items.map((x) => x.msg_id)));
    } catch { /* unchanged */ }
  }, []);
  const restart = useCallback(() => { void load(1, keyword); void loadExtracted(); }, [load, loadExtracted, keyword]);
  useEffect(() => {
    void load(1, '');
    void loadExtracted();
    VisionConsoleApi.summary().then(setSummary, () => undefined);
  }, [load, loadExtracted]);

  const stateOf = (m: RawMessage) => rawState(m, extracted);
  const open = rows.filter((m) => stateOf(m) === 0);
  const mark = (ids: number[], status: 1 | 2) => {
    const set = new Set(ids);
    setRows((rs) => rs.map((m) => (set.has(m.id) ? { ...m, process_status: status } : m)));
    if (status === 1) setExtracted((e) => new Set([...e, ...ids]));
    setSelected((s) => new Set([...s].filter((id) => !set.has(id))));
  };
  const add = async (m: RawMessage) => VisionConsoleApi.toExtract(m.message_no || String(m.id));
  const ignore = async (m: RawMessage) => { await VisionConsoleApi.ignore(m.message_no || String(m.id)); return true; };
  const one = async (m: RawMessage, kind: 'add' | 'ignore') => {
    setBusy(m.message_no || String(m.id));
    try {
      if (kind === 'add') {
        if (await add(m)) { mark([m.id], 1); alertBox(ADDED); }
      } else if (await ignore(m)) mark([m.id], 2);
    } catch { /* the row stays as it was */ }
    setBusy('');
  };
  const runSelected = async (kind: 'add' | 'ignore') => {
    const chosen = rows.filter((m) => selected.has(m.id) && stateOf(m) === 0);
    setBatch(true);
    const done = await runBatch(chosen, kind === 'add' ? add : ignore);
    mark(done, kind === 'add' ? 1 : 2);
    setSelected(new Set());
    setBatch(false);
    alertBox(kind === 'add' ? batchAddText(done.length, chosen.length) : batchIgnoreText(done.length, chosen.length));
  };
  const allSelected = open.length > 0 && open.every((m) => selected.has(m.id));
  const more = loadMoreText(rows.length, count);
  const toggle = (id: number) => setSelected((s) => { const n = new Set(s); if (n.has(id)) n.delete(id); else n.add(id); return n; });

  return (
    <div>
      <div className="vo-heading">
        <div className="vo-heading-title">原始消息</div>
        <div className="vo-muted">视觉智能体采集的未加工原消息（OCR 原文），可勾选批量加单 / 批量忽略</div>
      </div>
      <div className="kb-figures">
        {([['累计消息', summary ? summary.total : count], ['今日新增', summary ? summary.today : '—'], ['会话数', summary ? summary.convs : '—']] as const).map(([l, v]) => (
          <div key={l} className="kb-figure" data-figure={l}><div className="kb-muted">{l}</div><div className="kb-figure-n hv-num">{v}</div></div>
        ))}
        <div className="kb-figure" data-figure="未处理"><div className="kb-muted">未处理</div><div className="kb-figure-n hv-num kb-red">{open.length}</div></div>
      </div>
      <div className="vo-toolbar">
        <Checkbox disabled={open.length === 0} checked={allSelected}
          onChange={() => setSelected(allSelected ? new Set() : new Set(open.map((m) => m.id)))}>全选未处理</Checkbox>
        <span className="vo-muted">{`共 ${count} 条`}</span>
        {selected.size > 0 && <>
          <span>{`已选 ${selected.size} 条`}</span>
          <Button type="primary" disabled={batch} onClick={() => void runSelected('add')}>{`⚡ 批量加单（${selected.size}）`}</Button>
          <Button disabled={batch} onClick={() => void runSelected('ignore')}>批量忽略</Button>
        </>}
        <span className="vo-grow" />
        <Input className="vo-search" allowClear placeholder="搜索会话 / 昵称 / 内容" value={keyword} onChange={(e) => setKeyword(e.target.value)} onPressEnter={() => void load(1, keyword)} />
        <Button onClick={restart}>刷新</Button>
      </div>
      <table className="kb-table vo-raw-table" data-table="raw">
        <thead><tr><th /><th>消息编号 / 发送者</th><th>消息内容（原文）</th><th>消息时间</th><th>采集时间</th><th>视觉处理</th><th>操作</th></tr></thead>
        <tbody>
          {loading && rows.length === 0 && <tr><td colSpan={7} className="kb-empty">加载中…</td></tr>}
          {!loading && rows.length === 0 && <tr><td colSpan={7} className="kb-empty">暂无原始消息；视觉智能体读取微信会话后会自动落到这里</td></tr>}
          {rows.map((m) => {
            const st = stateOf(m);
            const no = m.message_no || String(m.id);
            return (
              <tr key={m.id} data-msg={no} className={st === 0 ? 'vo-open' : ''}>
                <td><Checkbox disabled={st !== 0} checked={selected.has(m.id)} onChange={() => toggle(m.id)} /></td>
                <td><div>{no}</div><div className="vo-muted">{m.nick || m.sender || '—'}</div></td>
                <td><div className="vo-clamp" title={m.content}>{m.content}</div></td>
                <td>{collectTime(m.msg_time)}</td>
                <td>{collectTime(m.created_at)}</td>
                <td data-state={st}>{RAW_STATE_TEXT[st]}</td>
                <td className="kb-ops">
                  <a onClick={() => setDetail(m)}>详情</a>
                  <Button size="small" type="link" disabled={st !== 0 || busy === no} onClick={() => void one(m, 'add')}>加单</Button>
                  <Button size="small" type="link" disabled={st !== 0 || busy === no} onClick={() => void one(m, 'ignore')}>忽略</Button>
                </td>
              </tr>
            );
          })}
        </tbody>
      </table>
      {more && <Button block disabled={loading} onClick={() => void load(page + 1, keyword)}>{more}</Button>}
      <Modal open={!!detail} width={560} title="消息详情" onCancel={() => setDetail(null)} maskClosable
        footer={<Button onClick={() => setDetail(null)}>关闭</Button>}>
        {detail && (
          <div className="kb-detail">
            <div>{`消息编号：${detail.message_no || detail.id}`}</div>
            <div>{`会话：${detail.conv_name || '—'}${WIDE_SPACE}发送者：${detail.nick || detail.sender || '—'}`}</div>
            <div>{`消息时间：${collectTime(detail.msg_time)}${WIDE_SPACE}采集时间：${collectTime(detail.created_at)}`}</div>
            <div>{`视觉处理：${RAW_STATE_TEXT[stateOf(detail)]}`}</div>
            <div className="kb-section">内容（原文）</div>
            <div className="kb-pre" style={{ maxHeight: 240, overflowY: 'auto' }}>{detail.content}</div>
          </div>
        )}
      </Modal>
    </div>
  );
}

/**
 * The knowledge-space module "kb_vision_msg". Unlike the other knowledge views it keeps
 * its own head: the title and the line that tells the raw log apart from the vision orders.
 */
export function RawMessageLogPage(props: { close?(): void }) {
  return (
    <AppPanel title="消息日志 · 原始消息记录" sub={SUB} wide noHead={false} onClose={() => props.close?.()}>
      <RawMessageLog />
    </AppPanel>
  );
}
