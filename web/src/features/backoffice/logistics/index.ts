// The logistics and same-city delivery pages, as declarations.
import type { PageDecl } from '../page';
import { expressPage } from './express.page';
import { shippingTemplatesPage } from './shipping.page';
import { deliveryPointsPage } from './deliveryPoints.page';
import { deliveryRecordsPage } from './deliveryRecords.page';
import { deliverySettingsPage } from './deliverySettings.page';

export const LOGISTICS_PAGES: readonly PageDecl[] = [expressPage, shippingTemplatesPage, deliveryPointsPage, deliveryRecordsPage, deliverySettingsPage];
