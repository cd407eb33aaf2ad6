// 账单管理: daily and monthly bills with summary cards.
import { StatementPage } from '../finance/StatementPage';
import { definePage } from '../page';

export const statementPage = definePage({
  key: 'statement', label: '账单管理', routes: ['/accounts/statement'], titles: ['账单管理'], component: StatementPage,
});
