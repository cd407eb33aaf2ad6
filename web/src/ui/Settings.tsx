// Rows, switches and sections of the account and upgrade pages.
import './settings.css';
import type { ReactNode } from 'react';

export function SettingsRow({ icon, title, desc, right, danger, onClick }: {
  icon?: ReactNode; title: ReactNode; desc?: ReactNode; right?: ReactNode; danger?: boolean; onClick?: () => void;
}) {
  const cls = `set-row${danger ? ' danger' : ''}${onClick ? ' clickable' : ''}`;
  return (
    <div className={cls} onClick={onClick} role={onClick ? 'button' : undefined}>
      {icon !== undefined && <span className="set-row-icon">{icon}</span>}
      <div className="set-row-main">
        <div className="set-row-title">{title}</div>
        {desc !== undefined && <div className="set-row-desc">{desc}</div>}
      </div>
      {right !== undefined && <div className="set-row-right">{right}</div>}
    </div>
  );
}

export function SettingsSwitch({ on, onChange, disabled }: { on: boolean; onChange?: (on: boolean) => void; disabled?: boolean }) {
  return (
    <button type="button" role="switch" aria-checked={on} disabled={disabled} className={`set-switch${on ? ' on' : ''}`}
      onClick={() => onChange?.(!on)}>
      {on ? '开' : '关'}
    </button>
  );
}

export function SettingsSection({ title, desc, extra, children }: { title: ReactNode; desc?: ReactNode; extra?: ReactNode; children?: ReactNode }) {
  return (
    <section className="set-sec">
      <div className="set-sec-h">
        <div>
          <div className="set-sec-title">{title}</div>
          {desc !== undefined && <div className="set-sec-desc">{desc}</div>}
        </div>
        {extra !== undefined && <div className="set-sec-extra">{extra}</div>}
      </div>
      {children}
    </section>
  );
}
