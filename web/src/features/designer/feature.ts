// The page designer: its editor window (win=diy_editor).
import type { Feature } from '../../core/feature';
import { installIconSheet } from './components/iconSheet';

export const designerFeature: Feature = {
  name: 'designer',
  windows: [{
    win: 'diy_editor',
    kitWrapper: true,
    // The palette looks its symbols up when it draws, so the sheet is in before the editor shows.
    load: () => Promise.all([import('./DiyEditorWindow'), installIconSheet()]).then(([m]) => m.default),
  }],
  // The main window's back office opens the editor in place.
  setup({ mainWindow }) {
    if (mainWindow) void installIconSheet();
  },
};
