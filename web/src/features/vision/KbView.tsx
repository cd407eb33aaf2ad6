// The workbench's knowledge-space view: the vision orders page for
// "kb_quickorder", a placeholder for any other module.
import { Placeholder, type ViewProps } from '../workbench/views';
import { VisionPage } from './VisionPage';
import { QUICKORDER_CODE } from './waitingCount';

export function KbView(props: ViewProps<'kb'>) {
  if (props.view.key === QUICKORDER_CODE) return <VisionPage toast={props.toast} />;
  return <Placeholder title={props.module?.name || '知识库'} />;
}
