// The pages that exist, by registry key. A registry row whose key is not here
// is shown as not connected yet.
import { createElement } from 'react';
import { ListPage } from '../../list/ListPage';
import type { ListPageDef } from '../../list/definePage';
import { capitalFlowPage } from './pages/capitalFlow.page';
import { operationLogPage } from './pages/operationLog.page';
import { productLabelPage } from './pages/productLabel.page';
import { productUnitPage } from './pages/productUnit.page';
import { MaterialPage } from './media/MaterialPage';
import type { PageComponent, PageProps } from './types';
import { storePages } from './store';

const noToast = () => undefined;

function declared(def: ListPageDef): PageComponent {
  const Page = (p: PageProps) => createElement(ListPage, { def, toast: p.toast ?? noToast });
  Page.displayName = `ListPage(${def.key})`;
  return Page;
}

export const pageComponents: Record<string, PageComponent> = {
  productUnit: declared(productUnitPage),
  productLabel: declared(productLabelPage),
  operationLog: declared(operationLogPage),
  picture: MaterialPage,
  merBase: storePages.merBase,
  expressConfig: storePages.expressConfig,
  printerConfig: storePages.printerConfig,
  svipConfig: storePages.svipConfig,
  configSetting: storePages.configSetting,
  storeInfo: storePages.storeInfo,
  systemForm: storePages.systemForm,
  capitalFlow: declared(capitalFlowPage),
};
