// 商品规格 and 商品参数: specification and parameter templates.
import { readTemplate, PARAM_SHAPE, SPEC_SHAPE } from '../catalogue/templates';
import { templateList } from '../catalogue/templatePage';
import { definePage } from '../page';

export const specTemplateList = templateList('productAttr', SPEC_SHAPE, {
  search: '请输入规格名称',
  nameColumn: '规格名称',
  nameLabel: '规格名称：',
  add: '添加商品规格',
  edit: '编辑商品规格',
  rowsLabel: '规格明细',
  rows: { name: '规格值（如 颜色）', values: '属性值，逗号分隔（如 红，蓝）', add: '+ 添加规格' },
  nameRequired: '请输入规格名称',
  rowsRequired: '请至少填写一个规格值',
  deleteQuestion: '确定删除该商品规格吗？',
  view: { title: '商品规格明细', empty: '暂无规格明细' },
}, {
  beforeSort: [
    { key: 'specs', label: '商品规格', render: (row) => readTemplate(row.template_value, SPEC_SHAPE).map((r) => r.name).join('、') },
    { key: 'attrs', label: '商品属性', render: (row) => readTemplate(row.template_value, SPEC_SHAPE).map((r) => r.values.join(',')).join(' / ') },
  ],
});

export const paramTemplateList = templateList('productSpecs', PARAM_SHAPE, {
  search: '请输入参数模板名称',
  nameColumn: '参数模板名称',
  nameLabel: '模板名称：',
  add: '添加参数模板',
  edit: '编辑参数模板',
  rowsLabel: '参数明细',
  rows: { name: '参数名', values: '参数值，逗号分隔', add: '+ 添加参数' },
  nameRequired: '请输入模板名称',
  rowsRequired: '请至少填写一个参数',
  deleteQuestion: '确定删除该参数模板吗？',
  view: { title: '参数模板明细', empty: '暂无参数明细' },
}, { afterSort: [{ key: 'create_time', label: '创建时间', type: 'time' }] });

export const specTemplatePage = definePage({
  key: 'productAttr', label: '商品规格', routes: ['/product/attr'], titles: ['商品规格'], receives: 'selection', list: specTemplateList,
});

export const paramTemplatePage = definePage({
  key: 'productSpecs', label: '商品参数', routes: ['/product/specs', '/product/specsMain'], titles: ['商品参数'], receives: 'selection', list: paramTemplateList,
});
