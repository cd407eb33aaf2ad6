// Every back-office page that exists, as its declaration. registry.ts places
// each in the resolution order; a page listed here and not placed there (or
// placed twice) fails the registry's table test.
import type { PageDecl } from '../page';
import { orderListPage } from '../orders/orderList.page';
import { refundListPage } from '../orders/refunds.page';
import { verifyRecordsPage } from '../orders/verifyRecords.page';
import { reservationBoardPage, reservationSettingsPage } from './reservation.page';
import { LOGISTICS_PAGES } from '../logistics';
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

export const DECLARED: readonly PageDecl[] = [
  orderListPage, refundListPage, verifyRecordsPage, reservationBoardPage, reservationSettingsPage, ...LOGISTICS_PAGES,
  productListPage,
  productUnitPage, productLabelPage, operationLogPage, rolesPage, adminsPage, printersPage,
  capitalFlowEntry, invoicePage, transfersPage, payTypePage, statementPage, profitSharingPage, applymentsPage,
  userLabelPage, autoLabelPage, customersPage, searchRecordPage, serviceListPage,
  staffListPage, serviceSwitchPage, serviceReplyPage, deliveryPage, deliveryStatsPage, serviceStaffPage, serviceStatsPage,
  openAuthPage, svipRecordsPage, memberOrdersPage, noticePage, servePage, serveAccountPage, smsAccountPage, picturePage, systemFormPage, storeInfoPage, merBasePage, configSettingPage, expressConfigPage, svipConfigPage, printerConfigPage,
  productCategoryPage, specTemplatePage, paramTemplatePage, productReviewsPage, guaranteePage, categoryStylePage, cdkeyPage,
  dashboardPage, productStatisticsPage, orderStatisticsPage,
  designerPagesPage,
  couponListPage, ...MARKETING_PAGES, ...POINTS_PAGES, ...CONTENT_PAGES, ...PROMOTER_PAGES,
];
