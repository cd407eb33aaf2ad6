// The screen tools' windows: region pick (win=snapshot), the mask over the
// screen (win=mask) and the long screenshot (win=capshoot); the main window
// opens the first and the last on the tray's request (openers.ts).
import './capshoot/capshoot.css';
import './mask.css';
import './pick.css';
import type { Feature } from '../../core/feature';
import { workbenchGlobal } from '../../core/workbench/globalW';
import { listenOpenToolRequests } from './openers';

export const screenFeature: Feature = {
  name: 'screen',
  windows: [
    { win: 'snapshot', kitWrapper: false, rootClass: 'pick-root', load: () => import('./SnapshotPage').then((m) => m.default) },
    { win: 'mask', kitWrapper: false, rootClass: 'mask-root', load: () => import('./MaskPage').then((m) => m.default) },
    { win: 'capshoot', kitWrapper: false, rootClass: 'capshoot-root', load: () => import('./capshoot/CapShootPage').then((m) => m.default) },
  ],
  setup(ctx) {
    if (!ctx.mainWindow) return;
    void listenOpenToolRequests((text, kind) => {
      const toast = workbenchGlobal()?.toast;
      if (toast) toast(text, kind);
      else console.warn('[screen tools]', text);
    });
  },
};
