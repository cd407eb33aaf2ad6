// Every back-office page that exists, as its declaration. registry.ts places
// each in the resolution order; a page listed here and not placed there (or
// placed twice) fails the registry's table test.
import type { PageDecl } from '../page';
import { orderListPage } from '../orders/orderList.page';
import { adminsPage } from './admins.page';
import { capitalFlowEntry } from './capitalFlow.page';
import { operationLogPage } from './operationLog.page';
import { printersPage } from './printers.page';
import { productCategoryPage } from './productCategory.page';
import { paramTemplatePage, specTemplatePage } from './productTemplates.page';
import { productReviewsPage } from './productReviews.page';
import { guaranteePage } from './guarantee.page';
import { categoryStylePage } from './categoryStyle.page';
import { cdkeyPage } from './cdkey.page';
import { dashboardPage, orderStatisticsPage, productStatisticsPage } from './statistics.page';
import { productLabelPage } from './productLabel.page';
import { productUnitPage } from './productUnit.page';
import { rolesPage } from './roles.page';
import {
  configSettingPage, expressConfigPage, merBasePage, picturePage, printerConfigPage, storeInfoPage, svipConfigPage, systemFormPage,
} from './storeSettings.page';

export const DECLARED: readonly PageDecl[] = [
  orderListPage,
  productUnitPage, productLabelPage, operationLogPage, rolesPage, adminsPage, printersPage,
  productCategoryPage, specTemplatePage, paramTemplatePage, productReviewsPage, guaranteePage, categoryStylePage, cdkeyPage,
  dashboardPage, productStatisticsPage, orderStatisticsPage,
  capitalFlowEntry, picturePage, systemFormPage, storeInfoPage, merBasePage, configSettingPage, expressConfigPage, svipConfigPage, printerConfigPage,
];
