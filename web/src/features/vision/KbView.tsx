// The workbench's knowledge-space view: the vision orders page for
// "kb_quickorder", the notes for "kb_note", a placeholder for any other module.
import { lazy, Suspense } from 'react';
import { Placeholder, type ViewProps } from '../workbench/views';
import { VisionPage } from './VisionPage';
import { QUICKORDER_CODE } from './waitingCount';

// The notes page brings its editor; it loads when first shown.
const NotesPage = lazy(() => import('../views/notes/NotesPage').then((m) => ({ default: m.NotesPage })));

export function KbView(props: ViewProps<'kb'>) {
  if (props.view.key === 'kb_note') return <Suspense fallback={null}><NotesPage toast={props.toast} /></Suspense>;
  if (props.view.key === QUICKORDER_CODE) return <VisionPage toast={props.toast} />;
  return <Placeholder title={props.module?.name || '知识库'} />;
}
