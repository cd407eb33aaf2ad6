// 装修 in the back office: the store's designer pages.
import { definePage } from '../page';
import { DesignerPageList } from '../../designer';

export const designerPagesPage = definePage({
  key: 'designerPages', label: '装修', routes: ['/theme', '/devise/', '/devise/diy/list'], titles: ['装修'], receives: 'selection', component: DesignerPageList,
});
