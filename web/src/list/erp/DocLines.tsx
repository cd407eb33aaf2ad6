// The line items of an ERP document (goods SKUs, bills of materials, and the
// purchase, retail and count documents): a titled section with an add action,
// one row of inputs per line and "×" to remove it, and optional totals.
import type { ReactNode } from 'react';
import { Hint } from './kit';

export interface LineColumn<L> {
  key: keyof L & string;
  title: string;
  type?: 'text' | 'number';
  placeholder?: string;
  readOnly?: boolean;
  /** A cell of its own (a select, a picker); `change` merges fields into the line. */
  render?(line: L, change: (patch: Partial<L>) => void): ReactNode;
}

export function DocLines<L extends object>({ title, hint, addText, columns, lines, onChange, blank, totals, removeText = '×' }: {
  title: string; hint?: string; addText: string; columns: readonly LineColumn<L>[]; lines: readonly L[];
  onChange(lines: L[]): void; blank(): L; totals?: ReactNode;
  /** The remove button's text (the label stays "删除此行"). */
  removeText?: string;
}) {
  const change = (i: number, patch: Partial<L>) => onChange(lines.map((l, j) => (j === i ? { ...l, ...patch } : l)));
  return (
    <div className="erp-doc-lines">
      <div className="erp-section-title">
        {title} {hint && <Hint>{hint}</Hint>}
        <button type="button" className="erp-link" onClick={() => onChange([...lines, blank()])}>{addText}</button>
      </div>
      <table className="erp-table">
        <thead><tr>{columns.map((c) => <th key={c.key}>{c.title}</th>)}<th /></tr></thead>
        <tbody>
          {lines.map((line, i) => (
            <tr key={i} data-line={i}>
              {columns.map((c) => {
                const v = (line as Record<string, unknown>)[c.key];
                return (
                  <td key={c.key}>
                    {c.render ? c.render(line, (p) => change(i, p)) : c.readOnly ? <span>{String(v ?? '')}</span> : (
                      <input
                        className="erp-inp" aria-label={c.title} type={c.type ?? 'text'} placeholder={c.placeholder} value={String(v ?? '')}
                        onChange={(e) => change(i, { [c.key]: c.type === 'number' ? (e.target.value === '' ? 0 : Number(e.target.value)) : e.target.value } as Partial<L>)}
                      />
                    )}
                  </td>
                );
              })}
              <td><button type="button" className="erp-link" aria-label="删除此行" onClick={() => onChange(lines.filter((_, j) => j !== i))}>{removeText}</button></td>
            </tr>
          ))}
        </tbody>
      </table>
      {totals && <div className="erp-doc-totals">{totals}</div>}
    </div>
  );
}
