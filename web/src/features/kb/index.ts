// The knowledge base: the knowledge page of the knowledge space, and the
// customer-service agents with the store knowledge.
import type { Feature } from '../../core/feature';

export const kbFeature: Feature = {
  name: 'kb',
  kbPages: [
    { key: 'kb_knowledge', load: () => import('./KnowledgePage').then((m) => m.KnowledgePage) },
    { key: 'kb_service', load: () => import('./agents/ServiceAgentsPage').then((m) => m.ServiceAgentsPage) },
  ],
};
