// The specifications of a product with several: up to 4, each with its name,
// its values (each with a picture when "添加规格图" is checked) and an inline
// field that adds a value on blur or Enter.
import './product.css';
import '../../../list/backoffice/backoffice.css';
import { useState } from 'react';
import { CheckBox, ImageSlot } from '../../../list/backoffice/basic';
import { MediaLibrary } from '../../../ui/media/MediaLibrary';
import type { Spec } from './sku';
import type { ToastKind } from '../../../core/toast';

export const MAX_SPECS = 4;

function AddValue({ onAdd }: { onAdd(v: string): void }) {
  const [open, setOpen] = useState(false);
  const [v, setV] = useState('');
  const done = () => {
    if (v.trim()) onAdd(v.trim());
    setV('');
    setOpen(false);
  };
  if (!open) return <button type="button" className="bo-link" onClick={() => setOpen(true)}>+ 添加规格值</button>;
  return <input autoFocus name="new_spec_value" placeholder="请输入规格值" value={v} onChange={(e) => setV(e.target.value)} onBlur={done} onKeyDown={(e) => e.key === 'Enter' && done()} />;
}

export function SpecEditor({ specs, onChange, toast }: { specs: Spec[]; onChange(specs: Spec[]): void; toast(t: string, kind?: ToastKind): void }) {
  const [picking, setPicking] = useState<[number, number] | null>(null);
  const put = (i: number, s: Spec) => onChange(specs.map((x, j) => (j === i ? s : x)));
  return (
    <div className="pe-specs">
      {specs.map((s, i) => (
        <div className="pe-spec" key={i}>
          <div className="pe-spec-head">
            <input name="spec_name" placeholder="规格名称" value={s.value} onChange={(e) => put(i, { ...s, value: e.target.value })} />
            <CheckBox checked={!!s.withPic} onChange={(on) => put(i, { ...s, withPic: on })}>添加规格图</CheckBox>
            <button type="button" className="bo-link danger" onClick={() => onChange(specs.filter((_, j) => j !== i))}>×</button>
          </div>
          <div className="pe-spec-values">
            {s.detail.map((d, k) => (
              <span className="pe-spec-value" key={k}>
                <input name="spec_value" placeholder="规格值" value={d.value}
                  onChange={(e) => put(i, { ...s, detail: s.detail.map((x, m) => (m === k ? { ...x, value: e.target.value } : x)) })} />
                <button type="button" className="pe-x" onClick={() => put(i, { ...s, detail: s.detail.filter((_, m) => m !== k) })}>×</button>
                {s.withPic ? <ImageSlot src={d.pic} onClick={() => setPicking([i, k])} style={{ width: 44, height: 44 }} /> : null}
              </span>
            ))}
            <AddValue onAdd={(v) => put(i, { ...s, detail: [...s.detail, { value: v, pic: '' }] })} />
          </div>
        </div>
      ))}
      <div className="pe-spec-buttons">
        {specs.length < MAX_SPECS ? (
          <button type="button" className="bo-btn" onClick={() => onChange([...specs, { value: '', detail: [{ value: '', pic: '' }] }])}>添加新规格</button>
        ) : null}
        {specs.length > 0 ? <button type="button" className="bo-btn" onClick={() => toast('另存为模板后可在「规格类型-选择规格模板」中快速套用', 'info')}>另存为模板</button> : null}
      </div>
      <MediaLibrary open={picking !== null} onClose={() => setPicking(null)} onConfirm={(urls) => {
        const at = picking;
        setPicking(null);
        if (!at || !urls[0]) return;
        const [i, k] = at;
        put(i, { ...specs[i], detail: specs[i].detail.map((x, m) => (m === k ? { ...x, pic: urls[0] } : x)) });
      }} />
    </div>
  );
}
