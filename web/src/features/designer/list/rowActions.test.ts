import { describe, expect, it } from 'vitest';
import { rowActions } from './rowActions';

describe('rowActions', () => {
  it.each([
    { name: 'home page, not made here', row: { id: 5, status: 1, is_diy: 0, is_default: 0 }, want: ['编辑', '预览', '恢复初始设置', '删除', '复制'] },
    { name: 'id 1 made in the designer', row: { id: 1, status: 0, is_diy: 1, is_default: 0 }, want: ['编辑', '设为首页', '预览', '复制'] },
    { name: 'a page made in the designer', row: { id: 7, status: 0, is_diy: 1, is_default: 0 }, want: ['编辑', '删除', '设为首页', '预览', '复制'] },
    { name: 'the home page made here', row: { id: 7, status: 1, is_diy: 1, is_default: 0 }, want: ['编辑', '删除', '预览', '复制'] },
    { name: 'a default page made here', row: { id: 8, status: 0, is_diy: 1, is_default: 1 }, want: ['设为首页', '预览', '复制'] },
    { name: 'a default page not made here', row: { id: 9, status: 0, is_diy: 0, is_default: 1 }, want: ['设为首页', '恢复初始设置', '删除'] },
  ])('$name', ({ row, want }) => {
    expect(rowActions(row)).toEqual(want);
  });
});
