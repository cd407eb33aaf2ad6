// 一号通 (the service, its account setting) and 自有一号通 (the vendor's SMS page).
import { ServeAccountPage } from '../serve/ServeAccountPage';
import { ServePage } from '../serve/ServePage';
import { SmsFramePage } from '../serve/SmsFramePage';
import { definePage } from '../page';

export const servePage = definePage({
  key: 'oneNumber', label: '一号通', routes: ['/serve', '/one_setting', '/setting/sms/sms_config/index'], titles: ['平台一号通', '一号通'], component: ServePage,
});
export const serveAccountPage = definePage({ key: 'smsDumpConfig', label: '一号通', routes: ['/setting/sms/dumpConfig'], component: ServeAccountPage });
export const smsAccountPage = definePage({
  key: 'smsAccount', label: '自有一号通', routes: ['/setting/sms/sms_account/index'], titles: ['自有一号通'], receives: 'nothing', component: SmsFramePage,
});
