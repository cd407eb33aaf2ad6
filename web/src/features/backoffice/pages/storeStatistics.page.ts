// 店铺首页, 商品统计 and 订单统计: the store dashboard and the two statistics pages.
import { definePage } from '../page';
import { Dashboard } from '../stats/Dashboard';
import { OrderStatisticsPage, ProductStatisticsPage } from '../stats/StatsPage';

export const dashboardPage = definePage({ key: 'dashboard', label: '店铺首页', routes: ['/dashboard'], receives: 'dashboard', component: Dashboard });
export const productStatisticsPage = definePage({ key: 'productStatistics', label: '商品统计', routes: ['/statistic/product'], receives: 'nothing', component: ProductStatisticsPage });
export const orderStatisticsPage = definePage({ key: 'orderStatistics', label: '订单统计', routes: ['/statistic/order'], receives: 'nothing', component: OrderStatisticsPage });
