// The distribution wizard (the frame's auxiliary page `spread`): choose goods,
// targets and a template, confirm, publish one request at a time, and see the
// existing distribution records under it.
import { useCallback, useEffect, useMemo, useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { fmtMoney, fmtTime } from '../../../list/erp/format';
import { Card, ErpTable, Field, Note, SearchField, StatGrid, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { channelPrice, matchProducts, publish, targetLabel, TARGETS, type PublishResult } from './spread';
import type { ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;

const STEPS = ['选择商品', '选择渠道', '匹配模板', '确认发布'];
const quiet = (p: Promise<unknown>, key: string) => p.then((r) => listOf(r, key), () => [] as Rec[]);

export function SpreadWizard({ toast, onBack }: { toast(text: string, kind?: ToastKind): void; onBack(): void }) {
  const [step, setStep] = useState(0);
  const [products, setProducts] = useState<Rec[]>([]);
  const [pushes, setPushes] = useState<Rec[]>([]);
  const [copies, setCopies] = useState<Rec[]>([]);
  const [tpls, setTpls] = useState<Rec[]>([]);
  const [tplId, setTplId] = useState<number | null>(null);
  const [picked, setPicked] = useState<number[]>([]);
  const [targets, setTargets] = useState<string[]>([]);
  const [search, setSearch] = useState('');
  const [note, setNote] = useState('');
  const [rate, setRate] = useState(0);
  const [busy, setBusy] = useState(false);
  const [result, setResult] = useState<PublishResult | null>(null);

  const load = useCallback(async () => {
    const [p, records, t] = await Promise.all([
      quiet(ErpApi.get('product/list', { page: 1, limit: 100, status: 1 }), 'list'),
      ErpApi.get('push/list').then((r) => ({ pushes: listOf(r, 'pushes'), copies: listOf(r, 'channel_goods') }), () => ({ pushes: [], copies: [] })),
      quiet(ErpApi.get('channel/tpl/list'), 'list'),
    ]);
    setProducts(p);
    setPushes(records.pushes);
    setCopies(records.copies);
    setTpls(t);
    setTplId((x) => (x === null && t.length > 0 ? num(t[0].id) : x));
  }, []);
  useEffect(() => void load(), [load]);

  const shown = useMemo(() => matchProducts(products, search), [products, search]);
  const chosen = products.filter((p) => picked.includes(num(p.id)));
  const tpl = tpls.find((t) => num(t.id) === tplId) ?? null;
  const toggle = (id: number) => setPicked((x) => (x.includes(id) ? x.filter((y) => y !== id) : [...x, id]));
  const allShown = shown.length > 0 && shown.every((p) => picked.includes(num(p.id)));
  const canNext = step === 0 ? picked.length > 0 : step === 1 ? targets.length > 0 : true;

  const run = async () => {
    if (chosen.length === 0 || targets.length === 0) return notice.warn('请先选择商品与渠道');
    setBusy(true);
    try {
      const r = await publish(chosen, targets, rate);
      setResult(r);
      toast(`发布完成：成功 ${r.ok} 条，失败 ${r.failed} 条`, r.failed > 0 ? 'warning' : 'success');
      await load();
    } finally {
      setBusy(false);
    }
  };

  return (
    <div>
      <button type="button" className="erp-link" onClick={onBack}>← 返回概览</button>
      <Card title="一键铺货">
        <ol className="erp-steps" style={{ display: 'flex', gap: 16, listStyle: 'none', padding: 0 }}>
          {STEPS.map((s, i) => (
            <li key={s}>
              <button type="button" className={`erp-link${i === step ? ' on' : ''}`} disabled={i > step} aria-current={i === step ? 'step' : undefined} onClick={() => i < step && setStep(i)}>{`${i + 1}. ${s}`}</button>
            </li>
          ))}
        </ol>
        {step === 0 && (
          <div>
            <div className="erp-toolbar">
              <SearchField value={search} onChange={setSearch} placeholder="搜索商品名 / ID" />
              <span className="erp-card-sub">{`可多选；已选 ${picked.length} 个商品`}</span>
            </div>
            <ErpTable rows={shown} rowKey={(p) => num(p.id)} minWidth={600} columns={[
              {
                title: <input type="checkbox" aria-label="全选商品" checked={allShown} onChange={() => setPicked((x) => (allShown ? x.filter((id) => !shown.some((p) => num(p.id) === id)) : [...new Set([...x, ...shown.map((p) => num(p.id))])]))} />,
                width: 36, render: (p) => <input type="checkbox" aria-label={`选择 ${str(p.name)}`} checked={picked.includes(num(p.id))} onChange={() => toggle(num(p.id))} />,
              },
              { title: '商品', render: (p) => str(p.name) },
              { title: 'ID', render: (p) => num(p.id) },
              { title: '基准价', render: (p) => fmtMoney(p.price) },
              { title: '库存', render: (p) => num(p.stock) },
              { title: '状态', render: () => <StatusChip tone="ok">在库</StatusChip> },
            ]} />
          </div>
        )}
        {step === 1 && (
          <div>
            <div className="erp-section-title">
              选择渠道
              <button type="button" className="erp-link" onClick={() => setTargets(TARGETS.map((t) => t.key))}>全选</button>
              <button type="button" className="erp-link" onClick={() => setTargets([])}>清空</button>
            </div>
            <div className="erp-tiles">
              {TARGETS.map((t) => (
                <label key={t.key} className="erp-tile">
                  <input type="checkbox" checked={targets.includes(t.key)} onChange={() => setTargets((x) => (x.includes(t.key) ? x.filter((y) => y !== t.key) : [...x, t.key]))} />
                  <span><div>{t.label}</div><div className="erp-card-sub">{t.sub}</div></span>
                </label>
              ))}
            </div>
          </div>
        )}
        {step === 2 && (
          <div>
            <div className="erp-section-title">
              匹配模板
              <button type="button" className="erp-link" onClick={() => toast('渠道模板可在「渠道 → 渠道模板」中维护', 'info')}>管理模板 ›</button>
            </div>
            <Field label="渠道模板">
              <select value={tplId ?? ''} onChange={(e) => setTplId(e.target.value === '' ? 0 : Number(e.target.value))}>
                <option value={0}>不使用模板</option>
                {tpls.map((t) => <option key={num(t.id)} value={num(t.id)}>{str(t.name)}</option>)}
              </select>
            </Field>
            <p className="erp-card-sub">{`标题格式：${str(tpl?.title_fmt) || '—'} · 主图数：${tpl ? num(tpl.img_count) || '—' : '—'}`}</p>
            <Field label="发布说明"><input value={note} placeholder="可选，记录本次铺货说明" onChange={(e) => setNote(e.target.value)} /></Field>
            <Field label="渠道加价率（%，0=用基准价）"><input type="number" value={rate} onChange={(e) => setRate(Number(e.target.value) || 0)} /></Field>
          </div>
        )}
        {step === 3 && (
          <div>
            <StatGrid stats={[
              { label: '商品', value: `${chosen.length} 个` },
              { label: '渠道', value: `${targets.length} 个` },
              { label: '模板', value: str(tpl?.name) || '不使用' },
              { label: '加价率', value: `${rate}%` },
            ]} />
            {chosen.map((p) => <div key={num(p.id)}>{`${str(p.name)} · 基准价 ${fmtMoney(p.price)} → 渠道价 ${fmtMoney(channelPrice(p.price, rate))}`}</div>)}
            {note.trim() && <p>{`说明：${note.trim()}`}</p>}
            <Note>小店走现有铺货接口；抖音 / 小红书 / 公众号 / 企微等渠道写 ERP 商品副本，平台级实际发布仍依赖开放 API。</Note>
            {result && (
              <div className="erp-spread-result">
                <div className="erp-section-title">{`发布结果：成功 ${result.ok} / 失败 ${result.failed}`}</div>
                {result.lines.map((l, i) => <div key={i}>{l}</div>)}
              </div>
            )}
          </div>
        )}
        <footer className="erp-foot">
          <span>{`已选 ${picked.length} 商品 · ${targets.length} 渠道`}</span>
          <span style={{ display: 'flex', gap: 6 }}>
            {step > 0 && <button type="button" className="erp-btn" onClick={() => setStep(step - 1)}>上一步</button>}
            {step < 3
              ? <button type="button" className="erp-btn erp-primary" disabled={!canNext} onClick={() => setStep(step + 1)}>下一步</button>
              : <button type="button" className="erp-btn erp-primary" disabled={busy || chosen.length === 0 || targets.length === 0} onClick={() => void run()}>{busy ? '发布中…' : '确认发布'}</button>}
            <button type="button" className="erp-btn" onClick={() => void load()}>刷新数据</button>
          </span>
        </footer>
      </Card>
      <Card title="已有分发关系">
        <ErpTable rows={pushes} rowKey={(_r, i) => i} columns={[
          { title: '商品', render: (r) => str(r.product_name) || `#${num(r.product_id)}` },
          { title: '目标', render: (r) => (str(r.platform) === 'store' ? <StatusChip tone="ok">小店</StatusChip> : <StatusChip tone="info">{str(r.platform)}</StatusChip>) },
          { title: '目标 ID', render: (r) => str(r.target_id) || '—' },
          { title: 'ERP 基准价', render: (r) => fmtMoney(r.base_price) },
          { title: '状态', render: (r) => (num(r.status) === 1 ? '已分发' : '未分发') },
          { title: '最近分发', render: (r) => fmtTime(r.push_time) },
        ]} />
      </Card>
      <Card title="渠道商品副本">
        <ErpTable rows={copies} rowKey={(_r, i) => i} columns={[
          { title: '平台', render: (r) => targetLabel(str(r.platform)) },
          { title: '标题', render: (r) => str(r.title) },
          { title: 'SKU', render: (r) => str(r.sku) || '—' },
          { title: '渠道价', render: (r) => fmtMoney(r.price) },
          { title: '库存', render: (r) => num(r.stock) },
          { title: '上架', render: (r) => (num(r.on_sale) === 1 ? '已上架' : '未上架') },
        ]} />
      </Card>
    </div>
  );
}
