// 商品规格 and 商品参数: one declaration over the shared template endpoints,
// with each page's texts, columns and `template_value` shape.
import { listPage, type FieldSpec, type ListPageDef } from '../../../list/definePage';
import type { ResourceDef } from '../../../list/rest';
import { rowsOf, templateValue, type TemplateRow, type TemplateShape } from './templates';
import { TemplateRowsField, TemplateView, viewTemplate, type RowsTexts, type ViewTexts } from './TemplateRows';

export const TEMPLATE_RESOURCE: ResourceDef = { base: 'product/params/temp' };
const ID_KEYS = ['template_id', 'id'];

export interface TemplatePageTexts {
  search: string;
  nameColumn: string;
  nameLabel: string;
  add: string;
  edit: string;
  rowsLabel: string;
  rows: RowsTexts;
  nameRequired: string;
  rowsRequired: string;
  deleteQuestion: string;
  view: ViewTexts;
}

/** Columns of the page's own: before the sort column, and after it. */
export interface TemplateColumns {
  beforeSort?: FieldSpec[];
  afterSort?: FieldSpec[];
}

export function templateList(key: string, shape: TemplateShape, texts: TemplatePageTexts, columns: TemplateColumns): ListPageDef {
  return listPage({
    key,
    list: { resource: TEMPLATE_RESOURCE },
    idKeys: ID_KEYS,
    pageSize: 15,
    fields: [
      { key: 'template_id', label: 'ID', read: ['id'] },
      {
        key: 'template_name', label: texts.nameColumn, maxLength: 40, placeholder: texts.search,
        search: { key: 'template_name', label: '搜索：' }, form: { label: texts.nameLabel, required: texts.nameRequired },
      },
      ...(columns.beforeSort ?? []),
      { key: 'sort', label: '排序', type: 'number' },
      ...(columns.afterSort ?? []),
    ],
    tools: [{ label: texts.add, primary: true, run: 'add' }],
    rowActions: [
      { label: '编辑', run: 'edit' },
      { label: '查看', run: (row, page) => viewTemplate(row, page, TEMPLATE_RESOURCE, ID_KEYS) },
      { label: '删除', danger: true, run: 'delete' },
    ],
    dialogs: { view: (p) => <TemplateView {...p} shape={shape} texts={texts.view} /> },
    editor: {
      titles: { add: texts.add, edit: texts.edit },
      fields: [{
        key: 'rows', label: texts.rowsLabel, kind: 'custom',
        render: (value, set) => <TemplateRowsField rows={value as TemplateRow[]} onChange={set} texts={texts.rows} />,
      }, { key: 'sort', label: '排序：', kind: 'number' }],
      checks: [{ fails: (v) => templateValue((v.rows as TemplateRow[]) ?? [], shape).length === 0, text: texts.rowsRequired }],
      fromRow: (row) => ({ template_name: String(row?.template_name ?? ''), sort: Number(row?.sort ?? 0) || 0, rows: rowsOf(row?.template_value, shape) }),
      toBody: (v) => ({ template_name: String(v.template_name ?? '').trim(), sort: Number(v.sort) || 0, template_value: templateValue((v.rows as TemplateRow[]) ?? [], shape) }),
    },
    texts: { deleteQuestion: texts.deleteQuestion },
  });
}
