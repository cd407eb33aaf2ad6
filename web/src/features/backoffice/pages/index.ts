// Every back-office page, once, in the resolution order: the title rules are
// tried in this order, so a rule that another's text contains (自有一号通 and
// 一号通) comes first. registry.ts builds the lookup tables from this list;
// the declared pages are the entries that carry a page.
import type { PageDecl, RegistryRow } from '../page';
import { orderListPage } from '../orders/orderList.page';
import { refundListPage } from '../orders/refunds.page';
import { verifyRecordsPage } from '../orders/verifyRecords.page';
import { reservationBoardPage, reservationSettingsPage } from './reservation.page';
import { deliveryPointsPage, deliveryRecordsPage, deliverySettingsPage, expressPage, shippingTemplatesPage } from '../logistics';
import { productListPage } from '../product/productList.page';
import { adminsPage } from './admins.page';
import { capitalFlowEntry } from './capitalFlow.page';
import { applymentsPage } from './applyments.page';
import { autoLabelPage } from './autoLabel.page';
import { customersPage } from './customers.page';
import { invoicePage } from './invoice.page';
import { memberOrdersPage, svipRecordsPage } from './membership.page';
import { noticePage } from './notice.page';
import { openAuthPage } from './openAuth.page';
import { deliveryPage, serviceStaffPage } from './people.page';
import { searchRecordPage } from './searchRecord.page';
import { serveAccountPage, servePage, smsAccountPage } from './serve.page';
import { serviceReplyPage } from './serviceReply.page';
import { serviceSwitchPage } from './serviceSwitch.page';
import { staffListPage } from './staffList.page';
import { deliveryStatsPage, serviceStatsPage } from './statistics.page';
import { serviceListPage } from './serviceList.page';
import { userLabelPage } from './userLabel.page';
import { payTypePage } from './payType.page';
import { profitSharingPage } from './profitSharing.page';
import { statementPage } from './statement.page';
import { transfersPage } from './transfers.page';
import { CONTENT_PAGES } from './content.page';
import { couponListPage } from './coupon.page';
import { MARKETING_PAGES } from './marketing.page';
import { POINTS_PAGES } from './points.page';
import { operationLogPage } from './operationLog.page';
import { printersPage } from './printers.page';
import { productCategoryPage } from './productCategory.page';
import { paramTemplatePage, specTemplatePage } from './productTemplates.page';
import { productReviewsPage } from './productReviews.page';
import { guaranteePage } from './guarantee.page';
import { categoryStylePage } from './categoryStyle.page';
import { cdkeyPage } from './cdkey.page';
import { designerPagesPage } from './designerPages.page';
import { dashboardPage, orderStatisticsPage, productStatisticsPage } from './storeStatistics.page';
import { PROMOTER_PAGES } from './promoter.page';
import { productLabelPage } from './productLabel.page';
import { productUnitPage } from './productUnit.page';
import { rolesPage } from './roles.page';
import {
  configSettingPage, expressConfigPage, merBasePage, picturePage, printerConfigPage, storeInfoPage, svipConfigPage, systemFormPage,
} from './storeSettings.page';

/** The one entry without a page here: 代客下单 opens its own window (`FuncView`'s `openBehalfOnce`). */
const BEHALF_ORDER: RegistryRow = { key: 'behalfOrder', label: '代客下单', routes: ['/order/customer'] };

export const PAGES: readonly RegistryRow[] = [
  dashboardPage, productStatisticsPage, orderStatisticsPage,
  productListPage, productCategoryPage, specTemplatePage, paramTemplatePage, productUnitPage, productLabelPage, guaranteePage, cdkeyPage,
  orderListPage, refundListPage, reservationBoardPage, reservationSettingsPage, productReviewsPage,
  ...PROMOTER_PAGES, couponListPage, ...MARKETING_PAGES, ...POINTS_PAGES, ...CONTENT_PAGES,
  capitalFlowEntry, invoicePage, transfersPage, payTypePage, statementPage, profitSharingPage, applymentsPage,
  userLabelPage, autoLabelPage, customersPage, searchRecordPage,
  staffListPage, serviceSwitchPage, serviceListPage, serviceReplyPage, deliveryPage, deliveryStatsPage, serviceStaffPage, serviceStatsPage,
  designerPagesPage, picturePage, systemFormPage, storeInfoPage, merBasePage, configSettingPage, openAuthPage, svipRecordsPage, printersPage,
  smsAccountPage, servePage, expressConfigPage, shippingTemplatesPage, expressPage, rolesPage, adminsPage, operationLogPage,
  deliveryPointsPage, deliveryRecordsPage, deliverySettingsPage, noticePage,
  BEHALF_ORDER, verifyRecordsPage, memberOrdersPage, categoryStylePage, svipConfigPage, printerConfigPage, serveAccountPage,
];

const isDeclared = (row: RegistryRow): row is PageDecl => Boolean(row.list || row.component);

/** The entries of `PAGES` that carry a page (a declared list or a component). */
export const DECLARED: readonly PageDecl[] = PAGES.filter(isDeclared);
