// A category tree list on the engine: whole tree in one request, rows indented
// under their parents, a dialog whose parent choice leaves out the edited node,
// a picture from the media library, the shown switch sent at once, deletes asked
// in the page's dialog. Texts and endpoints are per use, so the points-mall
// categories reuse it.
import './catalogue.css';
import '../../../list/backoffice/backoffice.css';
import type { ReactNode } from 'react';
import { listPage, type ListPageDef } from '../../../list/definePage';
import type { ResourceDef } from '../../../list/rest';
import { treeWithout } from '../../../list/tree';
import { rowId, type TreeNode } from '../../../list/backoffice/format';
import type { Row } from '../../../list/listCore';
import { PictureField } from '../../../ui/media/PictureField';

export interface CategoryTexts {
  add: string;
  edit: string;
  name: string;
  nameRequired: string;
  namePlaceholder: string;
  pic: string;
  picHint: string;
  parent: string;
  root: string;
  empty: string;
  deleteTitle: string;
  deleteQuestion(name: string): string;
}

export interface CategoryTreeDef {
  key: string;
  resource: ResourceDef;
  idKey: string;
  texts: CategoryTexts;
}

const kids = (r: Row): Row[] => (Array.isArray(r.children) ? (r.children as Row[]) : []);

/** The parent choices of a dialog: the tree as choice nodes without the edited node (and what is under it). */
export function parentChoices(rows: Row[], edited: Row | null, idKey: string): TreeNode[] {
  const idOf = (r: Row) => rowId(r, [idKey]);
  const toNode = (r: Row): TreeNode => ({ value: idOf(r), label: String(r.cate_name ?? ''), children: kids(r).map(toNode) });
  return treeWithout(rows, edited ? idOf(edited) : undefined, idOf).map(toNode);
}

function picCell(pic: unknown): ReactNode {
  return typeof pic === 'string' && pic ? <img className="bo-cell-img" src={pic} alt="" /> : <span className="bo-cate-blank" />;
}

export function categoryTreeList({ key, resource, idKey, texts }: CategoryTreeDef): ListPageDef {
  return listPage({
    key,
    list: { resource },
    idKeys: [idKey],
    pageSize: 15,
    tree: { expandAll: true, indent: 18, mark: '└ ' },
    messages: 'message',
    confirmStyle: 'dialog',
    confirmDialog: { title: texts.deleteTitle, ok: '删除', danger: true },
    empty: texts.empty,
    fields: [
      {
        key: 'cate_name', label: texts.name, maxLength: 20, placeholder: texts.namePlaceholder,
        render: (row) => <>{String(row.cate_name ?? '')} [ {String(rowId(row, [idKey]) ?? '')} ]</>,
        form: { required: texts.nameRequired, label: texts.name },
      },
      { key: 'pic', label: texts.pic, render: (row) => picCell(row.pic) },
      { key: 'sort', label: '排序', type: 'number', form: { label: '排序' } },
      { key: 'is_show', label: '是否显示', type: 'switch', switch: { on: 1, off: 0, labels: ['显示', '隐藏'], look: 'toggle' }, form: { label: '是否显示' } },
      { key: 'create_time', label: '创建时间', type: 'time', fallback: '-' },
    ],
    tools: [{ label: texts.add, primary: true, run: 'add' }],
    rowActions: [
      { label: '编辑', run: 'edit' },
      { label: '删除', danger: true, run: 'delete' },
    ],
    editor: {
      titles: { add: texts.add, edit: texts.edit },
      fields: [
        { key: 'pid', label: texts.parent, kind: 'treeSelect', root: { label: texts.root, value: 0 }, tree: (rows, edited) => parentChoices(rows, edited, idKey) },
        {
          key: 'pic', label: texts.pic, kind: 'custom',
          render: (value, set) => (
            <span className="bo-cate-pic">
              <PictureField value={typeof value === 'string' ? value : ''} onChange={(v) => set(Array.isArray(v) ? v[0] ?? '' : v)} />
              <span className="bo-hint">{texts.picHint}</span>
            </span>
          ),
        },
      ],
      toBody: (v) => ({
        pid: Number(v.pid) || 0, cate_name: String(v.cate_name ?? '').trim(), pic: String(v.pic ?? ''), sort: Number(v.sort) || 0, is_show: Number(v.is_show) ? 1 : 0,
      }),
    },
    texts: { saved: '修改成功', deleted: '删除成功', deleteQuestion: (row) => texts.deleteQuestion(String(row.cate_name ?? '')) },
  });
}
