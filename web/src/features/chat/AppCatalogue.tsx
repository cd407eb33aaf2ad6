// The app catalogue of one category: tabs for experts and plug-ins, the module
// cards and their detail dialog.
import './chat.css';
import { useState } from 'react';
import { ModuleStore, moduleDescription, type ModuleRecord } from '../../core/stores/moduleStore';
import { AppPanel, ModuleBadge } from '../../ui/AppPanel';
import type { ToastKind } from '../../core/toast';

type Cat = 'expert' | 'plugin' | 'kb';

export interface AppCatalogueProps {
  cat: Cat;
  title: string;
  onClose(): void;
  onOpen(code: string): void;
  onSummon(module: ModuleRecord): void;
  toast?(t: string, kind?: ToastKind): void;
}

const subtitle = (m: ModuleRecord) => String(m.subtitle || m.tag || '');

function Detail({ m, onClose, onOpen, onSummon }: { m: ModuleRecord; onClose(): void; onOpen(code: string): void; onSummon(m: ModuleRecord): void }) {
  const expert = m.category === 'expert';
  return (
    <div className="app-dialog-mask" onClick={onClose}>
      <div className="app-dialog" style={{ width: 460 }} onClick={(e) => e.stopPropagation()} role="dialog">
        <div className="app-dialog-head">
          <ModuleBadge name={m.name} category={m.category} icon={m.icon} size={48} />
          <div>
            <div className="app-card-name">{m.name}</div>
            <div className="app-card-sub">{subtitle(m)}</div>
          </div>
        </div>
        <p className="app-dialog-text">{moduleDescription(m) || '暂无详细介绍'}</p>
        <div className="app-dialog-actions">
          <button type="button" onClick={onClose}>关闭</button>
          {expert
            ? <button type="button" className="app-panel-primary" onClick={() => onSummon(m)}>召唤</button>
            : <button type="button" className="app-panel-primary" onClick={() => onOpen(m.code)}>进入</button>}
        </div>
      </div>
    </div>
  );
}

export function AppCatalogue({ cat, title, onClose, onOpen, onSummon }: AppCatalogueProps) {
  const [tab, setTab] = useState<Cat>(cat);
  const [detail, setDetail] = useState<ModuleRecord | null>(null);
  const list = ModuleStore((s) => s.appsByCat[tab]) ?? [];
  const tabs = cat === 'expert' || cat === 'plugin';
  const heading = tab === 'expert' ? '专家' : tab === 'plugin' ? '技能' : title;
  return (
    <AppPanel title={heading} sub={`共 ${list.length} 个${heading}`} onClose={onClose}>
      {tabs && (
        <div className="app-tabs" role="tablist">
          {(['expert', 'plugin'] as const).map((t) => (
            <button key={t} type="button" role="tab" aria-selected={tab === t} className={tab === t ? 'on' : ''} onClick={() => setTab(t)}>
              {t === 'expert' ? '专家' : '技能'}
            </button>
          ))}
        </div>
      )}
      {list.length === 0 ? (
        <div className="app-panel-empty">该分类暂无应用</div>
      ) : (
        <div className="app-cards">
          {list.map((m) => (
            <div key={m.code} className="app-card" onClick={() => setDetail(m)}>
              <ModuleBadge name={m.name} category={m.category} icon={m.icon} />
              <div className="app-card-main">
                <div className="app-card-name">{m.name}</div>
                <div className="app-card-sub">{subtitle(m)}</div>
                <div className="app-card-desc">{moduleDescription(m)}</div>
              </div>
              <button
                type="button"
                className="app-card-btn"
                onClick={(e) => {
                  e.stopPropagation();
                  if (m.category === 'expert') setDetail(m);
                  else onOpen(m.code);
                }}
              >
                {m.category === 'expert' ? '召唤' : '进入'}
              </button>
            </div>
          ))}
        </div>
      )}
      {detail && <Detail m={detail} onClose={() => setDetail(null)} onOpen={onOpen} onSummon={onSummon} />}
    </AppPanel>
  );
}
