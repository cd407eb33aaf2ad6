// "详情": the product detail in a panel from the right, read only.
import '../../../ui/media/media.css';
import './product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState, type ReactNode } from 'react';
import type { DialogProps, Row } from '../../../list/definePage';
import { productApi } from './api';
import { dash, deliveryText, guaranteeText, limitText, money, paramTables, paramValues, platformFlags, useLimitText, validityText } from './detailText';
import { HtmlFrame } from './HtmlFrame';
import { typeOf, US_STATUS } from './types';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const list = (v: unknown): Row[] => (Array.isArray(v) ? (v as Row[]) : []);

function Item({ label, children }: { label: string; children?: ReactNode }) {
  return <div className="pe-item"><span className="pe-item-label">{label}</span><span>{children}</span></div>;
}

function ParamTable({ rows }: { rows: Row[] }) {
  return (
    <table className="bo-table">
      <thead><tr><th>参数名称</th><th>参数值</th></tr></thead>
      <tbody>{rows.map((r, i) => <tr key={i}><td>{text(r.name)}</td><td>{paramValues(r)}</td></tr>)}</tbody>
    </table>
  );
}

function Specs({ p }: { p: Row }) {
  const rows = list(p.attrValue);
  const names = list(p.attr).map((a) => text(a.value));
  const member = rows.some((r) => r.svip_price !== undefined && r.svip_price !== null && Number(r.svip_price) >= 0);
  return (
    <>
      <Item label="规格：">{Number(p.spec_type) === 1 ? '多规格' : '单规格'}</Item>
      <Item label="规格列表：" />
      <table className="bo-table">
        <thead>
          <tr>
            <th>图片</th>{names.map((n) => <th key={n}>{n}</th>)}<th>售价</th>{member ? <th>付费会员价</th> : null}
            <th>划线价</th><th>库存</th><th>规格编码</th><th>条形码</th><th>重量（KG）</th><th>体积(m³)</th>
          </tr>
        </thead>
        <tbody>
          {rows.map((r, i) => (
            <tr key={i}>
              <td>{r.image ? <img className="bo-cell-img" src={text(r.image)} alt="" /> : '--'}</td>
              {names.map((n) => <td key={n}>{dash((r.detail as Row | undefined)?.[n])}</td>)}
              <td>{money(r.price)}</td>{member ? <td>{money(r.svip_price)}</td> : null}
              <td>{money(r.ot_price)}</td><td>{dash(r.stock)}</td><td>{dash(r.bar_code)}</td><td>{dash(r.bar_code_number)}</td>
              <td>{dash(r.weight)}</td><td>{dash(r.volume)}</td>
            </tr>
          ))}
        </tbody>
      </table>
    </>
  );
}

function CardRule({ p }: { p: Row }) {
  const first = list(p.attrValue)[0] ?? {};
  const rule = (first.card_rule ?? {}) as Row;
  return (
    <>
      <Item label="核销次数：">{useLimitText(rule)}</Item>
      <Item label="核销时效：">{validityText(rule)}</Item>
      <Item label="售价：">{money(first.price)}</Item>
      <Item label="划线价：">{money(first.ot_price)}</Item>
      <Item label="库存：">{dash(first.stock)}</Item>
      <Item label="规格编码：">{dash(first.bar_code)}</Item>
      <Item label="条形码：">{dash(first.bar_code_number)}</Item>
    </>
  );
}

export function ProductDrawer({ row, close }: DialogProps) {
  const id = (row ?? {}).product_id as number;
  const [p, setP] = useState<Row | null | 'failed'>(null);
  const [tab, setTab] = useState(0);
  useEffect(() => {
    let live = true;
    productApi.detail(id).then((d) => live && setP((d ?? {}) as Row), () => live && setP('failed'));
    return () => { live = false; };
  }, [id]);
  const type = p && p !== 'failed' ? Number(p.type) : 0;
  const tabs = ['基本信息', type === 5 ? '规格库存' : '规格与价格', '商品详情', '营销信息', '其它信息'];
  const body = (d: Row): ReactNode => {
    switch (tab) {
      case 0: {
        const cates = list(d.merCateId).map((c) => text((c.category as Row | undefined)?.cate_name)).filter(Boolean);
        const labels = [...list(d.mer_labels_data), ...list(d.sys_labels_data)].map((l) => (typeof l === 'object' ? text((l as Row).name ?? (l as Row).label_name) : text(l)));
        return (
          <>
            <Item label="封面图：">{d.image ? <img className="pe-pic" src={text(d.image)} alt="" /> : '--'}</Item>
            <Item label="轮播图：">{(Array.isArray(d.slider_image) ? d.slider_image : []).map((s, i) => <img key={i} className="pe-pic" src={text(s)} alt="" />)}</Item>
            <Item label="商品简介：">{dash(d.store_info)}</Item>
            <Item label="平台分类：">{dash((d.storeCategory as Row | undefined)?.cate_name)}</Item>
            {cates.length ? <Item label="店铺分类：">{cates.join('  ')}</Item> : null}
            <Item label="商品标签：">{labels.join(' / ') || '--'}</Item>
            <Item label="品牌选择：">{text((d.brand as Row | undefined)?.brand_name) || '其它'}</Item>
            <Item label="单位：">{dash(d.unit_name)}</Item>
            <Item label="关键字：">{dash(d.keyword)}</Item>
            <Item label="配送方式：">{deliveryText(d)}</Item>
            {d.video_link ? <Item label="主图视频："><video className="pe-video-player" src={text(d.video_link)} controls /></Item> : null}
          </>
        );
      }
      case 1:
        return type === 5 ? <CardRule p={d} /> : <Specs p={d} />;
      case 2:
        return text(d.content) ? <HtmlFrame title="商品详情" html={text(d.content)} width={500} height={600} /> : <div className="bo-table-note">（无描述）</div>;
      case 3:
        return (
          <>
            <Item label="店铺推荐：">{Number(d.is_good) === 1 ? '开启' : '关闭'}</Item>
            <Item label="平台推荐：">{platformFlags(d)}</Item>
            <Item label="分销礼包：">{Number(d.is_gift_bag) === 1 ? '是' : '否'}</Item>
            {Number(d.star) > 0 ? <Item label="平台推荐星级：">{`${text(d.star)} 星`}</Item> : null}
            <Item label="收藏人数：">{`${text(d.care_count ?? 0)}人`}</Item>
            <Item label="已售数量：">{`${text(d.ficti ?? 0)} (指手动添加数量)`}</Item>
            <Item label="实际销量 ：">{`${Number(d.sales ?? 0) - Number(d.ficti ?? 0)} (指实际售出数量)`}</Item>
            <Item label="佣金设置：">{Number(d.extension_type) === 1 ? '单独设置' : '默认'}</Item>
            {d.mer_svip_status !== undefined && Number(d.mer_svip_status) === 1 ? (
              <Item label="付费会员价：">{['不设置', '默认', '自定义'][Number(d.svip_price_type)] ?? '不设置'}</Item>
            ) : null}
            <Item label="大图推荐：">{Number(d.cate_hot) === 1 ? '开启' : '关闭'}</Item>
            {list(d.activity_label_data ?? []).length ? <Item label="活动标签：">{list(d.activity_label_data).map((l) => text(l.name ?? l.label_name)).join(' / ')}</Item> : null}
          </>
        );
      default: {
        const { store, platform } = paramTables(d);
        const limit = limitText(d);
        return (
          <>
            <Item label="支持退款：">{Number(d.refund_switch) === 1 ? '是' : '否'}</Item>
            <Item label="最少购买件数：">{type === 5 ? '--' : Number(d.once_min_count) === 0 ? '不限购' : text(d.once_min_count)}</Item>
            {limit ? <Item label="限购类型：">{limit}</Item> : null}
            <Item label="保障服务：">{guaranteeText(d)}</Item>
            <Item label="审核拒绝原因：">{dash(d.refusal)}</Item>
            <Item label="商户商品参数：" /><ParamTable rows={store} />
            <Item label="平台商品参数：" /><ParamTable rows={platform} />
          </>
        );
      }
    }
  };
  return (
    <div className="bo-drawer-mask" onMouseDown={(e) => e.target === e.currentTarget && close()}>
      <div className="bo-drawer pe-drawer" role="dialog">
        {p === null ? <div className="bo-table-note">加载中…</div> : p === 'failed' ? <div className="bo-table-note">加载失败</div> : (
          <>
            <div className="bo-drawer-head">
              <span>{text(p.store_name)} <span className="pe-aside">商品ID：{text(p.product_id)}</span></span>
              <button type="button" className="bo-dialog-x" aria-label="close" onClick={close}>×</button>
            </div>
            <div className="pe-summary">
              <Item label="商品类型">{typeOf(p.type)?.label ?? '未知类型'}</Item>
              <Item label="状态">{US_STATUS[text(p.us_status)] ?? '-'}</Item>
              <Item label="销量">{text(p.sales)}</Item>
              <Item label="库存">{text(p.stock)}</Item>
              <Item label="创建时间">{text(p.create_time).slice(0, 19)}</Item>
            </div>
            <div className="bo-tabs">
              {tabs.map((t, i) => <button type="button" key={t} className={`bo-tab${i === tab ? ' on' : ''}`} onClick={() => setTab(i)}>{t}</button>)}
            </div>
            <div className="bo-drawer-body">{body(p)}</div>
          </>
        )}
      </div>
    </div>
  );
}
