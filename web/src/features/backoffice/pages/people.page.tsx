// 配送员管理 and 服务人员: the store's delivery people and service staff, one
// list pattern over two AdminApi families.
import { defineListPage } from '../../../list/definePage';
import { DELIVERY_PERSON, PersonDialog, SERVICE_STAFF } from '../staff/PersonDialog';
import { definePage } from '../page';

const ON = { on: 1, off: 0, labels: ['开启', '关闭'] as [string, string], look: 'toggle' as const };

export const deliveryList = defineListPage({
  key: 'deliveryPersonnel',
  list: {
    resource: {
      base: 'service', family: { admin: 'delivery' }, encoding: 'flat',
      paths: { list: 'service/lst', create: 'service/create', update: 'service/update/:id', remove: 'service/delete/:id', status: 'service/status/:id' },
    },
  },
  idKeys: ['service_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'text', key: 'name', label: '员工名称', placeholder: '请输入员工姓名' },
    { kind: 'select', key: 'status', label: '人员状态', options: [{ label: '请选择人员状态', value: '' }, { label: '是', value: 1 }, { label: '否', value: 0 }] },
    { kind: 'userSearch', key: 'user', label: '用户搜索', choices: [{ label: '昵称', value: 'nickname' }, { label: '用户ID', value: 'uid' }, { label: '手机号', value: 'phone' }] },
  ],
  tools: [{ label: '添加配送员', primary: true, run: 'add' }],
  columns: [
    { title: 'ID', key: 'service_id' },
    { title: '头像', key: 'avatar', type: 'image' },
    { title: '名称', key: 'name' },
    { title: '昵称', key: 'nickname' },
    { title: '手机号码', key: 'phone' },
    { title: '是否显示', key: 'status', type: 'switch', switch: ON },
    { title: '排序', key: 'sort' },
    { title: '添加时间', key: 'create_time' },
  ],
  rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  dialogs: { form: (p) => <PersonDialog {...p} kind={DELIVERY_PERSON} /> },
  texts: { added: '保存成功', saved: '保存成功', deleted: '删除成功', deleteQuestion: '确定删除该配送员吗' },
});

export const deliveryPage = definePage({
  key: 'deliveryPersonnel', label: '配送员管理', routes: ['/delivery/personnel_manage', '/delivery/personnel_manage/index'], titles: ['配送员管理'], list: deliveryList,
});

export const serviceStaffList = defineListPage({
  key: 'serviceStaff',
  list: { resource: { base: '', family: { admin: 'staffs' }, encoding: 'flat', paths: { list: 'list' } } },
  idKeys: ['staffs_id', 'id'],
  pageSize: 15,
  onLoadFailure: 'empty',
  filters: [
    { kind: 'select', key: 'status', label: '人员状态', options: [{ label: '请选择人员状态', value: '' }, { label: '开启', value: 1 }, { label: '关闭', value: 0 }] },
    { kind: 'userSearch', key: 'user', label: '用户搜索', choices: [{ label: '姓名', value: 'name' }, { label: '用户ID', value: 'uid' }, { label: '手机号', value: 'phone' }] },
  ],
  tools: [{ label: '添加', primary: true, run: 'add' }],
  columns: [
    { title: 'ID', key: 'staffs_id' },
    { title: '员工姓名', key: 'name' },
    { title: '证件照', key: 'photo', type: 'image' },
    { title: '用户昵称', key: 'user.nickname' },
    { title: '联系电话', key: 'phone' },
    { title: '人员状态', key: 'status', type: 'switch', switch: ON },
    { title: '排序', key: 'sort' },
    { title: '创建时间', key: 'create_time' },
  ],
  rowActions: [{ label: '编辑', run: 'edit' }, { label: '删除', danger: true, run: 'delete' }],
  dialogs: { form: (p) => <PersonDialog {...p} kind={SERVICE_STAFF} /> },
  texts: { added: '保存成功', saved: '保存成功', deleted: '删除成功', deleteQuestion: '删除该员工吗' },
});

export const serviceStaffPage = definePage({
  key: 'serviceStaff', label: '服务人员', routes: ['/config/service_staff'], titles: [{ has: '服务人员', not: '统计' }], list: serviceStaffList,
});
