// The ERP: the workbench's centre view `erp`.
import type { Feature } from '../../core/feature';

export const erpFeature: Feature = {
  name: 'erp',
  views: [{ key: 'erp', load: () => import('./ErpFrame').then((m) => m.ErpFrame) }],
};
