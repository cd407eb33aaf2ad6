// The knowledge base: the knowledge page of the knowledge space (the
// customer-service agents with the store knowledge are the console's tab).
import type { Feature } from '../../core/feature';

export const kbFeature: Feature = {
  name: 'kb',
  kbPages: [
    { key: 'kb_knowledge', load: () => import('./KnowledgePage').then((m) => m.KnowledgePage) },
  ],
};
