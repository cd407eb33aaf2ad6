import type { PageApi, Row } from '../../../list/definePage';

/** "序号": the row's number over all pages. */
export function runningNo(row: Row, page: PageApi): number {
  const s = page.store.getState();
  return (s.page - 1) * s.pageSize + s.rows.indexOf(row) + 1;
}
