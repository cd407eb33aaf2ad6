// The panel frame of the workbench's centre views: a head with title, badge,
// sub-line, actions and the back button above the body; without a head only the
// actions at the top right. Views whose crumb bar carries the title go headless.
import './appPanel.css';
import { useContext, type ReactNode } from 'react';
import { PanelHeaderless } from '../core/workbench/views';
import { CATEGORY_COLOURS } from '../core/workbench/view';

export interface AppPanelProps {
  title?: ReactNode;
  badge?: ReactNode;
  sub?: ReactNode;
  actions?: ReactNode;
  onClose?(): void;
  backText?: string;
  noHead?: boolean;
  wide?: boolean;
  children?: ReactNode;
}

export function AppPanel({ title, badge, sub, actions, onClose, backText = '返回', noHead, wide, children }: AppPanelProps) {
  const headless = useContext(PanelHeaderless);
  const bare = noHead ?? headless;
  return (
    <div className={`app-panel${wide ? ' wide' : ''}`}>
      {bare ? (
        actions && <div className="app-panel-bare-actions">{actions}</div>
      ) : (
        <div className="app-panel-head">
          <div className="app-panel-heading">
            <div className="app-panel-title">{title}{badge && <span className="app-panel-badge">{badge}</span>}</div>
            {sub && <div className="app-panel-sub">{sub}</div>}
          </div>
          <div className="app-panel-actions">
            {actions}
            <button type="button" className="app-panel-back" onClick={onClose}>← {backText}</button>
          </div>
        </div>
      )}
      <div className="app-panel-body">{children}</div>
    </div>
  );
}

const isPicture = (s: unknown): s is string => typeof s === 'string' && /^(?:https?:|data:|\/)/i.test(s);

/** A module's picture, else its first character on the category colour. */
export function ModuleBadge({ name, category, icon, size = 40 }: { name: string; category: string; icon?: unknown; size?: number }) {
  const style = { width: size, height: size, lineHeight: `${size}px`, background: CATEGORY_COLOURS[category] ?? '#009C83' };
  if (isPicture(icon)) return <img className="module-badge" src={icon} alt="" style={{ width: size, height: size }} />;
  return <span className="module-badge letter" style={style}>{[...name][0] ?? '·'}</span>;
}
