// The back office: its own route "/backoffice" and the order-on-behalf window
// (win=behalf). Its list pages are declared in pages/index.ts.
import type { Feature } from '../../core/feature';

export const backofficeFeature: Feature = {
  name: 'backoffice',
  routes: [{ path: '/backoffice', title: '商家后台', auth: true, load: () => import('./BackOfficeRoute').then((m) => m.BackOfficeRoute) }],
  windows: [{ win: 'behalf', kitWrapper: true, load: () => import('./BehalfOrderPage').then((m) => m.default) }],
};
