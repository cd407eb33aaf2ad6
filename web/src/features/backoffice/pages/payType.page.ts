// 收款方式: the transfer account, a form the server describes.
import { PayTypePage } from '../finance/PayTypePage';
import { definePage } from '../page';

export const payTypePage = definePage({
  key: 'payType', label: '收款方式', routes: ['/accounts/payType'], titles: ['收款方式'], component: PayTypePage,
});
