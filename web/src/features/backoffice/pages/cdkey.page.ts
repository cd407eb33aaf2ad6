// 卡密: card-key libraries and their keys.
import { CdkeyPage } from '../catalogue/CdkeyPage';
import { definePage } from '../page';

export const cdkeyPage = definePage({
  key: 'cdkey', label: '卡密', routes: ['/product/cdkey'], titles: ['卡密'], receives: 'selection', component: CdkeyPage,
});
