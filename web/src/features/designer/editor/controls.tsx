// The controls of the property panel, one per kind of setting value. Each gets
// the value and writes a new value; none changes the value it was given.
import './designer.css';
import { useState, type ReactNode } from 'react';
import { isRecord } from '../../../core/json';
import { diyPicture } from '../../../assets';
import { confirmBox } from '../../../desktop/browser';
import { MediaLibrary } from '../../../ui/media/MediaLibrary';
import type { Area } from '../model/hotspot';
import { HotspotEditor } from './HotspotEditor';
import { LinkPicker } from './LinkPicker';
import { ChosenGoods, StylePicker } from './pickerControls';
import type { Control } from '../model/controlFor';
import { deepCopy } from '../model/clone';
import type { Rec } from '../model/types';
import type { ControlProps } from './controlProps';

export type { ControlProps } from './controlProps';

const rec = (v: unknown): Rec => (isRecord(v) ? v : {});
const list = (v: unknown): Rec[] => (Array.isArray(v) ? (v as Rec[]) : []);
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

function Row({ label, children }: { label: ReactNode; children: ReactNode }) {
  return (
    <div className="dz-row">
      <span className="dz-label">{label}</span>
      <div className="dz-ctl">{children}</div>
    </div>
  );
}

/** A picture slot that opens the media picker for one picture. */
export function PictureSlot({ url, size, hint, onPick }: { url: string; size: number; hint?: string; onPick(url: string): void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" className="dz-slot" title={hint} style={{ width: size, height: size }} onClick={() => setOpen(true)}>
        {url ? <img src={url} alt="" /> : '＋'}
      </button>
      {open && (
        <MediaLibrary
          open
          onClose={() => setOpen(false)}
          onConfirm={(urls) => {
            const u = urls.find((x) => x);
            setOpen(false);
            if (u) onPick(u);
          }}
        />
      )}
    </>
  );
}

function Heading({ value }: ControlProps) {
  return (
    <div className="dz-heading">
      <div className="dz-band" />
      <div className="dz-heading-text">{typeof value === 'string' ? value : text(rec(value).title)}</div>
    </div>
  );
}

function optionValue(o: Rec, i: number): unknown {
  return o.val ?? o.value ?? i;
}

function Radio({ value, onChange }: ControlProps) {
  const v = rec(value);
  return (
    <Row label={text(v.title)}>
      {list(v.tabList).map((o, i) => (
        <label key={i} className="dz-radio">
          <input type="radio" checked={String(v.tabVal) === String(optionValue(o, i))} onChange={() => onChange({ ...v, tabVal: optionValue(o, i) })} />
          {text(o.name) || `样式${i + 1}`}
        </label>
      ))}
    </Row>
  );
}

function TabStrip({ value, onChange }: ControlProps) {
  const v = rec(value);
  return (
    <div className="dz-tabstrip">
      {list(v.tabList).map((o, i) => (
        <button type="button" key={i} className={Number(v.tabVal) === i ? 'on' : ''} onClick={() => onChange({ ...v, tabVal: typeof v.tabVal === 'string' ? String(i) : i })}>
          {text(o.name)}
        </button>
      ))}
    </div>
  );
}

function Colour({ value, onChange }: ControlProps) {
  const v = rec(value);
  const items = list(v.color);
  const set = (i: number, item: string) => onChange({ ...v, color: items.map((x, j) => (j === i ? { ...x, item } : x)) });
  return (
    <Row label={text(v.title)}>
      {items.map((c, i) => (
        <span key={i} className="dz-colour">
          {i > 0 && <span className="dz-colour-join">—</span>}
          <input type="color" aria-label={`${text(v.title)} ${i + 1}`} value={/^#[0-9a-f]{6}$/i.test(text(c.item)) ? text(c.item) : '#ffffff'} onChange={(e) => set(i, e.target.value)} />
          <input className="dz-colour-text" value={text(c.item)} onChange={(e) => set(i, e.target.value)} />
          <button type="button" className="dz-link" onClick={() => set(i, text(list(v.default)[i]?.item ?? c.item))}>重置</button>
        </span>
      ))}
    </Row>
  );
}

function CheckList({ value, onChange }: ControlProps) {
  const v = rec(value);
  const on = new Set((v.type as unknown[]).map(Number));
  return (
    <Row label={text(v.title)}>
      {list(v.list).map((o) => (
        <label key={text(o.id)} className="dz-check">
          <input
            type="checkbox"
            checked={on.has(Number(o.id))}
            onChange={(e) => {
              const next = new Set(on);
              if (e.target.checked) next.add(Number(o.id));
              else next.delete(Number(o.id));
              onChange({ ...v, type: [...next].sort((a, b) => a - b) });
            }}
          />
          {text(o.name)}
        </label>
      ))}
    </Row>
  );
}

function ChoiceList({ value, onChange }: ControlProps) {
  const v = rec(value);
  const multiple = v.multiple === true;
  const chosen = new Set((Array.isArray(v.activeValue) ? (v.activeValue as unknown[]) : [v.activeValue]).map(String));
  return (
    <Row label={text(v.title)}>
      {list(v.list).map((o, i) => (
        <label key={i} className="dz-radio">
          <input
            type={multiple ? 'checkbox' : 'radio'}
            checked={chosen.has(String(o.activeValue))}
            onChange={(e) => {
              if (!multiple) return onChange({ ...v, activeValue: o.activeValue });
              const cur = Array.isArray(v.activeValue) ? (v.activeValue as unknown[]) : [];
              const next = e.target.checked ? [...cur, o.activeValue] : cur.filter((x) => String(x) !== String(o.activeValue));
              onChange({ ...v, activeValue: [...new Set(next)].sort((a, b) => Number(a) - Number(b)) });
            }}
          />
          {text(o.title)}
        </label>
      ))}
    </Row>
  );
}

function NumberInput({ value, onChange }: ControlProps) {
  const v = rec(value);
  return (
    <Row label={text(v.title)}>
      <span className="dz-number">
        <input type="number" aria-label={text(v.title)} min={Number(v.min ?? 1)} max={Number(v.max ?? 100)} step={1} value={Number(v.val)} placeholder={text(v.placeholder)} onChange={(e) => onChange({ ...v, val: Number(e.target.value) })} />
        {v.unit ? <span className="dz-unit">{text(v.unit)}</span> : null}
      </span>
    </Row>
  );
}

function Slider({ label, val, min, max, onChange }: { label: string; val: number; min: number; max: number; onChange(n: number): void }) {
  return (
    <Row label={label}>
      <input type="range" min={min} max={max} value={val} onChange={(e) => onChange(Number(e.target.value))} />
      <input type="number" className="dz-slider-n" min={min} max={max} value={val} onChange={(e) => onChange(Number(e.target.value))} />
    </Row>
  );
}

/** A number setting drawn as a range (the scene panels' form). */
function NumberSlider({ value, onChange }: ControlProps) {
  const v = rec(value);
  return <Slider label={text(v.title)} val={Number(v.val) || 0} min={Number(v.min ?? 0)} max={Number(v.max ?? 100)} onChange={(n) => onChange({ ...v, val: n })} />;
}

function Radius({ value, onChange }: ControlProps) {
  const v = rec(value);
  const modes = list(v.list);
  const single = Number(v.type) === 1;
  return (
    <>
      <Row label={text(v.title)}>
        <span className="dz-mode">{text(modes[single ? 1 : 0]?.val)}</span>
        {modes.map((m, i) => (
          <button type="button" key={i} className={`dz-seg${Number(v.type) === i ? ' on' : ''}`} onClick={() => onChange({ ...v, type: i })}>{text(m.val)}</button>
        ))}
      </Row>
      {single ? (
        <Row label={text(v.valName)}>
          {list(v.valList).map((x, i) => (
            <input key={i} type="number" className="dz-slider-n" min={0} value={Number(x.val)} onChange={(e) => onChange({ ...v, valList: list(v.valList).map((y, j) => (j === i ? { ...y, val: Number(e.target.value) } : y)) })} />
          ))}
        </Row>
      ) : (
        <Slider label={text(v.valName)} val={Number(v.val)} min={Number(v.min ?? 0)} max={Number(v.max ?? 100)} onChange={(n) => onChange({ ...v, val: n })} />
      )}
    </>
  );
}

/** Shadows that share a panel are told apart by their key. */
const SHADOW_LABELS: Readonly<Record<string, string>> = { cCouponShadowConfig: '优惠券阴影', cShadowConfig: '组件阴影' };

function Shadow({ k, value, onChange }: ControlProps) {
  const v = rec(value);
  const on = Number(v.visible) === 1;
  const set = (patch: Rec) => onChange({ ...v, ...patch });
  return (
    <>
      <Row label={SHADOW_LABELS[k] ?? '开启阴影'}>
        <label className="dz-radio"><input type="radio" checked={!on} onChange={() => set({ visible: 0 })} />关闭</label>
        <label className="dz-radio"><input type="radio" checked={on} onChange={() => set({ visible: 1 })} />开启</label>
      </Row>
      {on && (
        <>
          <Row label="阴影颜色">
            <input type="color" value={/^#[0-9a-f]{6}$/i.test(text(v.color)) ? text(v.color) : '#888888'} onChange={(e) => set({ color: e.target.value })} />
            <button type="button" className="dz-link" onClick={() => set({ color: '#888' })}>重置</button>
          </Row>
          {([['x', '横轴'], ['y', '纵轴'], ['blur', '宽度'], ['spread', '扩散']] as const).map(([key, label]) => (
            <Slider key={key} label={label} val={Number(v[key]) || 0} min={0} max={100} onChange={(n) => set({ [key]: n })} />
          ))}
        </>
      )}
    </>
  );
}

function TextInput({ value, onChange }: ControlProps) {
  const v = rec(value);
  const field = 'value' in v || !('val' in v) ? 'value' : 'val';
  return (
    <Row label={text(v.title)}>
      <input className="dz-input" value={text(v[field])} placeholder={text(v.place)} maxLength={v.max ? Number(v.max) : undefined} onChange={(e) => onChange({ ...v, [field]: e.target.value })} />
    </Row>
  );
}

/** A scene's text: shown from `value` (else `val`), written to both, since scene previews read either. */
function SceneText({ value, onChange }: ControlProps) {
  const v = rec(value);
  return (
    <Row label={text(v.title) || '文本'}>
      <input className="dz-input" value={text(v.value ?? v.val)} placeholder={text(v.place)} maxLength={v.max ? Number(v.max) : undefined} onChange={(e) => onChange({ ...v, value: e.target.value, val: e.target.value })} />
    </Row>
  );
}

function ImageSlot({ value, onChange }: ControlProps) {
  const v = rec(value);
  return (
    <Row label={text(v.name) || text(v.title) || '图片'}>
      <PictureSlot url={text(v.url)} size={56} hint="点击选择或上传图片" onPick={(url) => onChange({ ...v, url })} />
    </Row>
  );
}

function ImageList({ value, onChange }: ControlProps) {
  const v = rec(value);
  const items = list(v.list);
  const max = Number(v.maxList ?? 99);
  const set = (next: Rec[]) => onChange({ ...v, list: next });
  return (
    <Row label={text(v.title)}>
      {items.map((it, i) => {
        const info = list(it.info);
        return (
          <div key={i} className="dz-card">
            <button type="button" className="dz-x" aria-label="remove" onClick={() => set(items.filter((_, j) => j !== i))}>×</button>
            <PictureSlot url={text(it.img)} size={64} onPick={(img) => set(items.map((x, j) => (j === i ? { ...x, img } : x)))} />
            {info[0] && (
              <label className="dz-card-field">
                <span>{text(info[0].title)}</span>
                <input value={text(info[0].value)} placeholder={text(info[0].tips)} onChange={(e) => set(items.map((x, j) => (j === i ? { ...x, info: info.map((f, n) => (n === 0 ? { ...f, value: e.target.value } : f)) } : x)))} />
              </label>
            )}
          </div>
        );
      })}
      {items.length < max && (
        <button
          type="button"
          className="dz-add"
          onClick={() => {
            const last = items[items.length - 1];
            set([...items, { img: '', imgTitle: text(last?.imgTitle) || '图片', info: list(last?.info).map((f) => ({ ...f, value: '' })) }]);
          }}
        >＋ 添加</button>
      )}
    </Row>
  );
}

function HotWords({ value, onChange }: ControlProps) {
  const v = rec(value);
  const items = list(v.list);
  const set = (next: Rec[]) => onChange({ ...v, list: next });
  return (
    <div className="dz-words">
      {items.map((w, i) => (
        <span key={i} className="dz-word">
          <input value={text(w.val)} maxLength={10} placeholder="选填，不超过十个字" onChange={(e) => set(items.map((x, j) => (j === i ? { ...x, val: e.target.value } : x)))} />
          <button type="button" className="dz-x" aria-label="remove" onClick={() => set(items.filter((_, j) => j !== i))}>×</button>
        </span>
      ))}
      {items.length < 20 && <button type="button" className="dz-add" onClick={() => set([...items, { val: '' }])}>＋ 添加</button>}
    </div>
  );
}

const GENERIC_LABELS: Record<string, string> = {
  setUp: '基础设置', styleConfig: '样式设置', contentConfig: '内容设置', title: '标题', name: '名称', val: '值', list: '选项列表', tabList: '选项列表',
  tabVal: '选择风格', activeValue: '选择项', type: '显示内容', checkboxInfo: '显示内容', color: '颜色', default: '默认', imgList: '图片列表', status: '状态',
  titleLeft: '左侧标题', titleGoods: '商品标题', titleContents: '显示内容', titleCart: '购物车按钮', titleRight: '右侧标题', goodsStyle: '商品样式',
  goodsSort: '商品排序', goodsSelect: '商品选择', numConfig: '显示数量', priceShow: '价格显示', salesShow: '销量显示', themeColor: '主题色', bgColor: '背景色',
  addConfig: '追加设置', btnConfig: '按钮设置', timeConfig: '时间设置', sort: '排序',
};
const PICTURE_KEY = /img|image|pic|icon|logo|url|poster/i;

/** Old data only: every field by its kind. */
export function Generic({ k, value, onChange }: ControlProps): ReactNode {
  const label = GENERIC_LABELS[k] ?? k;
  if (value === null || value === undefined || value === '') {
    return <Row label={label}><input className="dz-input" value="" onChange={(e) => onChange(e.target.value === '' ? null : e.target.value)} /></Row>;
  }
  if (typeof value === 'boolean') return <Row label={label}><input type="checkbox" checked={value} onChange={(e) => onChange(e.target.checked)} /></Row>;
  if (typeof value === 'number') return <Row label={label}><input type="number" className="dz-input" value={value} onChange={(e) => onChange(Number(e.target.value))} /></Row>;
  if (typeof value === 'string') {
    return (
      <Row label={label}>
        <input className="dz-input" value={value} onChange={(e) => onChange(e.target.value === '' ? null : e.target.value)} />
        {PICTURE_KEY.test(k) && /^(https?:|data:image\/|\/)/.test(value) && <img className="dz-generic-pic" src={value} alt="" />}
      </Row>
    );
  }
  if (Array.isArray(value)) {
    return (
      <Row label={label}>
        {value.map((x, i) => (
          <div key={i} className="dz-generic-item">
            <span>{i + 1}</span>
            <Generic k={k} value={x} onChange={(nv) => onChange(value.map((y, j) => (j === i ? nv : y)))} />
            <button type="button" className="dz-link" onClick={() => onChange(value.filter((_, j) => j !== i))}>删除</button>
          </div>
        ))}
        <button type="button" className="dz-link" onClick={() => onChange([...value, deepCopy(value[value.length - 1] ?? '')])}>+ 添加项</button>
      </Row>
    );
  }
  const v = rec(value);
  if (Array.isArray(v.color)) return <Colour k={k} value={v} onChange={onChange} />;
  if (Array.isArray(v.tabList)) {
    return (
      <Row label={label}>
        {(v.tabList as Rec[]).map((o, i) => (
          <button type="button" key={i} className={`dz-seg${String(v.tabVal) === String(optionValue(o, i)) ? ' on' : ''}`} onClick={() => onChange({ ...v, tabVal: optionValue(o, i) })}>{text(o.name) || `样式${i + 1}`}</button>
        ))}
      </Row>
    );
  }
  if ('activeValue' in v && Array.isArray(v.list)) {
    return (
      <Row label={label}>
        <select value={String(v.activeValue)} onChange={(e) => onChange({ ...v, activeValue: (v.list as Rec[]).find((o) => String(o.activeValue) === e.target.value)?.activeValue })}>
          {(v.list as Rec[]).map((o, i) => <option key={i} value={String(o.activeValue)}>{text(o.title)}</option>)}
        </select>
      </Row>
    );
  }
  return (
    <div className="dz-generic">
      <div className="dz-label">{label}</div>
      {Object.entries(v).map(([key, x]) => <Generic key={key} k={key} value={x} onChange={(nv) => onChange({ ...v, [key]: nv })} />)}
    </div>
  );
}

/** A read-only link field that opens LinkPicker. */
function LinkField({ value, placeholder, onPick }: { value: string; placeholder: string; onPick(url: string): void }) {
  const [open, setOpen] = useState(false);
  return (
    <>
      <input className="dz-input" readOnly value={value} placeholder={placeholder} onClick={() => setOpen(true)} />
      {open && <LinkPicker onClose={() => setOpen(false)} onPick={(l) => { setOpen(false); onPick(l.url); }} />}
    </>
  );
}

function IconMenu({ value, onChange }: ControlProps) {
  const v = rec(value);
  const items = list(v.list);
  const set = (i: number, patch: Rec) => onChange({ ...v, list: items.map((x, j) => (j === i ? { ...x, ...patch } : x)) });
  return (
    <Row label={text(v.title)}>
      {items.map((it, i) => (
        <div key={i} className="dz-card">
          <button type="button" className="dz-x" aria-label="remove" onClick={() => onChange({ ...v, list: items.filter((_, j) => j !== i) })}>×</button>
          <span className="dz-card-field">
            图标（点击选择/上传）
            <PictureSlot url={text(it.img)} size={48} hint="图标（点击选择/上传）" onPick={(img) => set(i, { img })} />
          </span>
          <div className="dz-card-field">
            <label>文字<input value={text(rec(it.text).val)} onChange={(e) => set(i, { text: { ...rec(it.text), val: e.target.value } })} /></label>
            <label>链接<LinkField value={text(it.link)} placeholder="请选择链接" onPick={(link) => set(i, { link })} /></label>
          </div>
        </div>
      ))}
      <button type="button" className="dz-add" onClick={() => onChange({ ...v, list: [...items, { img: '', text: { title: '显示文字', val: '菜单名称', max: 4 }, link: '' }] })}>＋ 添加</button>
    </Row>
  );
}

function TabList({ value, onChange }: ControlProps) {
  const v = rec(value);
  const items = list(v.list);
  const set = (i: number, patch: Rec) => onChange({ ...v, list: items.map((x, j) => (j === i ? { ...x, ...patch } : x)) });
  return (
    <Row label={text(v.title)}>
      {items.map((it, i) => {
        const dt = rec(it.dataType);
        return (
          <div key={i} className="dz-card">
            <button type="button" className="dz-x" aria-label="remove" onClick={() => onChange({ ...v, list: items.filter((_, j) => j !== i) })}>×</button>
            <div className="dz-card-field">
              <label>名称<input value={text(rec(it.text).val)} onChange={(e) => set(i, { text: { ...rec(it.text), val: e.target.value } })} /></label>
              <span>数据类型
                {list(dt.tabList).map((o, n) => (
                  <button type="button" key={n} className={`dz-seg${Number(dt.tabVal) === n ? ' on' : ''}`} onClick={() => set(i, { dataType: { ...dt, tabVal: n } })}>{text(o.name)}</button>
                ))}
              </span>
            </div>
          </div>
        );
      })}
      <button
        type="button"
        className="dz-add"
        onClick={() => onChange({ ...v, list: [...items, {
          text: { title: '显示文字', val: '标题标题', max: 6 },
          dataType: { title: '数据类型', tabVal: 0, tabList: [{ name: '微页面' }, { name: '商品分类' }] },
          microPage: { name: '', id: 0 },
          classPage: { name: '', id: 0 },
        }] })}
      >＋ 添加</button>
    </Row>
  );
}

/** The footer's menu style (图片+文字, 纯文字, 纯图片) decides which fields each entry shows. */
function FooterMenu({ value, onChange, cfg }: ControlProps) {
  const v = rec(value);
  const items = list(v.list);
  const style = Number(rec(cfg?.navStyleConfig).tabVal ?? 0);
  const set = (i: number, patch: Rec) => onChange({ ...v, list: items.map((x, j) => (j === i ? { ...x, ...patch } : x)) });
  const shown = (p: string) => (p.startsWith('/static/diy/') ? diyPicture(p) : p);
  return (
    <div className="dz-words">
      <p className="dz-hint">图片建议宽度81*81px；鼠标拖拽左侧圆点可调整导航顺序</p>
      {items.map((it, i) => {
        const imgs = Array.isArray(it.imgList) ? (it.imgList as unknown[]).map(text) : ['', ''];
        return (
          <div key={i} className="dz-card">
            <button type="button" className="dz-x" aria-label="remove" onClick={() => confirmBox('是否确定删除该菜单') && onChange({ ...v, list: items.filter((_, j) => j !== i) })}>×</button>
            {style !== 1 && ['选中', '未选中'].map((label, n) => (
              <span key={label} className="dz-card-field">
                {label}
                <PictureSlot url={shown(imgs[n] ?? '')} size={40} onPick={(u) => set(i, { imgList: imgs.map((x, m) => (m === n ? u : x)) })} />
              </span>
            ))}
            <div className="dz-card-field">
              {style !== 2 && <label>名称<input value={text(it.name)} maxLength={10} placeholder="选填不超过10个字" onChange={(e) => set(i, { name: e.target.value })} /></label>}
              <label>链接<LinkField value={text(it.link)} placeholder="跳转链接" onPick={(link) => set(i, { link })} /></label>
            </div>
          </div>
        );
      })}
      {items.length < 5 && <button type="button" className="dz-add" onClick={() => onChange({ ...v, list: [...items, { imgList: ['', ''], name: '自定义', link: '' }] })}>+ 添加板块</button>}
    </div>
  );
}

function HotspotPicture({ value, onChange }: ControlProps) {
  const v = rec(value);
  const [editing, setEditing] = useState(false);
  const url = text(v.url);
  return (
    <div className="dz-words">
      <p className="dz-hint">建议：请先选择图片，图片宽度750px，高度不限</p>
      {url ? <img src={url} alt="" style={{ width: '100%' }} /> : <div className="dz-hs-empty">750*高度不限</div>}
      <Row label="图片">
        <PictureSlot url={url} size={64} onPick={(u) => onChange(u === url ? { ...v, url: u } : { ...v, url: u, list: [] })} />
        <span className="dz-hint">{text(v.info) || '建议尺寸：750*高度不限'}</span>
      </Row>
      <button type="button" className="dz-add" disabled={!url} onClick={() => setEditing(true)}>+ 编辑热区</button>
      {editing && (
        <HotspotEditor
          url={url}
          areas={list(v.list) as unknown as Area[]}
          onClose={() => setEditing(false)}
          onDone={(areas) => {
            setEditing(false);
            onChange({ ...v, list: areas });
          }}
        />
      )}
    </div>
  );
}

export const CONTROLS: Partial<Record<Control, (p: ControlProps) => ReactNode>> = {
  heading: Heading, radio: Radio, tabStrip: TabStrip, colour: Colour, checkList: CheckList, choiceList: ChoiceList, number: NumberInput,
  radius: Radius, shadow: Shadow, text: TextInput, image: ImageSlot, imageList: ImageList, hotWords: HotWords, generic: Generic,
  iconMenu: IconMenu, tabList: TabList, footerMenu: FooterMenu, hotspot: HotspotPicture, stylePicker: StylePicker, chosenGoods: ChosenGoods, slider: NumberSlider,
  sceneText: SceneText,
};
