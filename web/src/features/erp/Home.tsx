// The ERP home: the hub line with distribution, retail and the three
// synchronisations; the welcome banner while there is no business data; four
// figures; the distribution panel (authorised channels and running shops); the
// file library panel.
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, listOf, num, str, unwrap } from '../../list/erp/api';
import { fmtSize } from '../../list/erp/format';
import { Card, ErpDialog, Note, pressable, StatGrid } from '../../list/erp/kit';
import { ChannelAuthDialog, formatCount, platformLabel } from '../views';
import { reportFailure, type ToastKind } from '../../core/toast';

type Rec = Record<string, unknown>;

export interface HomeNav {
  toast(text: string, kind?: ToastKind): void;
  group(key: string, hint?: 'retail'): void;
  spread(): void;
  library(cat?: string): void;
}

interface Loaded { dash: Rec; extras: Rec; auths: Rec[] }

const count = formatCount;
const LIB_ICON: Record<string, string> = { file: '📁', note: '📝', media: '🖼', contract: '📄' };

/** True when the ERP holds nothing yet: the welcome banner shows. */
export function isBlank(l: Loaded): boolean {
  const b = unwrap(l.dash.business);
  const libFiles = listOf(l.extras, 'lib').reduce((s, x) => s + num(x.count), 0);
  const channels = Object.values(unwrap(l.extras.channels)).reduce<number>((s, v) => s + num(v), 0);
  return num(b.purable_goods) === 0 && num(b.private_shops) === 0 && channels === 0 && libFiles === 0
    && l.auths.filter((a) => num(a.auth_status) === 1).length === 0;
}

export function Home({ nav }: { nav: HomeNav }) {
  const [data, setData] = useState<Loaded | null>(null);
  const [running, setRunning] = useState<string | null>(null);
  const [asking, setAsking] = useState(false);
  const [chip, setChip] = useState<'all' | 'on' | 'off'>('all');
  const [authorising, setAuthorising] = useState(false);
  const authorise = () => setAuthorising(true);
  const load = useCallback(async () => {
    const [dash, extras, auths] = await Promise.all([
      ErpApi.get('dashboard').then(unwrap, (e) => { reportFailure(nav.toast, e, '概览数据加载失败'); return {} as Rec; }),
      ErpApi.get('overview/extras').then(unwrap, () => ({} as Rec)),
      ErpApi.get('channel/auth/list').then((r) => listOf(r), () => [] as Rec[]),
    ]);
    setData({ dash, extras, auths });
  }, [nav]);
  useEffect(() => void load(), [load]);

  const sync = async (kind: 'full' | 'incremental' | 'reconcile') => {
    setAsking(false);
    setRunning(kind);
    const done = { full: '全量同步完成', incremental: '增量同步完成', reconcile: '对账完成' }[kind];
    try {
      await ErpApi.post(`sync/${kind}`, kind === 'incremental' ? { types: [] } : {});
      nav.toast(done, 'success');
      await load();
    } catch (e) {
      reportFailure(nav.toast, e, kind === 'full' ? '同步失败' : '操作失败');
    } finally {
      setRunning(null);
    }
  };

  if (!data) return <div className="erp-empty">加载中…</div>;
  const b = unwrap(data.dash.business);
  const channels = unwrap(data.extras.channels);
  const shops = listOf(data.extras, 'shops').filter((s) => num(s.running) === 1 || s.running === true);
  const lib = listOf(data.extras, 'lib');
  const recent = listOf(data.extras, 'recent');
  const authorised = data.auths.filter((a) => num(a.auth_status) === 1);
  const pushed = (a: Rec) => num(channels[str(a.platform)]);
  const shownAuths = authorised.filter((a) => chip === 'all' || (chip === 'on' ? pushed(a) > 0 : pushed(a) === 0));
  const goods = num(b.purable_goods);
  const kb = num(b.kb_chunks);
  const pending = num(b.pending_orders);
  const shopsN = num(b.private_shops);

  return (
    <div className="erp-home">
      <Card title="选品 → 一键铺货到多渠道 · 知识库赋能客服 · 对接仓库下单履约" sub="把 ERP 商品、知识库与资料仓储打通，资料管理只是其中一环。" actions={<>
        <button type="button" className="erp-btn erp-primary" onClick={nav.spread}>一键铺货</button>
        <button type="button" className="erp-btn" onClick={() => nav.group('sales', 'retail')}>零售收银</button>
        <button type="button" className="erp-btn" disabled={running !== null} onClick={() => setAsking(true)}>{running === 'full' ? '同步中…' : '全量同步'}</button>
        <button type="button" className="erp-btn" disabled={running !== null} onClick={() => void sync('incremental')}>增量同步</button>
        <button type="button" className="erp-btn" disabled={running !== null} onClick={() => void sync('reconcile')}>对账重建</button>
      </>} />
      {isBlank(data) && (
        <div className="erp-banner">
          <div className="erp-card-title">欢迎使用 ERP · 当前还没有业务数据</div>
          <p>三步开始：① 点上方「全量同步」初始化店铺商品与订单 ② 到「商品」新建第一个商品 ③ 到「铺货流程」分发到小店或渠道。</p>
          <button type="button" className="erp-btn erp-primary" onClick={() => nav.group('goods')}>去新建商品</button>
        </div>
      )}
      <StatGrid stats={[
        { label: '可铺货商品', value: count(goods), unit: '件', note: goods ? 'ERP 商品主数据 · 点此管理' : '还没有商品 · 点此新建第一个商品', onClick: () => nav.group('goods') },
        { label: '知识库分片', value: count(kb), unit: '分片', note: kb ? '客服 / 培训 / 售后' : '还没有文档 · 到左侧「知识库」上传' },
        { label: '待处理订单', value: count(pending), unit: '单', note: pending ? '铺货 / 履约待处理 · 点此查看' : '暂无待处理订单', onClick: () => nav.group('sales') },
        { label: '私域小店', value: count(shopsN), unit: '家', note: shopsN ? `营业中 ${num(b.shop_running)} · 休业 ${num(b.shop_closed)}` : '还没有可用店铺' },
      ]} />
      <Card title="一键铺货到多渠道" sub="选品 → 匹配渠道模板 → 一键发布，自动同步库存与渠道售价" actions={<>
        {authorised.length > 0 && (<>
          {(['all', 'on', 'off'] as const).map((k) => (
            <button type="button" key={k} className={`erp-btn${chip === k ? ' erp-primary' : ''}`} onClick={() => setChip(k)}>{{ all: '全部渠道', on: '已铺货', off: '未铺货' }[k]}</button>
          ))}
          <button type="button" className="erp-link" onClick={nav.spread}>批量铺货 ›</button>
        </>)}
        <button type="button" className="erp-btn" onClick={authorise}>＋ 授权渠道</button>
      </>}>
        <div className="erp-tiles">
          {shownAuths.map((a) => {
            const name = str(a.third_shop_name) || platformLabel(str(a.platform));
            return (
              <div key={str(a.auth_id)} className="erp-tile">
                <span className="erp-avatar">{str(a.third_avatar) ? <img src={str(a.third_avatar)} alt="" /> : name.slice(0, 1)}</span>
                <div style={{ flex: 1 }}><div>{name}</div><div className="erp-card-sub">{pushed(a) > 0 ? `已铺 ${pushed(a)} 件` : '未铺货'}</div></div>
                <button type="button" className="erp-btn" onClick={nav.spread}>铺货</button>
                <button type="button" className="erp-link" onClick={() => nav.group('channel')}>同步</button>
              </div>
            );
          })}
          {shops.map((s) => {
            const name = str(s.mer_name);
            return (
              <div key={str(s.mer_id)} className="erp-tile">
                <span className="erp-avatar green">{str(s.mer_avatar) ? <img src={str(s.mer_avatar)} alt="" /> : name.slice(0, 1) || '店'}</span>
                <div style={{ flex: 1 }}><div>{name || `店铺 ${str(s.mer_id)}`}</div><div className="erp-card-sub">{`已铺 ${num(s.pushed_cnt)} 件`}</div></div>
                <button type="button" className="erp-btn" onClick={nav.spread}>铺货</button>
                <button type="button" className="erp-link" onClick={() => nav.group('goods')}>同步</button>
              </div>
            );
          })}
          {shops.length > 0 ? (
            <div className="erp-tile erp-dashed" {...pressable(authorise)}><div><div>授权渠道</div><div className="erp-card-sub">绑定第三方店铺，一键铺货</div></div></div>
          ) : (
            <div className="erp-tile"><div><div>还没有可用店铺</div><div className="erp-card-sub">在左侧「我的店」开通店铺后，这里会显示你名下的店铺</div></div></div>
          )}
        </div>
      </Card>
      <Card title="网盘资料" sub="统一管理图片 / 笔记 / 文档类素材，支持上传与分发" actions={<button type="button" className="erp-link" onClick={() => nav.library()}>进入网盘资料 ›</button>}>
        <div className="erp-tiles">
          {lib.map((l) => (
            <div key={str(l.key)} className="erp-tile erp-click" {...pressable(() => nav.library(str(l.title)))}>
              <span aria-hidden>{LIB_ICON[str(l.key)] ?? '📁'}</span>
              <div><div>{str(l.title)}</div><div className="erp-card-sub">{`${num(l.count)} 个 · ${str(l.sub)}`}</div></div>
            </div>
          ))}
        </div>
        {recent.map((f) => (
          <div key={str(f.id)} className="erp-click" {...pressable(() => nav.library())}>{str(f.name)} <span className="erp-card-sub">{fmtSize(f.size)}</span></div>
        ))}
        <Note>注：网盘资料为辅助模块，集中管理图片 / 笔记 / 文档类素材；商品与知识内容分别由「一键铺货」与「知识库」承载。</Note>
      </Card>
      <ChannelAuthDialog open={authorising} toast={nav.toast} onClose={() => setAuthorising(false)} onDone={() => { setAuthorising(false); void load(); }} />
      <ErpDialog open={asking} title="全量同步" onClose={() => setAsking(false)} footer={[
        <button key="c" type="button" className="erp-btn" onClick={() => setAsking(false)}>取消</button>,
        <button key="o" type="button" className="erp-btn erp-primary" onClick={() => void sync('full')}>开始同步</button>,
      ]}>
        从店铺业务数据全量初始化 ERP 进销数据。首次使用或数据异常时执行，可能需要几秒。
      </ErpDialog>
    </div>
  );
}
