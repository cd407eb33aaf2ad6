// The workbench's `func` view: the back office of the current store. Without a
// selected menu entry the store home; with one, the scenario's FuncView given
// the members of the page context: the entry, the current store, the toast, the
// workbench's row selection with its setter, asking the AI about the selected
// rows and clearing them.
import { createElement } from 'react';
import { chat } from '../../core/workbench/chat';
import type { ViewProps } from '../../core/workbench/views';
import { WorkbenchStore } from '../../core/workbench/workbenchStore';
import { backOfficeScenario } from './scenario';
import type { MenuItem, PageContext, StoreRecord } from './types';

// The pages keep numeric row ids; the workbench's selection may hold texts.
const idSet = (ids: ReadonlyArray<number | string>) => new Set(ids.map(Number).filter((n) => Number.isFinite(n)));

/** The page context of a view with a selected entry; the selection is read fresh from the workbench on every call. */
export function pageContext(props: ViewProps<'func'>, item: MenuItem): PageContext {
  const now = () => WorkbenchStore.getState().selection;
  return {
    item,
    cur: props.site as StoreRecord | undefined,
    toast: props.toast,
    selected: idSet(props.selection),
    setSelected: (update) => props.setSelection([...update(idSet(now()))]),
    onAskAi: () => {
      chat('askAboutSelected')(now());
      WorkbenchStore.getState().openAi();
    },
    onClearSel: () => props.setSelection([]),
  };
}

export function BackOfficeView(props: ViewProps<'func'>) {
  const { selected, site } = props;
  if (!selected) {
    const { Home } = backOfficeScenario();
    return createElement(Home, {
      cur: site as StoreRecord | undefined,
      menu: props.menu,
      onOpen: (title: string) => WorkbenchStore.getState().openFunc(title),
      onAskAi: () => WorkbenchStore.getState().openAi(),
      onAskAiWith: (text: string) => {
        WorkbenchStore.getState().openAi();
        chat('ask')(text);
      },
    });
  }
  return createElement(backOfficeScenario().FuncView, pageContext(props, selected));
}
