// 运费模板: freight templates, the default one, and the editor.
import { call } from '../../../list/backoffice/api';
import { defineListPage, type PageApi, type Row } from '../../../list/definePage';
import { definePage } from '../page';
import { FreightEditor } from './FreightEditor';
import { SWITCH_TEXTS, TYPE_NAMES } from './freight';
import { reportFailure } from '../../../core/toast';

const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

async function setDefault(r: Row, page: PageApi) {
  if (Number(r.is_default) === 1) return page.toast('当前模板已是默认模板', 'info');
  try {
    await call('workbench', { method: 'get', path: `shipping/setDefault/${encodeURIComponent(text(r.shipping_template_id))}` });
    page.toast('设置成功', 'success');
  } catch (e) {
    reportFailure(page.toast, e, '设置失败');
  }
}

export const shippingListDef = defineListPage({
  key: 'shippingTemplates',
  list: { path: 'shipping/lst', create: 'shipping/create', update: 'shipping/update/', remove: 'shipping/delete/' },
  idKeys: ['shipping_template_id'],
  pageSize: 15,
  filters: [{ kind: 'text', key: 'name', label: '模板名称' }],
  tools: [{ label: '添加运费模板', primary: true, run: 'add' }],
  columns: [
    { title: 'ID', key: 'shipping_template_id' },
    { title: '模板名称', key: 'name' },
    { title: '计费方式', render: (r) => TYPE_NAMES[Number(r.type)] ?? text(r.type) },
    { title: '指定包邮', render: (r) => SWITCH_TEXTS[text(r.appoint)] ?? text(r.appoint) },
    { title: '指定区域不配送', render: (r) => SWITCH_TEXTS[text(r.undelivery)] ?? text(r.undelivery) },
    { title: '排序', key: 'sort' },
    { title: '创建时间', key: 'create_time' },
  ],
  rowActions: [
    { label: '设为默认', run: setDefault },
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  dialogs: { form: (p) => <FreightEditor {...p} /> },
  texts: { added: '添加成功', saved: '编辑成功', saveFailed: '保存失败', deleted: '删除成功', deleteFailed: '删除失败', deleteQuestion: '确认删除该运费模板？' },
});

export const shippingTemplatesPage = definePage({
  key: 'shippingTemplates', label: '运费模板', routes: ['/config/freight/shippingTemplates'], titles: ['运费模板'], list: shippingListDef,
});
