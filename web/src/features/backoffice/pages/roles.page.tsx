// 权限管理: the store's roles ("身份"), each with a permission tree from the server's form.
import { listPage } from '../../../list/definePage';
import { findRule } from '../../../list/rules';
import { definePage } from '../page';
import { PermissionTree } from './PermissionTree';
import { collectRules, permTreeOf, tickedOf } from './permissionTree';

const ON = { on: 1, off: 0, labels: ['开启', '关闭'] as [string, string] };

export const rolesList = listPage({
  key: 'roles',
  list: { resource: { base: 'role', encoding: 'form' } },
  idKeys: ['role_id'],
  pageSize: 15,
  loose: true,
  onLoadFailure: 'empty',
  staticParams: { role_name: '' },
  fields: [
    { key: 'role_id', label: 'ID' },
    { key: 'role_name', label: '身份名称' },
    { key: 'status', label: '是否开启', type: 'switch', switch: { ...ON, look: 'toggle' } },
    { key: 'create_time', label: '创建时间', type: 'time' },
    { key: 'update_time', label: '更新时间', type: 'time' },
  ],
  tools: [{ label: '添加身份管理', primary: true, run: 'add' }],
  rowActions: [
    { label: '编辑', run: 'edit' },
    { label: '删除', danger: true, run: 'delete' },
  ],
  ruleForm: {
    titles: { add: '添加身份', edit: '编辑身份' },
    width: 460,
    loadFailed: '获取权限数据失败',
    fields: [
      { field: 'role_name', label: '身份名称：', required: '请输入身份名称', kind: 'text' },
      {
        field: 'rules', label: '权限：',
        render: ({ value, set, rule, loading }) => <PermissionTree tree={permTreeOf(rule)} ticked={tickedOf(value)} onChange={set} loading={loading} />,
      },
      { field: 'status', label: '是否开启：', kind: 'switch' },
    ],
    fromRules: (rules, values) => ({
      role_name: String(findRule(rules, 'role_name')?.value ?? ''),
      rules: tickedOf(findRule(rules, 'rules')?.value ?? values.rules),
      status: findRule(rules, 'status')?.value ?? 1,
    }),
    toBody: (values, rules) => ({
      role_name: String(values.role_name ?? '').trim(),
      rules: collectRules(permTreeOf(findRule(rules, 'rules')), new Set(tickedOf(values.rules))),
      status: Number(values.status) === 1 || values.status === true ? 1 : 0,
    }),
  },
  texts: {
    deleteQuestion: (row) => `确认删除身份「${String(row.role_name ?? '')}」？`,
    deleted: '删除成功',
    deleteFailed: '删除失败',
    switched: '修改成功',
    switchFailed: '修改失败',
  },
});

export const rolesPage = definePage({
  key: 'roles', label: '权限管理', routes: ['/setting', '/setting/systemRole'], titles: ['权限管理', '身份管理'], list: rolesList,
});
