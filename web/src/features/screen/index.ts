// The screen tools' windows: region pick (win=snapshot), the mask over the
// screen (win=mask) and the long screenshot (win=capshoot).
import type { Feature } from '../../core/feature';

export const screenFeature: Feature = {
  name: 'screen',
  windows: [
    { win: 'snapshot', kitWrapper: false, rootClass: 'pick-root', load: () => import('./SnapshotPage').then((m) => m.default) },
    { win: 'mask', kitWrapper: false, rootClass: 'mask-root', load: () => import('./MaskPage').then((m) => m.default) },
    { win: 'capshoot', kitWrapper: false, rootClass: 'capshoot-root', load: () => import('./capshoot/CapShootPage').then((m) => m.default) },
  ],
};
