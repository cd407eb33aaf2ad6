// The AI vision orders: the knowledge-space view of "kb_quickorder", and the
// rail's waiting count in the main window. The "kb" view type is shared by every
// knowledge-space module; the other modules show a placeholder.
import type { Feature } from '../../core/feature';
import { startWaitingCount } from './waitingCount';
import './vision.css';

export const visionFeature: Feature = {
  name: 'vision',
  views: [{ key: 'kb', load: () => import('./KbView').then((m) => m.KbView) }],
  setup({ mainWindow }) {
    if (mainWindow) startWaitingCount();
  },
};
