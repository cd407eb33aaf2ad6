// The workbench views of channels and the cloud drive.
import type { Feature } from '../../core/feature';

export const viewsFeature: Feature = {
  name: 'views',
  views: [
    { key: 'drive', load: () => import('./drive/DriveView').then((m) => m.DriveView) },
  ],
};
