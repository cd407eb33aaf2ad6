// 商品分类 (content design): the style of the mini program's category page.
import { CategoryStylePage } from '../catalogue/CategoryStylePage';
import { definePage } from '../page';

export const categoryStylePage = definePage({
  key: 'categoryStyle', label: '商品分类', routes: ['/devise/diy/product_category'], receives: 'selection', component: CategoryStylePage,
});
