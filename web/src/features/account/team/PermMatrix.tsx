// One permission table: applications (or ERP modules) by rows, actions by
// columns, and a 全选 per row. Boxes are disabled for a non-owner.
import '../account.css';
import { Checkbox } from 'antd';
import { hasPerm, rowAll, toggleCell, toggleRow, type AppType, type Perm } from './perms';

export interface MatrixRow { key: string; label: string }

export function PermMatrix({ title, type, rows, actions, perms, editable, onChange }: {
  title: string; type: AppType; rows: MatrixRow[]; actions: Array<{ key: string; label: string }>;
  perms: Perm[]; editable: boolean; onChange(next: Perm[]): void;
}) {
  const keys = actions.map((a) => a.key);
  return (
    <table className="team-matrix" aria-label={title}>
      <thead>
        <tr><th colSpan={actions.length + 2}>{title}<span className="team-count">{rows.length} 项</span></th></tr>
        <tr><th>应用 / 模块</th>{actions.map((a) => <th key={a.key}>{a.label}</th>)}<th>全选</th></tr>
      </thead>
      <tbody>
        {rows.map((r) => (
          <tr key={r.key}>
            <td>{r.label}</td>
            {actions.map((a) => (
              <td key={a.key}>
                <Checkbox aria-label={`${r.label} ${a.label}`} disabled={!editable} checked={hasPerm(perms, type, r.key, a.key)}
                  onChange={() => onChange(toggleCell(perms, type, r.key, a.key))} />
              </td>
            ))}
            <td>
              <Checkbox aria-label={`${r.label} 全选`} disabled={!editable} checked={rowAll(perms, type, r.key, keys)}
                onChange={() => onChange(toggleRow(perms, type, r.key, keys))} />
            </td>
          </tr>
        ))}
      </tbody>
    </table>
  );
}
