// The logistics and same-city delivery pages, as declarations.
// pages/index.ts places each in the resolution order.
export { expressPage } from './express.page';
export { shippingTemplatesPage } from './shipping.page';
export { deliveryPointsPage } from './deliveryPoints.page';
export { deliveryRecordsPage } from './deliveryRecords.page';
export { deliverySettingsPage } from './deliverySettings.page';
