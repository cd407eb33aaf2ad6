// 配送设置, a page of its own.
import { definePage } from '../page';
import { DeliverySettings } from './DeliverySettings';

export const deliverySettingsPage = definePage({ key: 'deliverySetting', label: '配送设置', routes: ['/setting/delivery'], titles: ['配送设置'], component: DeliverySettings });
