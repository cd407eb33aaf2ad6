// The workbench's knowledge-space view: the page a feature registered for the
// module's code, else a panel naming the code that has no page.
import './workbench.css';
import { ViewRegistry } from '../registry';
import { ModuleStore } from '../../core/stores/moduleStore';
import type { ViewProps } from '../../core/workbench/views';
import { unmatchedKbText } from './kbRouting';

export function KbView(props: ViewProps<'kb'>) {
  const Page = ViewRegistry((r) => r.kbPages[props.view.key]);
  const label = ModuleStore((s) => s.categories.find((c) => c.code === 'kb')?.name);
  if (Page) return <Page {...props} />;
  return (
    <div className="wb-placeholder" data-placeholder="kb">
      <div className="wb-placeholder-title">{unmatchedKbText(label, props.view.key)}</div>
    </div>
  );
}
