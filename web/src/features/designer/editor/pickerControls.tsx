// Controls for settings whose value alone does not tell how to edit them: the
// style picker of the coupon styles and the summary of the chosen products.
import './designer.css';
import { useState } from 'react';
import { isRecord } from '../../../core/json';
import type { ControlProps } from './controlProps';

/** "修改风格" opens a row of style numbers; a choice stores its index and closes the row. */
export function StylePicker({ value, onChange }: ControlProps) {
  const v = isRecord(value) ? value : {};
  const [open, setOpen] = useState(false);
  const n = Number(v.maxStyles) || 5;
  const cur = Number(v.tabVal) || 0;
  return (
    <div className="dz-row">
      <span className="dz-label">{String(v.title ?? '选择风格')}</span>
      <div className="dz-ctl">
        <button type="button" className="dz-btn" onClick={() => setOpen((o) => !o)}>修改风格</button>
        <span className="dz-hint">当前：样式{cur + 1}</span>
        {open && (
          <div className="dz-style-row">
            {Array.from({ length: n }, (_, i) => (
              <button type="button" key={i} className={`dz-seg${i === cur ? ' on' : ''}`} onClick={() => { setOpen(false); onChange({ ...v, tabVal: i }); }}>
                风格{i + 1}
              </button>
            ))}
          </div>
        )}
      </div>
    </div>
  );
}

/** The products a list shows are chosen on the storefront's data; the panel says how many are set. */
export function ChosenGoods({ value }: ControlProps) {
  const v = isRecord(value) ? value : {};
  const count = Array.isArray(v.list) ? v.list.length : 0;
  return (
    <div className="dz-row">
      <span className="dz-label">商品</span>
      <div className="dz-ctl"><span className="dz-hint">已选 {count} / {Number(v.max) || 20}</span></div>
    </div>
  );
}
