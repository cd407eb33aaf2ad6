// The product library: the knowledge-space page of "kb_product".
import type { Feature } from '../../core/feature';

export const warehouseFeature: Feature = {
  name: 'warehouse',
  kbPages: [{ key: 'kb_product', load: () => import('./ProductLibraryPage').then((m) => m.ProductLibraryPage) }],
};
