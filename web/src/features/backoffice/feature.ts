// The back office: the workbench's `func` view (the current store's pages), the
// store menu the workbench loads through the scenario, its own route
// "/backoffice" (a store's pages without the workbench, for tests) and the
// order-on-behalf window (win=behalf). Its pages are listed in pages.ts.
import type { Feature } from '../../core/feature';
import { setMenuLoader } from '../../core/workbench/workbenchStore';
import { backOfficeScenario } from './scenario';

export const backofficeFeature: Feature = {
  name: 'backoffice',
  routes: [{ path: '/backoffice', title: '商家后台', auth: true, load: () => import('./BackOfficeRoute').then((m) => m.BackOfficeRoute) }],
  windows: [{ win: 'behalf', kitWrapper: true, load: () => import('./behalf/BehalfOrderPage').then((m) => m.default) }],
  views: [{ key: 'func', load: () => import('./BackOfficeView').then((m) => m.BackOfficeView) }],
  setup() {
    setMenuLoader((site) => backOfficeScenario().loadMenu({ site }));
  },
};
