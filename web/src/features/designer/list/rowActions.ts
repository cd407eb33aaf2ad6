// The actions a row of the store's page list offers, by its status (1 = the
// store's home page), whether it was made in the designer and whether it is a default page.
import type { DiyRow } from '../model/types';

export type RowAction = '编辑' | '删除' | '设为首页' | '预览' | '恢复初始设置' | '复制';

export function rowActions(r: Pick<DiyRow, 'id' | 'status' | 'is_diy' | 'is_default'>): RowAction[] {
  const home = Number(r.status) === 1;
  const diy = Number(r.is_diy) === 1;
  const dflt = Number(r.is_default) === 1;
  const out: RowAction[] = [];
  if ((home || diy) && !dflt) out.push('编辑');
  if (Number(r.id) !== 1 && diy && !dflt) out.push('删除');
  if (!home) out.push('设为首页');
  if (home || diy) out.push('预览');
  if (!diy) out.push('恢复初始设置', '删除');
  if (home || diy) out.push('复制');
  return out;
}
