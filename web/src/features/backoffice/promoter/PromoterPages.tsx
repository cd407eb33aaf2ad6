// The distribution pages of their own shape: 分销配置 (the programme's
// settings), 佣金说明 and 分销说明 (texts shown to customers), and the levels
// page, which loads the server's rule fields before its list.
import '../product/product.css';
import '../store/store.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useMemo, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { OnOffSwitch } from '../../../list/backoffice/basic';
import { listPage, type Row } from '../../../list/definePage';
import { ListPage } from '../../../list/ListPage';
import type { PageProps } from '../types';
import { LevelForm } from './PromoterDialogs';
import { SETTINGS_DEFAULTS, agreementText, clampTyped, settingsOf, taskLines } from './promoter';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export function PromoterConfigPage({ toast = () => undefined }: PageProps) {
  const [v, setV] = useState<Rec | null>(null);
  useEffect(() => {
    call('promoter', { method: 'get', path: 'brokerage' }).then((r) => setV(settingsOf(r)), () => setV({ ...SETTINGS_DEFAULTS }));
  }, []);
  if (!v) return <div className="bo-page"><div className="bo-table-note">加载中…</div></div>;
  const set = (k: string, x: unknown) => setV((s) => ({ ...s, [k]: x }));
  const rate = (k: string, label: string, hint?: string) => (
    <div className="bo-form-row" data-field={k}>
      <span className="bo-form-label">{label}</span>
      <span className="bo-form-field"><input name={k} value={text(v[k])} onChange={(e) => set(k, clampTyped(e.target.value, 0, 100))} />%{hint ? <div className="bo-hint">{hint}</div> : null}</span>
    </div>
  );
  const save = async () => {
    try {
      await call('promoter', { method: 'post', path: 'brokerage', body: v, encoding: 'flat' });
      toast('保存成功', 'success');
    } catch {
      // The request function has shown why.
    }
  };
  return (
    <div className="bo-page" data-page="promoterConfig">
      <div className="bo-page-title">分销设置</div>
      <div className="bo-form">
        <div className="bo-form-row" data-field="is_open"><span className="bo-form-label">开启分销</span><span className="bo-form-field"><OnOffSwitch checked={Number(v.is_open) === 1} onChange={(on) => set('is_open', on ? 1 : 0)} /><div className="bo-hint">关闭后该商户所有商品不参与分销，下单不产生佣金</div></span></div>
        <div className="bo-form-row" data-field="mode">
          <span className="bo-form-label">分销模式</span>
          <span className="bo-form-field">
            <span className="bo-tabs">{[[1, '二级分销'], [2, '2+1 团队']].map(([m, l]) => <button type="button" key={m} className={`bo-tab${Number(v.mode) === m ? ' on' : ''}`} onClick={() => set('mode', m)}>{l}</button>)}</span>
            <div className="bo-hint">二级分销：直推+上级两级佣金；2+1 团队：在二级基础上额外给老板/服务中心团队奖</div>
          </span>
        </div>
        <div className="bo-form-row" data-field="is_self_buy"><span className="bo-form-label">内购返佣</span><span className="bo-form-field"><OnOffSwitch checked={Number(v.is_self_buy) === 1} onChange={(on) => set('is_self_buy', on ? 1 : 0)} /><div className="bo-hint">开启后，客户自己购买也给自己计算一级佣金（锁客自用）</div></span></div>
        {rate('level1_rate', '一级佣金比例', '商品默认返佣比例')}
        {rate('level2_rate', '二级佣金比例', '商品默认返佣比例')}
        {Number(v.mode) === 2 ? rate('team_rate', '团队奖比例', '仅 2+1 团队模式生效，给老板/服务中心发放团队奖') : null}
        {[['extract_money', '最低提现金额(元)'], ['lock_brokerage_timer', '佣金冻结时间(天)']].map(([k, l]) => (
          <div className="bo-form-row" data-field={k} key={k}><span className="bo-form-label">{l}</span><span className="bo-form-field"><input name={k} placeholder="留空跟随平台设置" value={text(v[k])} onChange={(e) => set(k, e.target.value)} /></span></div>
        ))}
      </div>
      <button type="button" className="bo-btn primary" onClick={() => void save()}>保存</button>
    </div>
  );
}

const AGREEMENTS: Record<string, { title: string; placeholder: string }> = {
  commission: { title: '佣金说明', placeholder: '向客户说明佣金怎么算、什么时候发、如何领取等，支持换行的纯文本' },
  retail: { title: '分销说明', placeholder: '向客户说明如何成为推广员、推广收益与团队规则等，支持换行的纯文本' },
};

export function AgreementPage({ toast = () => undefined, agreement = 'commission' }: PageProps & { agreement?: string }) {
  const a = AGREEMENTS[agreement] ?? AGREEMENTS.commission;
  const [content, setContent] = useState('');
  useEffect(() => {
    call('promoter', { method: 'get', path: `agreement/${agreement}` }).then((r) => setContent(agreementText(r)), () => undefined);
  }, [agreement]);
  const save = async () => {
    try {
      await call('promoter', { method: 'post', path: `agreement/${agreement}`, body: { content }, encoding: 'flat' });
      toast('保存成功', 'success');
    } catch {
      // The request function has shown why.
    }
  };
  return (
    <div className="bo-page" data-page={`agreement-${agreement}`}>
      <div className="bo-page-title">{a.title}<span className="bo-hint">（本店自治，将展示给本店客户）</span></div>
      <textarea name="content" maxLength={5000} placeholder={a.placeholder} value={content} onChange={(e) => setContent(e.target.value)} />
      <button type="button" className="bo-btn primary" onClick={() => void save()}>保存</button>
    </div>
  );
}

/** The levels list for these rule fields. */
export function levelListDef(ruleFields: Record<string, string>) {
  return listPage({
    key: 'promoterLevel',
    list: { resource: { base: 'brokerage_level', family: 'promoter', encoding: 'flat', paths: { create: null, update: null } } },
    staticParams: { name: '' },
    idKeys: ['id'],
    pageSize: 20,
    fields: [
      { key: 'icon', label: '图标', render: (r) => (r.icon ? <img className="bo-cell-img" src={text(r.icon)} alt="" /> : `Lv${text(r.level)}`) },
      { key: 'level', label: '等级', render: (r) => `Lv ${text(r.level)}` },
      { key: 'name', label: '名称' },
      { key: 'rule', label: '升级任务', render: (r) => { const lines = taskLines(r.rule, ruleFields); return lines.length ? <>{lines.map((l) => <div key={l}>{l}</div>)}</> : '无'; } },
      { key: 'user_num', label: '分销员人数' },
      { key: 'extension_one', label: '一级上浮(%)' },
      { key: 'extension_two', label: '二级上浮(%)' },
      { key: 'sort', label: '排序' },
    ],
    tools: [{ label: '添加等级', primary: true, run: 'add' }],
    rowActions: [
      {
        label: '编辑',
        run: async (r: Row, page) => {
          const d = await call<Row>('promoter', { method: 'get', path: `brokerage_level/detail/${encodeURIComponent(text(r.id))}` });
          page.store.getState().open('form', { ...r, ...(d ?? {}) });
        },
      },
      { label: '删除', danger: true, run: 'delete' },
    ],
    dialogs: { form: (p) => <LevelForm {...p} ruleFields={ruleFields} /> },
    texts: { deleteQuestion: (r) => `确定删除等级「${text(r.name)}」吗？该等级下的推广员等级将被清零。`, deleted: '删除成功' },
  });
}

export function PromoterLevelPage({ toast = () => undefined }: PageProps) {
  const [fields, setFields] = useState<Record<string, string> | null>(null);
  useEffect(() => {
    call<Rec>('promoter', { method: 'get', path: 'brokerage_level/rule_fields' }).then(
      (r) => setFields(Object.fromEntries(Object.entries(r && typeof r === 'object' ? r : {}).map(([k, v]) => [k, text(v)]))),
      () => setFields({}),
    );
  }, []);
  const def = useMemo(() => (fields ? levelListDef(fields) : null), [fields]);
  if (!def) return <div className="bo-page"><div className="bo-table-note">加载中…</div></div>;
  return <ListPage def={def} toast={toast} />;
}
