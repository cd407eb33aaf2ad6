// "预览": the product as a phone shows it. The description is cut to its first
// 60 characters of text, never rendered as HTML.
import './product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { Dialog } from '../../../list/backoffice/basic';
import type { DialogProps, Row } from '../../../list/definePage';
import { productApi } from './api';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

/** The description's text without markup, cut to 60 characters. */
export function previewText(html: string): string {
  const doc = new DOMParser().parseFromString(html, 'text/html');
  return (doc.body.textContent ?? '').replace(/\s+/g, ' ').trim().slice(0, 60);
}

export function ProductPreview({ row, close }: DialogProps) {
  const id = (row ?? {}).product_id as number;
  const [p, setP] = useState<Row | null | 'failed'>(null);
  const [slide, setSlide] = useState(0);
  useEffect(() => {
    let live = true;
    productApi.detail(id).then((d) => live && setP((d ?? {}) as Row), () => live && setP('failed'));
    return () => { live = false; };
  }, [id]);
  const body = () => {
    if (p === null) return <div className="bo-table-note">加载中…</div>;
    if (p === 'failed') return <div className="bo-table-note">加载失败</div>;
    const pics = [text(p.image), ...(Array.isArray(p.slider_image) ? p.slider_image.map(text) : [])].filter(Boolean);
    const desc = previewText(text(p.content));
    const ot = Number(p.ot_price ?? 0);
    return (
      <div className="pe-phone">
        <div className="pe-phone-slide">
          {pics.length ? <img src={pics[Math.min(slide, pics.length - 1)]} alt="" /> : <span className="pe-phone-none">无图</span>}
          {pics.length > 1 ? (
            <span className="pe-dots">{pics.map((_, i) => <button type="button" key={i} className={i === slide ? 'on' : ''} onClick={() => setSlide(i)} />)}</span>
          ) : null}
        </div>
        <div className="pe-phone-price">¥{Number(p.price ?? 0).toFixed(2)}{ot > 0 ? <s>¥{ot.toFixed(2)}</s> : null}</div>
        <div className="pe-phone-name">{text(p.store_name)}</div>
        <div className="pe-phone-meta">{`库存 ${text(p.stock)}\u3000销量 ${text(p.sales)}`}</div>
        <button type="button" className="pe-phone-buy">立即购买</button>
        <div className="pe-phone-detail-title">商品详情</div>
        <div className="pe-phone-detail">{desc || '（无图文详情）'}</div>
      </div>
    );
  };
  return (
    <Dialog title="商品预览（手机端效果）" width={420} onClose={close}>
      {body()}
    </Dialog>
  );
}
