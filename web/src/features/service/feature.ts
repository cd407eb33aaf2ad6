// The customer-service console: the knowledge-space page of "kb_service", and
// the rail's unread count in the main window.
import type { Feature } from '../../core/feature';
import { SERVICE_CODE, startUnreadCount } from './unreadCount';

export const serviceFeature: Feature = {
  name: 'service',
  kbPages: [{ key: SERVICE_CODE, load: () => import('./ServiceConsole').then((m) => m.ServiceConsole) }],
  setup({ mainWindow }) {
    if (mainWindow) startUnreadCount();
  },
};
