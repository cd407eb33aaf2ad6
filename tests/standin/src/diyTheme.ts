// The store's theme colours for the page designer's scene previews:
// GET /api/admin/customer/{store id}/diy/change_color answers {theme} with a
// text of "--view-name: value;" pairs. Store 101 has a full theme, store 102
// only a theme and an assist colour; other stores have none (an empty text).
import { ok, type Handler, type Req } from './http.ts';
import type { Authed } from './perStore.ts';
import type { StandinState } from './state.ts';

const THEMES: Record<number, string> = {
  101: '--view-theme: #e93323; --view-assist: #ff7900; --view-priceColor: #e93323; --view-minorColor: rgba(233, 51, 35, 0.1); --view-bntColor: #fde9e7; --view-gradient: #ff7900;',
  102: '--view-theme: #1db0fc; --view-assist: #69ccff;',
};

const PATH = /^\/api\/admin\/customer\/(\d+)\/diy\/change_color$/;

export function diyThemeRoute(_state: StandinState, authed: Authed, req: Req): Handler | null {
  const m = req.method === 'GET' ? PATH.exec(req.path) : null;
  if (!m) return null;
  return authed(() => ok({ theme: THEMES[Number(m[1])] ?? '' }));
}
