// The store-settings pages by registry key.
import type { PageComponent } from '../types';
import { ConfigGroupsPage } from './ConfigGroupsPage';
import { ExpressConfigPage, MerBasePage, PrinterConfigPage, SvipConfigPage } from './configPages';
import { StoreInfoPage } from './StoreInfoPage';
import { SystemFormPage } from './SystemFormPage';

export const storePages = {
  merBase: MerBasePage,
  expressConfig: ExpressConfigPage,
  printerConfig: PrinterConfigPage,
  svipConfig: SvipConfigPage,
  configSetting: ConfigGroupsPage as PageComponent,
  storeInfo: StoreInfoPage,
  systemForm: SystemFormPage,
} satisfies Record<string, PageComponent>;
