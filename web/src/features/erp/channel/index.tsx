// The channel group's module pages, and the channel configuration's two tabs.
import { useMemo, type ComponentType } from 'react';
import { ErpListPage } from '../../../list/erp/ErpListPage';
import type { ErpPageProps } from '../pageProps';
import { MetricsPage } from './MetricsPage';
import { mappingPage, pricePage, promoPage, reconPage, reviewPage, tplPage } from './pages';

function TplPage({ openConfig }: ErpPageProps) {
  // One definition for the page's life: a new one would rebuild its list core.
  // eslint-disable-next-line react-hooks/exhaustive-deps
  const def = useMemo(() => tplPage(() => openConfig('goods', 'cat')), []);
  return <ErpListPage def={def} />;
}

export const CHANNEL_PAGES: Record<string, ComponentType<ErpPageProps>> = {
  recon: () => <ErpListPage def={reconPage} />,
  mapping: () => <ErpListPage def={mappingPage} />,
  promo: () => <ErpListPage def={promoPage} />,
  review: () => <ErpListPage def={reviewPage} />,
  metric: MetricsPage,
};

export const CHANNEL_CONFIG_TABS: Record<string, ComponentType<ErpPageProps>> = {
  price: () => <ErpListPage def={pricePage} />,
  tpl: TplPage,
};
