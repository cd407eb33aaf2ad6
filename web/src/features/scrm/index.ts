// SCRM: the customer card of a WeCom sidebar (win=scrm_sidebar).
import type { Feature } from '../../core/feature';

export const scrmFeature: Feature = {
  name: 'scrm',
  windows: [{ win: 'scrm_sidebar', kitWrapper: true, load: () => import('./SidebarCustomerCard').then((m) => m.default) }],
};
