// 服务模板: service-guarantee templates, each a list of terms.
import '../catalogue/catalogue.css';
import '../../../list/backoffice/backoffice.css';
import { call } from '../../../list/backoffice/api';
import { rowId } from '../../../list/backoffice/format';
import { listPage, type PageApi } from '../../../list/definePage';
import type { Row } from '../../../list/listCore';
import { promptBox } from '../../../desktop/browser';
import { sortAnswer, termsBody, termsOf, termsText } from '../catalogue/guarantee';
import { definePage } from '../page';

const ID_KEYS = ['guarantee_template_id', 'id'];

async function askSort(row: Row, page: PageApi) {
  const a = sortAnswer(promptBox('请输入排序值（数字越大越靠前）', String(row.sort ?? 0)));
  if (a.kind === 'cancel') return;
  if (a.kind === 'invalid') return page.toast('请输入数字', 'warning');
  const done = await page.store.getState().run(
    () => call('workbench', { method: 'post', path: `product/guarantee/sort/${encodeURIComponent(String(rowId(row, ID_KEYS)))}`, body: { sort: a.sort } }),
    { failure: '操作失败' },
  );
  if (done) page.toast('已更新', 'success');
}

function TermsField({ terms, set }: { terms: string[]; set(v: string[]): void }) {
  return (
    <div className="bo-template-rows">
      {terms.map((t, i) => (
        <div className="bo-template-row" key={i}>
          <input name={`term-${i}`} value={t} maxLength={60} placeholder="请输入条款内容" onChange={(e) => set(terms.map((x, k) => (k === i ? e.target.value : x)))} />
          <button type="button" className="bo-link danger" onClick={() => set(terms.filter((_, k) => k !== i))}>✕</button>
        </div>
      ))}
      <button type="button" className="bo-link" onClick={() => set([...terms, ''])}>+ 添加条款</button>
    </div>
  );
}

const SHOWN = { on: 1, off: 0, labels: ['显示', '不显示'] as [string, string] };

export const guaranteeList = listPage({
  key: 'guarantee',
  list: { resource: { base: 'product/guarantee' } },
  idKeys: ID_KEYS,
  pageSize: 15,
  fields: [
    { key: 'guarantee_template_id', label: 'ID', read: ['id'] },
    {
      key: 'template_name', label: '服务名称', maxLength: 40, placeholder: '请输入服务名称搜索',
      search: { key: 'keyword', label: '服务名称：' }, form: { required: '请输入服务名称', placeholder: '' },
    },
    { key: 'template_value', label: '服务描述', render: (row) => termsText(row.template_value) },
    { key: 'sort', label: '排序', render: (row, page) => <button type="button" className="bo-link" onClick={() => void askSort(row, page)}>{String(row.sort ?? 0)}</button> },
    { key: 'status', label: '显示状态', type: 'switch', switch: SHOWN },
    { key: 'create_time', label: '创建时间', type: 'time' },
  ],
  tools: [{ label: '添加商品服务保障', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  editor: {
    titles: { add: '添加服务保障', edit: '编辑服务保障' },
    fields: [
      { key: 'terms', label: '服务条款', kind: 'custom', render: (v, set) => <TermsField terms={v as string[]} set={set} /> },
      { key: 'sort', label: '排序：', kind: 'number' },
      { key: 'status', label: '显示状态：', kind: 'switch', switch: SHOWN },
    ],
    fromRow: (row) => {
      const terms = termsOf(row?.template_value);
      return {
        template_name: String(row?.template_name ?? ''), sort: Number(row?.sort ?? 0) || 0, status: row ? (Number(row.status) ? 1 : 0) : 1,
        terms: terms.length ? terms : [''],
      };
    },
    toBody: (v) => ({
      template_name: String(v.template_name ?? '').trim(), sort: Number(v.sort) || 0, status: Number(v.status) ? 1 : 0, template_value: termsBody((v.terms as string[]) ?? []),
    }),
  },
  texts: { deleteQuestion: '确定删除该服务保障模板吗？', switched: '已更新', switchFailed: '操作失败' },
});

export const guaranteePage = definePage({
  key: 'guarantee', label: '服务模板', routes: ['/config/guarantee'], titles: ['服务模板'], receives: 'selection', list: guaranteeList,
});
