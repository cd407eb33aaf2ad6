// The rows editor of a template dialog (a name and its values per row, "✕" per
// row, an add link) and the 查看 dialog of a template.
import './catalogue.css';
import '../../../list/backoffice/backoffice.css';
import { Dialog } from '../../../list/backoffice/basic';
import { restResource, type ResourceDef } from '../../../list/rest';
import { rowId } from '../../../list/backoffice/format';
import type { DialogProps, PageApi, Row } from '../../../list/definePage';
import { readTemplate, type TemplateRow, type TemplateShape } from './templates';

export interface RowsTexts {
  name: string;
  values: string;
  add: string;
}

export function TemplateRowsField({ rows, onChange, texts }: { rows: TemplateRow[]; onChange(rows: TemplateRow[]): void; texts: RowsTexts }) {
  const put = (i: number, patch: Partial<TemplateRow>) => onChange(rows.map((r, k) => (k === i ? { ...r, ...patch } : r)));
  return (
    <div className="bo-template-rows">
      {rows.map((r, i) => (
        <div className="bo-template-row" key={i}>
          <input name={`row-name-${i}`} value={r.name} maxLength={20} placeholder={texts.name} onChange={(e) => put(i, { name: e.target.value })} />
          <textarea name={`row-values-${i}`} rows={1} value={r.values} placeholder={texts.values} onChange={(e) => put(i, { values: e.target.value })} />
          <button type="button" className="bo-link danger" onClick={() => onChange(rows.filter((_, k) => k !== i))}>✕</button>
        </div>
      ))}
      <button type="button" className="bo-link" onClick={() => onChange([...rows, { name: '', values: '' }])}>{texts.add}</button>
    </div>
  );
}

export interface ViewTexts {
  title: string;
  empty: string;
}

/** Opens the view dialog with the template's detail, or with the list row when the detail is missing. */
export async function viewTemplate(row: Row, page: PageApi, resource: ResourceDef, idKeys: string[]): Promise<void> {
  const id = rowId(row, idKeys);
  let rec: unknown = null;
  if (id !== undefined) rec = await restResource(resource).detail(id).catch(() => null);
  const found = rec && typeof rec === 'object' && !Array.isArray(rec) && Object.keys(rec).length > 0 ? (rec as Row) : row;
  page.store.getState().open('view', found);
}

export function TemplateView({ row, close, shape, texts }: DialogProps & { shape: TemplateShape; texts: ViewTexts }) {
  const rows = readTemplate(row?.template_value, shape);
  const name = String(row?.template_name ?? '').trim();
  return (
    <Dialog title={name || texts.title} onClose={close}>
      {rows.length === 0 ? <div className="bo-table-note">{texts.empty}</div> : (
        <dl className="bo-detail">
          {rows.map((r, i) => (
            <div className="bo-detail-row" key={i}>
              <dt>{r.name}</dt>
              <dd>{r.values.length ? r.values.join('、') : '—'}</dd>
            </div>
          ))}
        </dl>
      )}
    </Dialog>
  );
}
