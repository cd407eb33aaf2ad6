// The plan page of the report centre: range chips and saved plans, six figures,
// the GMV trend and daily table, saving and deleting plans, the Excel export
// (saved as a file, never shown), and the share dialog with its preview.
import { useCallback, useEffect, useState } from 'react';
import { getSystem, setSystem } from '../../../core/settings';
import { copyText, saveFile } from '../../../desktop/browser';
import { ErpApi, failureNotice, listOf, num, str, unwrap } from '../../../list/erp/api';
import { fmtMoney, fmtTime } from '../../../list/erp/format';
import { BarTrend, Card, ErpDialog, ErpTable, Field, Hint, Note, StatGrid, type Stat } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { RangeChips } from './RangeChips';
import { chooseDays, choosePlan, pageBase, perOrder, planOf, shareUrl, snapshotOf, type Plan, type Range } from './report';

type Rec = Record<string, unknown>;

const fail = (e: unknown, fallback: string, fixed = false) => {
  const t = failureNotice(e, fallback, fixed);
  if (t) notice.error(t);
};

/** The settings key of the share links' public base. */
export const SHARE_BASE_KEY = 'erp_share_base';

export function overviewStats(data: Rec, days: number): Stat[] {
  const k = unwrap(data.kpi);
  return [
    { label: '销售 GMV', value: fmtMoney(k.sales_gmv), note: `近 ${days} 天已付订单` },
    { label: '销售订单数', value: num(k.sales_orders) },
    { label: '采购金额', value: fmtMoney(k.purchase_amount), note: `${num(k.purchase_cnt)} 单` },
    { label: '渠道 GMV', value: fmtMoney(k.channel_gmv) },
    { label: '库存预警', value: `${num(k.stock_warn)} / ${num(k.stock_total)}`, note: '低于阈值 / 总数' },
    { label: '已收 / 应收', value: fmtMoney(k.received), note: `应收 ${fmtMoney(k.receivable)}` },
  ];
}

export function DailyTable({ data }: { data: Rec }) {
  return (
    <ErpTable rows={listOf(data, 'sales_trend')} rowKey={(r, i) => `${str(r.date)}${i}`} columns={[
      { title: '日期', render: (r) => str(r.date) },
      { title: '成交额（GMV）', render: (r) => fmtMoney(r.gmv) },
      { title: '订单数', render: (r) => num(r.orders) },
      { title: '客单价', render: (r) => fmtMoney(perOrder(r.gmv, r.orders)) },
    ]} />
  );
}

export function PlanPage({ shareToken, onBack, onShareClosed }: { shareToken: string; onBack(): void; onShareClosed?(): void }) {
  const [range, setRange] = useState<Range>({ days: 30, plan: null });
  const [plans, setPlans] = useState<Plan[]>([]);
  const [data, setData] = useState<Rec>({});
  const [loading, setLoading] = useState(false);
  const [saving, setSaving] = useState<string | null>(null);
  const [sharing, setSharing] = useState(shareToken !== '');

  const loadPlans = useCallback(() => ErpApi.get('report/cfg').then((r) => {
    const list = listOf(r).map(planOf);
    setPlans(list);
    return list;
  }, () => [] as Plan[]), []);
  const load = useCallback(async (days: number) => {
    setLoading(true);
    try {
      setData(unwrap(await ErpApi.get('report/overview', { days })));
    } catch {
      // The request wrapper has said why; the figures stay.
    } finally {
      setLoading(false);
    }
  }, []);
  useEffect(() => void loadPlans(), [loadPlans]);
  useEffect(() => void load(range.days), [load, range.days]);

  const chosen = plans.find((p) => p.id === range.plan) ?? null;
  const savePlan = async () => {
    const name = (saving ?? '').trim();
    if (!name) return notice.warn('请输入方案名');
    try {
      const id = num(unwrap(await ErpApi.post('report/cfg', { name, config: JSON.stringify({ days: range.days }) })).id);
      notice.ok('方案已保存');
      setSaving(null);
      const list = await loadPlans();
      setRange((s) => choosePlan(s, list, id));
    } catch (e) {
      fail(e, '保存失败');
    }
  };
  const removeLatest = async () => {
    const p = plans[0];
    if (!p) return;
    try {
      await ErpApi.post('report/cfg/delete', { id: p.id });
      notice.ok('已删除');
      if (range.plan === p.id) setRange((s) => ({ ...s, plan: null }));
      await loadPlans();
    } catch (e) {
      fail(e, '删除失败', true);
    }
  };
  const exportExcel = async () => {
    try {
      const r = unwrap(await ErpApi.post('report/export', { id: range.plan ?? '', days: range.days }));
      saveFile(`\ufeff${str(r.html)}`, str(r.filename) || '衡岫ERP经营报表.xls', 'application/vnd.ms-excel;charset=utf-8;');
      notice.ok(`已按${range.plan ? '方案' : '当前范围'}导出 Excel`);
    } catch (e) {
      fail(e, '导出失败');
    }
  };

  return (
    <div className="erp-page" data-page="report-plans">
      <button type="button" className="erp-link" onClick={onBack}>‹ 返回报表中心</button>
      <div className="erp-toolbar">
        <RangeChips days={range.days} onChange={(d) => setRange((s) => chooseDays(s, d))} />
        {plans.length > 0 && (
          <select className="erp-inp" aria-label="加载方案" value={range.plan ?? ''} onChange={(e) => setRange((s) => choosePlan(s, plans, e.target.value ? Number(e.target.value) : null))}>
            <option value="">加载方案</option>
            {plans.map((p) => <option key={p.id} value={p.id}>{p.name}</option>)}
          </select>
        )}
        <button type="button" className="erp-btn" onClick={() => setSaving('')}>保存方案</button>
        <button type="button" className="erp-btn" onClick={() => setSharing(true)}>方案分享</button>
        <button type="button" className="erp-btn" onClick={() => void exportExcel()}>导出 Excel</button>
        {plans.length > 0 && <button type="button" className="erp-btn" title="删除最近保存的方案" onClick={() => void removeLatest()}>删最近方案</button>}
        <button type="button" className="erp-btn" disabled={loading} onClick={() => void load(range.days)}>{loading ? '刷新中…' : '刷新'}</button>
      </div>
      <StatGrid columns={6} stats={overviewStats(data, range.days)} />
      <Card title="销售 GMV 日趋势">
        <div className="erp-trend-gmv"><BarTrend points={listOf(data, 'sales_trend').map((t) => ({ label: str(t.date).slice(5), value: num(t.gmv) }))} /></div>
      </Card>
      <Card title="每日销售明细">
        <DailyTable data={data} />
        <Note>口径说明：数据与概览 / 销售 / 采购 / 财务各页同源；方案按当前用户保存，分享链接保存报表快照，方案改名或删除不影响已生成链接。</Note>
      </Card>
      <ErpDialog open={saving !== null} title="保存报表方案" onClose={() => setSaving(null)} onOk={() => void savePlan()}>
        <Field label="方案名（同一人下唯一）">
          <input autoFocus maxLength={64} value={saving ?? ''} placeholder={`近 ${range.days} 天方案`} onChange={(e) => setSaving(e.target.value)} />
        </Field>
        <Hint>{`将当前统计范围（近 ${range.days} 天）保存为方案，可加载、导出或生成分享链接。`}</Hint>
      </ErpDialog>
      {sharing && <ShareDialog plan={chosen} initialToken={shareToken} onClose={() => { setSharing(false); onShareClosed?.(); }} />}
    </div>
  );
}

const EXPIRES = [1, 7, 30];

function ShareDialog({ plan, initialToken, onClose }: { plan: Plan | null; initialToken: string; onClose(): void }) {
  const [expire, setExpire] = useState(7);
  const [links, setLinks] = useState<Rec[]>([]);
  const [token, setToken] = useState(initialToken);
  const [preview, setPreview] = useState<Rec | null>(null);
  const [base, setBase] = useState('');
  const [busy, setBusy] = useState(false);
  const defaultBase = typeof location === 'undefined' ? '' : pageBase(location);
  const loadLinks = useCallback(() => ErpApi.get('report/share/list').then((r) => setLinks(listOf(r)), () => setLinks([])), []);
  useEffect(() => {
    void loadLinks();
    void getSystem().then((s) => setBase(str(s[SHARE_BASE_KEY])), () => undefined);
  }, [loadLinks]);

  const view = useCallback(async (t: string) => {
    if (!t.trim()) return notice.warn('请输入分享 token');
    try {
      setPreview(snapshotOf(await ErpApi.get('report/share/view', { token: t.trim() })));
    } catch (e) {
      fail(e, '预览失败');
    }
  }, []);
  useEffect(() => {
    if (initialToken) void view(initialToken);
  }, [initialToken, view]);

  const create = async () => {
    if (!plan) return notice.warn('请先选择已保存的报表方案');
    setBusy(true);
    try {
      const t = str(unwrap(await ErpApi.post('report/share/create', { id: plan.id, expire_days: expire })).token);
      notice.ok('分享链接已生成');
      setToken(t);
      await loadLinks();
    } catch (e) {
      fail(e, '生成失败', true);
    } finally {
      setBusy(false);
    }
  };
  const revoke = async (id: unknown) => {
    try {
      await ErpApi.post('report/share/delete', { id });
      notice.ok('分享链接已撤回');
      await loadLinks();
    } catch (e) {
      fail(e, '撤回失败', true);
    }
  };
  const copy = (t: string) => {
    const url = shareUrl(base.trim() || defaultBase, t);
    copyText(url).then(() => notice.ok('分享链接已复制'), () => notice.info(`分享链接：${url}`));
  };

  return (
    <ErpDialog open title="报表方案分享" width={960} onClose={onClose} footer={null}>
      <div className="erp-toolbar">
        <span className="erp-hint">有效期</span>
        <select className="erp-inp" aria-label="有效期" value={expire} onChange={(e) => setExpire(Number(e.target.value))}>
          {EXPIRES.map((d) => <option key={d} value={d}>{`${d} 天`}</option>)}
        </select>
        <button type="button" className="erp-btn erp-primary" disabled={busy} onClick={() => void create()}>生成链接</button>
        <span>{plan ? `当前方案：${plan.name}` : '请先选择方案'}</span>
      </div>
      <div className="erp-toolbar">
        <input className="erp-inp" value={token} placeholder="输入分享 token 预览" onChange={(e) => setToken(e.target.value)} />
        <button type="button" className="erp-btn" onClick={() => void view(token)}>预览</button>
      </div>
      <Field label="分享链接公开地址" hint={`留空时为本程序的页面地址（${defaultBase}），这种地址只能在本程序内打开；要发给程序外的人，请填写对外可访问的报表地址。`}>
        <input value={base} placeholder={defaultBase} onChange={(e) => setBase(e.target.value)} onBlur={() => void setSystem({ [SHARE_BASE_KEY]: base.trim() })} />
      </Field>
      <ErpTable rows={links} rowKey={(r, i) => str(r.id) || i} minWidth={800} columns={[
        { title: '方案', render: (r) => str(r.name) },
        { title: 'token', render: (r) => <code>{str(r.token)}</code> },
        { title: '有效期至', render: (r) => fmtTime(r.expire_at) },
        { title: '浏览', render: (r) => num(r.views) },
        { title: '状态', render: (r) => (num(r.expired) ? '已过期' : '有效') },
        {
          title: '操作',
          render: (r) => (<>
            <button type="button" className="erp-link" onClick={() => { setToken(str(r.token)); void view(str(r.token)); }}>预览</button>
            <button type="button" className="erp-link" onClick={() => copy(str(r.token))}>复制链接</button>
            <button type="button" className="erp-link" onClick={() => void revoke(r.id)}>撤回</button>
          </>),
        },
      ]} />
      <Note>分享链接保存方案快照与有效期，查看需登录；链接带 erp_share 参数，打开后进入 ERP 报表中心并显示预览。</Note>
      {preview && (
        <ErpDialog open title={`分享预览 · ${str(preview.name)}`} width={900} onClose={() => setPreview(null)} footer={null}>
          <p>{`统计范围近 ${num(preview.days)} 天 · 有效期至 ${fmtTime(preview.expire_at)} · 累计浏览 ${num(preview.views)} 次`}</p>
          <StatGrid columns={3} stats={overviewStats(unwrap(preview.data), num(preview.days))} />
          <Card title="每日销售明细"><DailyTable data={unwrap(preview.data)} /></Card>
        </ErpDialog>
      )}
    </ErpDialog>
  );
}
