// The list pattern's own texts, shared by every list page; a page's definition
// overrides the outcome texts where its wording differs.
import type { CoreTexts } from './listCore';

export const LIST_TEXTS = {
  core: {
    added: '添加成功',
    saved: '保存成功',
    saveFailed: '保存失败',
    deleted: '已删除',
    deleteFailed: '删除失败',
    switched: '修改成功',
    switchFailed: '操作失败',
    actionFailed: '操作失败',
  } satisfies CoreTexts,
  search: '搜索',
  reset: '重置',
  loading: '加载中…',
  empty: '暂无数据',
  actions: '操作',
  cancel: '取消',
  ok: '确定',
  saving: '保存中…',
  all: '全部',
  choose: '请选择',
  start: '开始时间',
  end: '结束时间',
  selected: ['已选', '项'],
  askAi: ['AI 分析选中', '让 AI 处理选中'],
  more: '更多▾',
  confirmTitle: '提示',
};
