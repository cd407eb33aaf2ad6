// The finance group's module pages.
import type { ComponentType } from 'react';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import type { ErpPageProps } from '../pageProps';
import { FinPage } from './FinPage';
import { afterPage, costPage, customerPage, reversePage } from './pages';

export const FINANCE_PAGES: Record<string, ComponentType<ErpPageProps>> = {
  fin: FinPage,
  cust: () => <ErpListPage def={customerPage} />,
  after: () => <ErpListPage def={afterPage} />,
  cost: () => <ErpListPage def={costPage} />,
  reverse: () => <ErpListPage def={reversePage} />,
};
