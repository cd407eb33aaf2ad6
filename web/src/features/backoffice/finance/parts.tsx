// Small pieces the finance, customer and staff pages share: a form row in the
// back office's dialog look and a list of label/value facts.
import '../../../list/backoffice/backoffice.css';
import type { ReactNode } from 'react';

export function FormRow({ label, required, children }: { label: string; required?: boolean; children?: ReactNode }) {
  return (
    <div className="bo-form-row">
      <span className={`bo-form-label${required ? ' req' : ''}`}>{label}</span>
      <span className="bo-form-field">{children}</span>
    </div>
  );
}

export function Facts({ items, empty = '--' }: { items: Array<[string, ReactNode]>; empty?: string }) {
  return (
    <dl className="bo-detail">
      {items.map(([label, v]) => (
        <div className="bo-detail-row" key={label}>
          <dt>{label}</dt>
          <dd>{v === '' || v === undefined || v === null ? empty : v}</dd>
        </div>
      ))}
    </dl>
  );
}
