// The reports group's module pages.
import type { ComponentType } from 'react';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import type { ErpPageProps } from '../pageProps';
import { aiPage, alertPage } from './pages';
import { ReportPage } from './ReportPage';

export const REPORT_PAGES: Record<string, ComponentType<ErpPageProps>> = {
  report: ReportPage,
  alert: () => <ErpListPage def={alertPage} />,
  ai: () => <ErpListPage def={aiPage} />,
};
