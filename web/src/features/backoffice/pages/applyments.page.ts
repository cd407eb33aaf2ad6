// 申请分账商户: the sub-merchant application form.
import { ApplymentPage } from '../applyment/ApplymentPage';
import { definePage } from '../page';

export const applymentsPage = definePage({
  key: 'applyments', label: '申请分账商户', routes: ['/systemForm/applyments'], titles: ['申请分账商户'], component: ApplymentPage,
});
