// The list editors of the scene panels: banner pictures, quick entries and the
// service-assurance items. Each gets the list's current value and writes a new one.
import '../../editor/designer.css';
import { useState } from 'react';
import { isRecord } from '../../../../core/json';
import { PictureSlot } from '../../editor/controls';
import { LinkPicker } from '../../editor/LinkPicker';
import type { Rec } from '../../model/types';

const list = (v: unknown): Rec[] => (Array.isArray(v) ? (v as Rec[]) : []);
const str = (v: unknown) => (typeof v === 'string' ? v : '');
const DEFAULT_LINK = { title: '链接', tips: '请输入链接', max: 100 };

/** The link entry of a banner picture with a new address, keeping the entry's title, tips and max. */
export function withLink(item: Rec, value: string): Rec {
  const info = list(item.info);
  const first = isRecord(info[0]) ? info[0] : DEFAULT_LINK;
  return { ...item, info: [{ ...first, value }, ...info.slice(1)] };
}

export function BannerPictures({ value, placeholder, onChange }: { value: unknown; placeholder?: string; onChange(v: Rec): void }) {
  const v = isRecord(value) ? value : {};
  const items = list(v.list);
  const max = Number(v.maxList) || 10;
  const set = (next: Rec[]) => onChange({ ...v, list: next });
  return (
    <div className="dz-words">
      {items.map((it, i) => (
        <div key={i} className="dz-card">
          <button type="button" className="dz-x" aria-label="remove" onClick={() => set(items.filter((_, j) => j !== i))}>×</button>
          <PictureSlot url={str(it.img)} size={64} hint="图片（点击选择/上传）" onPick={(img) => set(items.map((x, j) => (j === i ? { ...x, img } : x)))} />
          <label className="dz-card-field">
            <span>链接</span>
            <input value={str(list(it.info)[0]?.value)} placeholder={placeholder ?? (str(list(it.info)[0]?.tips) || '请输入链接')} onChange={(e) => set(items.map((x, j) => (j === i ? withLink(x, e.target.value) : x)))} />
          </label>
        </div>
      ))}
      {items.length < max && (
        <button type="button" className="dz-add" onClick={() => set([...items, { img: '', imgTitle: '图片', info: [{ ...DEFAULT_LINK, value: '' }] }])}>+ 添加图片</button>
      )}
    </div>
  );
}

export function QuickEntries({ value, onChange }: { value: unknown; onChange(v: Rec): void }) {
  const v = isRecord(value) ? value : {};
  const items = list(v.list);
  const [linking, setLinking] = useState(-1);
  const set = (i: number, patch: Rec) => onChange({ ...v, list: items.map((x, j) => (j === i ? { ...x, ...patch } : x)) });
  return (
    <div className="dz-words">
      {items.map((it, i) => (
        <div key={i} className="dz-card">
          <button type="button" className="dz-x" aria-label="remove" onClick={() => onChange({ ...v, list: items.filter((_, j) => j !== i) })}>×</button>
          <PictureSlot url={str(it.img)} size={48} hint="图标（点击选择/上传）" onPick={(img) => set(i, { img })} />
          <div className="dz-card-field">
            <label>名称<input value={str(it.name)} onChange={(e) => set(i, { name: e.target.value })} /></label>
            <label>链接<input readOnly value={str(it.link)} placeholder="请选择链接" onClick={() => setLinking(i)} /></label>
          </div>
        </div>
      ))}
      {items.length < (Number(v.maxList) || 5) && <button type="button" className="dz-add" onClick={() => onChange({ ...v, list: [...items, { name: '', img: '', link: '' }] })}>＋ 添加</button>}
      {linking >= 0 && <LinkPicker onClose={() => setLinking(-1)} onPick={(l) => { set(linking, { link: l.url }); setLinking(-1); }} />}
    </div>
  );
}

const ASSURE_FIELDS: Array<[key: string, placeholder: string, max: number]> = [
  ['name', '名称，如：免押金', 6], ['score', '分值，如：承诺', 4], ['desc', '描述，如：芝麻信用0元租', 12],
];

export function AssureItems({ value, onChange }: { value: unknown; onChange(v: Rec[]): void }) {
  const items = list(value);
  return (
    <div className="dz-words">
      <div className="dz-heading-text">服务保障指标</div>
      {items.map((it, i) => (
        <div key={i} className="dz-card">
          <span>指标 {i + 1}</span>
          <button type="button" className="dz-x" aria-label="remove" onClick={() => onChange(items.filter((_, j) => j !== i))}>×</button>
          <div className="dz-card-field">
            {ASSURE_FIELDS.map(([k, ph, max]) => (
              <input key={k} value={str(it[k])} placeholder={ph} maxLength={max} onChange={(e) => onChange(items.map((x, j) => (j === i ? { ...x, [k]: e.target.value } : x)))} />
            ))}
          </div>
        </div>
      ))}
      {items.length < 3 && <button type="button" className="dz-add" onClick={() => onChange([...items, { name: '', score: '', desc: '' }])}>＋ 添加指标</button>}
    </div>
  );
}
