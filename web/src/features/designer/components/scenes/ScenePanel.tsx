// The property panel of a scene: its own tab row over `sceneConfig.tabConfig`,
// then the titled sections of the open tab, each key edited by the usual control.
import '../../editor/designer.css';
import { isRecord } from '../../../../core/json';
import type { ComponentType } from 'react';
import type { ControlProps } from '../../editor/controlProps';
import { entryKey, visibleEntries } from '../panels';
import type { PanelEntry } from '../panelTypes';
import { AssureItems, BannerPictures, QuickEntries } from './sceneLists';
import type { Rec } from '../../model/types';
import { SCENES, sceneDefaults, type SceneName } from './defaults';
import { sceneSections, sceneTab } from './panels';

/** The scene a record belongs to, by its stored name. */
export function sceneOf(cfg: Rec | undefined): SceneName | undefined {
  return SCENES.find((s) => sceneDefaults[s].cname === cfg?.cname);
}

/** The editor's list of settings, handed in so that this panel does not depend on the editor. */
export type SettingsListType = ComponentType<{ entries: readonly PanelEntry[]; cfg: Rec; onChange(cfg: Rec): void }>;

/** Lists with editors of their own rather than a control of the panel. */
const OWN_LISTS = new Set(['bSwiperConfig', 'kingkongListConfig', 'assureItems']);
const LINK_HINT: Partial<Record<SceneName, string>> = { goods_component: '点击选择跳转链接', ec_private_component: '点击选择跳转链接' };

/** Scene texts are read by either field: an edited text writes `val` along with `value`. */
export function withTextVals(before: Rec, next: Rec): Rec {
  const out = { ...next };
  for (const [k, v] of Object.entries(next)) {
    if (v !== before[k] && isRecord(v) && typeof v.value === 'string' && ('place' in v || 'max' in v)) out[k] = { ...v, val: v.value };
  }
  return out;
}

export function ScenePanel({ value, onChange, cfg, List }: ControlProps & { List: SettingsListType }) {
  const scene = sceneOf(cfg);
  if (!scene || !cfg) return null;
  const sc: Rec = isRecord(value) ? value : {};
  const tabs = isRecord(sc.tabConfig) && Array.isArray(sc.tabConfig.tabList) ? (sc.tabConfig.tabList as Rec[]) : [];
  const tab = sceneTab(scene, isRecord(sc.tabConfig) ? sc.tabConfig.tabVal : undefined);
  return (
    <div className="dz-scene-panel">
      <div className="dz-tabstrip">
        {tabs.map((t, i) => (
          <button type="button" key={i} className={i === tab ? 'on' : ''} onClick={() => onChange({ ...sc, tabConfig: { ...(sc.tabConfig as Rec), tabVal: String(i) } })}>
            {String(t.name ?? '')}
          </button>
        ))}
      </div>
      {sceneSections(scene, { ...cfg, sceneConfig: sc }).map((s) => (
        <section key={s.title} className="dz-scene-section">
          <div className="dz-heading"><div className="dz-band" /><div className="dz-heading-text">{s.title}</div></div>
          <List entries={s.entries.filter((e) => !OWN_LISTS.has(entryKey(e)))} cfg={sc} onChange={(next) => onChange(withTextVals(sc, next))} />
          {visibleEntries(s.entries, sc).map(entryKey).filter((k) => OWN_LISTS.has(k)).map((k) => {
            const set = (v: unknown) => onChange({ ...sc, [k]: v });
            if (k === 'bSwiperConfig') return <BannerPictures key={k} value={sc[k]} placeholder={LINK_HINT[scene]} onChange={set} />;
            if (k === 'kingkongListConfig') return <QuickEntries key={k} value={sc[k]} onChange={set} />;
            return <AssureItems key={k} value={sc[k]} onChange={set} />;
          })}
        </section>
      ))}
    </div>
  );
}
