// The right column: the page settings, or the selected component's panel (its
// type's key lists, each key's control resolved from its value), or the generic
// editor for old data.
import './designer.css';
import { Switch } from 'antd';
import { isRecord } from '../../../core/json';
import { componentPanels, entryKey, halfEntries, visibleEntries, type PanelEntry } from '../components/panels';
import { componentRegistry } from '../components/registry';
import { controlFor, type PanelPlace } from '../model/controlFor';
import type { DiyComponent, PageBackground, Rec } from '../model/types';
import { ScenePanel } from '../components/scenes/ScenePanel';
import { CONTROLS, Generic, PictureSlot, type ControlProps } from './controls';

const OWN_TABS = new Set(['goods_component', 'distribution_component', 'ec_private_component']);

export function SettingsList({ entries, cfg, onChange, place }: { entries: readonly PanelEntry[]; cfg: Rec; onChange(cfg: Rec): void; place?: PanelPlace }) {
  return (
    <>
      {visibleEntries(entries, cfg).map((e) => {
        const key = entryKey(e);
        const control = controlFor(key, cfg[key], typeof e === 'string' ? undefined : e.control, place);
        const Ctl = control === 'scene' ? SceneControl : CONTROLS[control] ?? Generic;
        return <Ctl key={key} k={key} value={cfg[key]} cfg={cfg} onChange={(v) => onChange({ ...cfg, [key]: v })} />;
      })}
    </>
  );
}

const SceneSettingsList = (p: { entries: readonly PanelEntry[]; cfg: Rec; onChange(cfg: Rec): void }) => <SettingsList {...p} place="scene" />;
const SceneControl = (p: ControlProps) => <ScenePanel {...p} List={SceneSettingsList} />;

export function ComponentSettings({ c, onChange }: { c: DiyComponent; onChange(cfg: Rec): void }) {
  if (!isRecord(c.configObj)) {
    return (
      <div className="dz-empty-panel">
        <p>该组件暂无业务字段（老模板数据）。</p>
        <button type="button" className="dz-btn" onClick={() => onChange({ setUp: { tabVal: 0 } })}>初始化配置</button>
      </div>
    );
  }
  const cfg = c.configObj;
  if (Object.keys(cfg).every((k) => k === 'setUp')) return <div className="dz-empty-panel">该组件暂无业务字段。</div>;
  const panel = componentPanels[c.name];
  if (!panel) {
    return (
      <div className="dz-panel-body">
        {Object.entries(cfg).map(([k, v]) => <Generic key={k} k={k} value={v} onChange={(nv) => onChange({ ...cfg, [k]: nv })} />)}
      </div>
    );
  }
  const tab = Number((cfg.setUp as Rec | undefined)?.tabVal) === 1 ? 1 : 0;
  return (
    <div className="dz-panel-body">
      {!OWN_TABS.has(c.name) && (
        <div className="dz-panel-head">
          <span>{componentRegistry[c.name]?.cname ?? c.name}</span>
          <span className="dz-halves">
            {['内容', '样式'].map((t, i) => (
              <button type="button" key={t} className={tab === i ? 'on' : ''} onClick={() => onChange({ ...cfg, setUp: { ...(cfg.setUp as Rec), tabVal: i } })}>{t}</button>
            ))}
          </span>
        </div>
      )}
      <SettingsList entries={halfEntries(panel, tab, cfg)} cfg={cfg} onChange={onChange} />
    </div>
  );
}

export interface PageSettingsProps {
  name: string;
  status: number;
  background: PageBackground;
  onName(name: string): void;
  onStatus(status: number): void;
  onBackground(patch: Partial<PageBackground>): void;
}

export function PageSettings({ name, status, background: bg, onName, onStatus, onBackground }: PageSettingsProps) {
  const colour = typeof bg.color === 'string' && bg.color.startsWith('#') ? bg.color : '#f5f5f5';
  return (
    <div className="dz-panel-body">
      <div className="dz-row">
        <span className="dz-label">页面标题</span>
        <input className="dz-input" value={name} maxLength={30} placeholder="选填不超过30个字" onChange={(e) => onName(e.target.value)} />
      </div>
      <div className="dz-row">
        <span className="dz-label">页面状态</span>
        <Switch checked={status === 1} checkedChildren="显示" unCheckedChildren="隐藏" onChange={(on) => onStatus(on ? 1 : 0)} />
      </div>
      <div className="dz-row">
        <span className="dz-label">背景设置</span>
        <div className="dz-ctl">
          <label className="dz-check"><input type="checkbox" checked={!!bg.bgColor} onChange={(e) => onBackground({ bgColor: e.target.checked })} /> 背景色</label>
          <input type="color" aria-label="背景色" value={/^#[0-9a-f]{6}$/i.test(colour) ? colour : '#f5f5f5'} onChange={(e) => onBackground({ color: e.target.value, bgColor: true })} />
          <label className="dz-check"><input type="checkbox" checked={!!bg.bgPic} onChange={(e) => onBackground({ bgPic: e.target.checked })} /> 背景图</label>
          {bg.bgPic && (
            <div className="dz-bg-pic">
              {['正常', '平铺', '拉伸'].map((t, i) => (
                <button type="button" key={t} className={`dz-seg${Number(bg.tabVal) === i ? ' on' : ''}`} onClick={() => onBackground({ tabVal: i })}>{t}</button>
              ))}
              <span className="dz-bg-slot">
                <PictureSlot url={bg.pic ?? ''} size={60} onPick={(pic) => onBackground({ pic, bgPic: true })} />
                {bg.pic ? <span className="dz-bg-change">更换图片</span> : null}
              </span>
            </div>
          )}
        </div>
      </div>
    </div>
  );
}
