// The workbench views of channels and the cloud drive.
import type { Feature } from '../../core/feature';

export const viewsFeature: Feature = {
  name: 'views',
  views: [
    { key: 'channel', load: () => import('./channel/ChannelView').then((m) => m.ChannelCentreView) },
    { key: 'drive', load: () => import('./drive/DriveView').then((m) => m.DriveView) },
  ],
};
