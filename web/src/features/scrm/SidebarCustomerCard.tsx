// The customer card shown in a WeCom sidebar (win=scrm_sidebar): the member of
// the store and uid in the address, with assets, orders and tags.
import { useEffect, useState } from 'react';
import { setWindowToken } from '../../core/session';
import { fmtTags, num, str, unwrap } from '../../list/scrm/format';
import { scrmMemberApi } from './api';
import { failureToast } from '../../core/toast';
import { readSidebarParams, withoutToken } from './sidebarParams';
import './sidebar.css';

type Rec = Record<string, unknown>;

/** Reads the address once: the token goes to this window's memory and out of the address. */
function takeParams() {
  const p = readSidebarParams(window.location.search);
  if (p.token) {
    setWindowToken(p.token);
    const clean = withoutToken(window.location.href);
    if (clean !== null) window.history.replaceState(window.history.state, '', clean);
  }
  return p;
}

export default function SidebarCustomerCard() {
  const [params] = useState(takeParams);
  const [data, setData] = useState<Rec | null>(null);
  const [error, setError] = useState('');
  const [loading, setLoading] = useState(false);
  const missing = params.merId === 0 || params.uid === 0;
  useEffect(() => {
    if (missing) return;
    let live = true;
    setLoading(true);
    scrmMemberApi.detail(params.merId, params.uid).then(
      (r) => { if (live) setData(unwrap(r)); },
      (e) => { if (live) setError(failureToast(e, '加载失败') ?? '加载失败'); },
    ).finally(() => { if (live) setLoading(false); });
    return () => { live = false; };
  }, [missing, params.merId, params.uid]);

  let body;
  if (missing) body = <div className="scrm-sb-error">缺少 mer_id / uid 参数</div>;
  else if (error) body = <div className="scrm-sb-error">{error}</div>;
  else if (loading) body = <div className="scrm-sb-muted">加载中…</div>;
  else if (!data) body = <div className="scrm-sb-muted">暂无资料</div>;
  else {
    const name = str(data.nickname);
    const badge = (name || str(data.uid))[0] || '?';
    body = (
      <>
        <div className="scrm-sb-head">
          <span className="scrm-sb-badge">{badge}</span>
          <div>
            <div className="scrm-sb-name">{name || '（无昵称）'}</div>
            <div className="scrm-sb-muted">{`UID ${str(data.uid)} · ${str(data.phone) || '未留手机'}`}</div>
          </div>
          {data.is_member === true && <span className="scrm-sb-chip">会员</span>}
        </div>
        <section className="scrm-sb-block">
          <h4>资产</h4>
          {([['余额', data.money], ['授信额度', data.credit_limit], ['可用授信', data.credit_available], ['累计消费', data.pay_money]] as const).map(([k, v]) => (
            <div key={k} className="scrm-sb-line"><span>{k}</span><span>{`¥${v === undefined || v === null || v === '' ? 0 : str(v)}`}</span></div>
          ))}
        </section>
        <section className="scrm-sb-block">
          <h4>订单 / 标签</h4>
          <div className="scrm-sb-line"><span>累计订单</span><span>{`${num(data.order_count)} 笔`}</span></div>
          <div className="scrm-sb-line"><span>企微好友</span><span>{data.is_wecom ? '已绑定' : '未绑定'}</span></div>
          <div className="scrm-sb-line"><span>标签</span><span>{fmtTags(data.tags)}</span></div>
        </section>
      </>
    );
  }
  return (
    <div className="scrm-sidebar-page">
      <div className="scrm-sb-card">
        <div className="scrm-sb-title">客户资料卡</div>
        {body}
        <div className="scrm-sb-foot">衡岫 SCRM · 企业微信侧边栏</div>
      </div>
    </div>
  );
}
