// The back office's centre view: the selected menu entry through the registry
// (menu id, route, title), the page given the members of the context its row
// names; the not-connected notice otherwise, and the own-window notice of order
// on behalf.
import '../../list/backoffice/backoffice.css';
import { useEffect } from 'react';
import { openBehalfWindow } from '../../desktop/bridge';
import { pageOf } from './page';
import { resolvePage, type RegistryRow } from './registry';
import type { PageContext, PageProps } from './types';

export function NotConnectedNotice({ title }: { title: string }) {
  return (
    <div className="bo-notice">
      <b>{title}</b>
      <div>该功能页面暂未在工作台中提供，请使用商家网页后台操作。</div>
    </div>
  );
}

// One time stamp for the whole program: opening the entry twice within 3 s opens one window.
let behalfOpenedAt = -Infinity;
const BEHALF_REOPEN_MS = 3000;

/** Opens the order-on-behalf window unless it was opened less than 3 s ago; true when it opened. */
export function openBehalfOnce(now = Date.now(), open: () => unknown = openBehalfWindow): boolean {
  if (now - behalfOpenedAt < BEHALF_REOPEN_MS) return false;
  behalfOpenedAt = now;
  void Promise.resolve(open()).catch(() => undefined);
  return true;
}

export function OwnWindowNotice() {
  useEffect(() => {
    openBehalfOnce();
  }, []);
  return (
    <div className="bo-notice bo-own-window">
      「<b>代客下单</b>」已在独立窗口打开，请在新窗口中操作。
    </div>
  );
}

/** The members of the context a page of this row receives. */
export function propsFor(row: RegistryRow, ctx: PageContext): PageProps {
  switch (row.receives ?? 'toast') {
    case 'selection':
      return { toast: ctx.toast, selected: ctx.selected, setSelected: ctx.setSelected, onAskAi: ctx.onAskAi, onClearSel: ctx.onClearSel };
    case 'dashboard':
      return { cur: ctx.cur, toast: ctx.toast };
    case 'nothing':
      return {};
    default:
      return { toast: ctx.toast };
  }
}

export function FuncView(ctx: PageContext) {
  const row = resolvePage(ctx.item);
  if (row?.key === 'behalfOrder') return <OwnWindowNotice />;
  const Page = row ? pageOf(row) : undefined;
  if (!row || !Page) return <NotConnectedNotice title={ctx.item.n} />;
  return <Page key={row.key} {...propsFor(row, ctx)} {...(row.props ?? {})} />;
}
