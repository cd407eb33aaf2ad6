// SCRM: the console (workbench view `scrm`) and the customer card of a WeCom sidebar (win=scrm_sidebar).
import type { Feature } from '../../core/feature';

export const scrmFeature: Feature = {
  name: 'scrm',
  views: [{ key: 'scrm', load: () => import('./ScrmConsole').then((m) => m.ScrmConsole) }],
  windows: [{ win: 'scrm_sidebar', kitWrapper: true, load: () => import('./SidebarCustomerCard').then((m) => m.default) }],
};
