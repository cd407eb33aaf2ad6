// Plugs the AI vision orders page into the workbench: the knowledge-space view
// of "kb_quickorder", and the rail's waiting count in the main application.
// The "kb" view type is shared by every knowledge-space module; any page that
// was registered for it before keeps showing the other modules.
import type { ComponentType } from 'react';
import { readWin, winPage } from '../../app/winPage';
import { Placeholder, registerView, ViewRegistry, type ViewProps } from '../../app/registry';
import { lazyView } from '../../app/lazyView';
import { QUICKORDER_CODE, startWaitingCount } from './waitingCount';
import './vision.css';

const VisionPage = lazyView(() => import('./VisionPage').then((m) => m.VisionPage));

let registered = false;

export function registerVisionPages(): void {
  if (registered) return;
  registered = true;
  const before = ViewRegistry.getState().views.kb as ComponentType<ViewProps<'kb'>> | undefined;
  function KbView(props: ViewProps<'kb'>) {
    if (props.view.key === QUICKORDER_CODE) return <VisionPage toast={props.toast} />;
    if (before) {
      const Other = before;
      return <Other {...props} />;
    }
    return <Placeholder title={props.module?.name || '知识库'} />;
  }
  registerView('kb', KbView);
  if (winPage(readWin(window.location.search)) === null) startWaitingCount();
}

registerVisionPages();
