// The workbench views of channels and the cloud drive, and the notes module of
// the knowledge space.
import type { Feature } from '../../core/feature';

export const viewsFeature: Feature = {
  name: 'views',
  views: [
    { key: 'channel', load: () => import('./channel/ChannelView').then((m) => m.ChannelCentreView) },
    { key: 'drive', load: () => import('./drive/DriveView').then((m) => m.DriveView) },
  ],
  kbPages: [{ key: 'kb_note', load: () => import('./notes/NotesPage').then((m) => m.NotesPage) }],
};
