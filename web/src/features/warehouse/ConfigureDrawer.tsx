// The configure drawer of one row or of the selected rows: the stores (with the
// pricing options) and, when there are any, the channel accounts.
import './warehouse.css';
import { Button, Checkbox, Drawer, InputNumber, Radio, Tabs } from 'antd';
import { useState } from 'react';
import { PUSH_TEXTS, type ProductRow } from './productModel';
import type { Channel, Store } from './warehouseApi';

export interface Pricing { markup: boolean; rate: number }
export interface ConfigureChoice { stores: number[]; channels: number[]; pricing: Pricing }

interface Props {
  rows: ProductRow[];
  batch: boolean;
  stores: Store[];
  channels: Channel[];
  pricing: Pricing;
  saving: boolean;
  onClose(): void;
  onSave(choice: ConfigureChoice): void;
}

function Choices<T extends { id: number }>({ items, chosen, set, label, empty }: {
  items: T[]; chosen: number[]; set(ids: number[]): void; label(t: T): { logo: string; icon: string; name: string; pz: string }; empty: string;
}) {
  if (items.length === 0) return <div className="wh-empty">{empty}</div>;
  return (
    <div className="wh-choices">
      {items.map((t) => {
        const l = label(t);
        const on = chosen.includes(t.id);
        return (
          <label key={t.id} className={`wh-choice${on ? ' on' : ''}`}>
            <Checkbox checked={on} onChange={(e) => set(e.target.checked ? [...chosen, t.id] : chosen.filter((x) => x !== t.id))} />
            {l.logo ? <img className="wh-logo" src={l.logo} alt="" /> : <span className="wh-logo">{l.icon || '店'}</span>}
            <span className="wh-choice-name">{l.name}</span>
            {l.pz && <span className="wh-muted">{l.pz}</span>}
            {on && <span className="wh-tag">已配置</span>}
          </label>
        );
      })}
    </div>
  );
}

export function ConfigureDrawer(p: Props) {
  const one = p.batch ? null : p.rows[0];
  const [stores, setStores] = useState<number[]>(one ? one.assigned : []);
  const [channels, setChannels] = useState<number[]>(one ? one.chan : []);
  const [pricing, setPricing] = useState<Pricing>(p.pricing);
  const [tab, setTab] = useState<'store' | 'channel'>('store');
  const name = one ? one.name : `所选 ${p.rows.length} 项`;
  const title = tab === 'channel' ? `分发渠道 · ${name}` : `配置店铺 · ${name}`;

  const storeTab = (
    <div className="wh-drawer-body">
      <div className="wh-pricing">
        <span>上架定价：</span>
        <Radio.Group value={pricing.markup ? 'markup' : 'flat'} onChange={(e) => setPricing({ ...pricing, markup: e.target.value === 'markup' })}>
          <Radio value="flat">统一定价（用仓库售价）</Radio>
          <Radio value="markup">按进货价加价率</Radio>
        </Radio.Group>
        {pricing.markup && (
          <span className="wh-rate">加价率：<InputNumber min={0} value={pricing.rate} onChange={(v) => setPricing({ ...pricing, rate: Math.max(0, Number(v) || 0) })} />%</span>
        )}
      </div>
      <div className="wh-note">{PUSH_TEXTS.keepNote}</div>
      <Choices items={p.stores} chosen={stores} set={setStores} empty="暂无可用店铺" label={(s) => ({ logo: s.logo, icon: s.icon, name: s.name, pz: '' })} />
    </div>
  );
  const channelTab = <Choices items={p.channels} chosen={channels} set={setChannels} empty="暂无渠道账号" label={(c) => ({ logo: c.i, icon: '渠', name: c.n, pz: c.pz })} />;

  return (
    <Drawer open width={520} title={title} onClose={p.onClose} destroyOnClose
      footer={(
        <div className="wh-drawer-foot">
          <Button onClick={p.onClose}>取消</Button>
          <Button type="primary" loading={p.saving} onClick={() => p.onSave({ stores, channels, pricing })}>保存配置</Button>
        </div>
      )}>
      {p.channels.length > 0
        ? <Tabs activeKey={tab} onChange={(k) => setTab(k as 'store' | 'channel')} items={[{ key: 'store', label: '店铺', children: storeTab }, { key: 'channel', label: '渠道', children: channelTab }]} />
        : storeTab}
    </Drawer>
  );
}
