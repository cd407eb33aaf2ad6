// The page designer's own window "diy_editor" (win=diy_editor): the editor of the
// page the query names; each save tells the page list in the main window.
import { useEffect, useRef } from 'react';
import { getCurrentWindow, isDesktopShell } from '../../desktop/bridge';
import { signalSaved } from './api';
import { PageDesigner } from './editor/PageDesigner';

export interface EditorQuery {
  mode: 'add' | 'edit';
  pageId: number;
  name: string;
}

export function readEditorQuery(search: string): EditorQuery {
  const q = new URLSearchParams(search);
  const id = Number(q.get('page_id') ?? 0);
  return { mode: q.get('mode') === 'add' ? 'add' : 'edit', pageId: Number.isFinite(id) ? id : 0, name: q.get('name') ?? '' };
}

export function DesignerWindowPage() {
  const query = useRef(readEditorQuery(window.location.search)).current;
  const saved = useRef(false);
  useEffect(() => {
    document.title = `${query.name || '装修'} · 可视化编辑`;
  }, [query.name]);
  const back = () => {
    if (saved.current) signalSaved();
    if (isDesktopShell()) void getCurrentWindow().close().catch(() => window.close());
    else window.close();
  };
  return (
    <PageDesigner
      mode={query.mode}
      pageId={query.pageId}
      name={query.name}
      onBack={back}
      onSaved={() => {
        saved.current = true;
        signalSaved();
      }}
      onIdChanged={() => undefined}
    />
  );
}

export default DesignerWindowPage;
