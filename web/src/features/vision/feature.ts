// The AI vision orders: the knowledge-space pages of "kb_quickorder" and of the
// raw message log "kb_vision_msg", and the rail's waiting count in the main window.
import type { Feature } from '../../core/feature';
import { startWaitingCount } from './waitingCount';
import { QUICKORDER_CODE } from './waitingCount';
import './vision.css';

export const visionFeature: Feature = {
  name: 'vision',
  kbPages: [
    { key: QUICKORDER_CODE, load: () => import('./VisionPage').then((m) => m.VisionPage) },
    { key: 'kb_vision_msg', load: () => import('./RawMessageLog').then((m) => m.RawMessageLogPage) },
  ],
  setup({ mainWindow }) {
    if (mainWindow) startWaitingCount();
  },
};
