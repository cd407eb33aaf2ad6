// A picker: a paged list with its own search inside a dialog (products,
// coupons, users). The choice is kept across pages and searches; "确定" hands
// back the chosen rows, a single picker the one row clicked last.
import { Dialog } from './backoffice/basic';
import type { ListPageDef } from './definePage';
import type { Row } from './listCore';
import { ListView, useListPage } from './ListPage';
import { LIST_TEXTS } from './texts';
import type { ToastKind } from '../core/toast';

export function PickerDialog({ def, title, width = 800, single, toast, onPick, onClose }: {
  def: ListPageDef; title: string; width?: number; single?: boolean; toast(text: string, kind?: ToastKind): void; onPick(rows: Row[]): void; onClose(): void;
}) {
  const page = useListPage(def, { toast, confirm: () => false });
  const pick = () => {
    const { checked, checkedRows } = page.store.getState();
    const rows = checked.map((id) => checkedRows[String(id)]).filter((r): r is Row => r !== undefined);
    onPick(single ? rows.slice(-1) : rows);
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={onClose}>{LIST_TEXTS.cancel}</button>
      <button type="button" className="bo-btn primary" onClick={pick}>{LIST_TEXTS.ok}</button>
    </>
  );
  return (
    <Dialog title={title} width={width} onClose={onClose} footer={footer}>
      <ListView page={page} picking />
    </Dialog>
  );
}
