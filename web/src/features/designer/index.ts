// The page designer: its editor window (win=diy_editor).
import type { Feature } from '../../core/feature';

export const designerFeature: Feature = {
  name: 'designer',
  windows: [{ win: 'diy_editor', kitWrapper: true, load: () => import('./DiyEditorWindow').then((m) => m.default) }],
};
