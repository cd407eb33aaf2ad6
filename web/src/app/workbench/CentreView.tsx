// Picks the centre view's page: the frame's own panels, else the page a feature
// registered for the view type (a knowledge module's by its code), else a placeholder that names the view.
import { AccountPanel, SearchPanel, ToolPanel } from './Panels';
import { ViewRegistry } from '../registry';
import { KbView } from './KbView';
import { PanelHeaderless, Placeholder, viewLabel, type ViewProps } from '../../core/workbench/views';
import { HEADERLESS_VIEWS } from '../../core/workbench/view';

export function CentreView(props: ViewProps) {
  const { view } = props;
  const Registered = ViewRegistry((r) => r.views[view.type]);
  let body;
  if (view.type === 'account') body = <AccountPanel {...(props as ViewProps<'account'>)} />;
  else if (view.type === 'tool') body = <ToolPanel {...(props as ViewProps<'tool'>)} />;
  else if (view.type === 'search') body = <SearchPanel menu={props.menu} nav={props.nav} />;
  else if (view.type === 'kb') body = <KbView {...(props as ViewProps<'kb'>)} />;
  else if (Registered) body = <Registered {...props} />;
  else if (view.type === 'func') {
    body = props.selected
      ? <Placeholder title={props.selected.n} detail="该功能页面尚未接入工作台，请使用商家网页后台操作。" />
      : <Placeholder title={props.site ? `${props.site.n} · 店铺首页` : '工作台'} />;
  } else body = <Placeholder title={props.module?.name || viewLabel(view)} />;
  return <PanelHeaderless.Provider value={HEADERLESS_VIEWS.has(view.type)}>{body}</PanelHeaderless.Provider>;
}
