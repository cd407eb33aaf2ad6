// The card picker of the reception desk: the store's products or the customer's
// orders for the search text; a click sends the card.
import './service.css';
import { Input } from 'antd';
import { useEffect, useState } from 'react';
import { phpBase } from '../../core/serverBases';
import { ServiceApi, type CardOrder, type CardProduct } from './serviceApi';
import { pictureSrc, type CustomerChat } from './serviceModel';

export type PickerTab = 'product' | 'order';

export function CardPicker({ chat, tab, setTab, onClose, onPick }: {
  chat: CustomerChat; tab: PickerTab; setTab(t: PickerTab): void; onClose(): void; onPick(id: number, type: 4 | 5): void;
}) {
  const [q, setQ] = useState('');
  const [rows, setRows] = useState<Array<CardProduct | CardOrder> | null>(null);
  useEffect(() => {
    let live = true;
    setRows(null);
    const load = tab === 'product' ? ServiceApi.products(chat.mer_id, q) : ServiceApi.orders(chat.mer_id, chat.uid, q);
    load.then((r) => { if (live) setRows(r); }, () => { if (live) setRows([]); });
    return () => { live = false; };
  }, [tab, q, chat.mer_id, chat.uid]);

  return (
    <div className="cs-picker">
      <div className="cs-picker-head">
        {(['product', 'order'] as const).map((t) => (
          <button key={t} type="button" className={`cs-tab${tab === t ? ' on' : ''}`} onClick={() => { setTab(t); setQ(''); }}>{t === 'product' ? '商品卡' : '订单卡'}</button>
        ))}
        <button type="button" className="cs-icon" title="关闭" onClick={onClose}>✕</button>
      </div>
      <Input allowClear={{ clearIcon: '✕' }} value={q} placeholder={tab === 'product' ? '搜索商品名称' : '搜索订单号'} onChange={(e) => setQ(e.target.value)} />
      <div className="cs-picker-list">
        {rows === null ? <div className="cs-empty">加载中…</div> : rows.length === 0 ? <div className="cs-empty">无匹配结果</div> : rows.map((r) => ('product_id' in r ? (
          <div key={`p${r.product_id}`} className="cs-pick-row" onClick={() => onPick(r.product_id, 4)}>
            {pictureSrc(r.image, phpBase()) ? <img className="cs-pick-pic" src={pictureSrc(r.image, phpBase()) ?? ''} alt="" /> : <span className="cs-pick-pic" />}
            <span className="cs-pick-name">{r.store_name}</span><span>¥{r.price}</span>
          </div>
        ) : (
          <div key={`o${r.order_id}`} className="cs-pick-row" onClick={() => onPick(r.order_id, 5)}>
            <span className="cs-pick-name">{r.order_sn}</span><span>¥{r.pay_price} · {r.total_num}件</span>
          </div>
        )))}
      </div>
    </div>
  );
}
