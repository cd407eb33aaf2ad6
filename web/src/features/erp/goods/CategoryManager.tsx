// "商品分类管理": rename, add and delete the ERP categories. A stored row's "×"
// deletes it on the server and the row goes only when that worked; "保存" sends
// the changed and new rows one at a time and stops at the first refusal.
import { useEffect, useRef, useState } from 'react';
import { ErpApi, failureNotice, listOf } from '../../../list/erp/api';
import { ErpDialog, Hint } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { categorySaves, readCategories, type CatRow } from './categories';

const fail = (e: unknown, fallback: string) => {
  const t = failureNotice(e, fallback);
  if (t) notice.error(t);
};

export function CategoryManager({ onClose, onSaved, savedText = '分类已更新' }: { onClose(): void; onSaved(): void; savedText?: string }) {
  const [rows, setRows] = useState<CatRow[]>([]);
  const [busy, setBusy] = useState(false);
  const before = useRef<CatRow[]>([]);
  const nextTemp = useRef(-1);
  useEffect(() => {
    ErpApi.get('catalog/category/list').then((r) => {
      const list = readCategories(listOf(r));
      before.current = list;
      setRows(list);
    }, (e) => fail(e, '分类加载失败'));
  }, []);

  const remove = async (row: CatRow) => {
    if (row.stored) {
      try {
        await ErpApi.post('catalog/category/delete', { id: row.id });
        notice.ok('已删除分类');
        before.current = before.current.filter((r) => r.id !== row.id);
      } catch (e) {
        return fail(e, '删除失败');
      }
    }
    setRows((x) => x.filter((r) => r.id !== row.id));
  };
  const save = async () => {
    const plan = categorySaves(rows, before.current);
    if ('warn' in plan) return notice.warn(plan.warn);
    setBusy(true);
    try {
      for (const body of plan.saves) await ErpApi.post('catalog/category/save', body);
      notice.ok(savedText);
      onSaved();
    } catch (e) {
      fail(e, '保存失败');
    } finally {
      setBusy(false);
    }
  };
  return (
    <ErpDialog open title="商品分类管理" width={560} onClose={onClose} okText="保存" onOk={() => void save()} busy={busy}>
      <Hint>分类用于筛选与渠道类目映射；删除分类会保留原商品，仅将其标记为「未分类」。</Hint>
      {rows.map((r) => (
        <div key={r.id} className="erp-cat-row" style={{ display: 'flex', gap: 8, margin: '6px 0' }}>
          <input className="erp-inp" aria-label="分类名称" style={{ flex: 1 }} value={r.name} onChange={(e) => setRows((x) => x.map((y) => (y.id === r.id ? { ...y, name: e.target.value } : y)))} />
          <button type="button" className="erp-link" aria-label={`删除 ${r.name}`} onClick={() => void remove(r)}>×</button>
        </div>
      ))}
      <button type="button" className="erp-link" onClick={() => setRows((x) => [...x, { id: nextTemp.current--, name: '', pid: 0, sort: 0, stored: false }])}>+ 新增分类</button>
    </ErpDialog>
  );
}
