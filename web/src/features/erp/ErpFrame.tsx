// The ERP view: the head row of groups, the module row of the current group,
// and the body (home, group overview, configuration, a module's page, or an
// auxiliary page: the file library or the distribution wizard).
import { lazy, Suspense, useEffect, useMemo, useRef, useState, type ComponentType } from 'react';
import { Placeholder, type ViewProps } from '../../core/workbench/views';
import { GroupOverview } from './GroupOverview';
import { Home, type HomeNav } from './Home';
import { CONFIG_KEY, enterGroup, GROUPS, groupOf, initialFrame, OVERVIEW_KEY, shownModule, type FrameState, type SubTab } from './nav';
import { OVERVIEWS, type CardTarget } from './overviews';
import type { ErpPageProps } from './pageProps';
import { CHANNEL_PAGES } from './channel';
import { FINANCE_PAGES } from './finance';
import { REPORT_PAGES } from './report';

const GoodsPage = lazy(() => import('./goods/GoodsPage').then((m) => ({ default: m.GoodsPage })));
const SpreadWizard = lazy(() => import('./goods/SpreadWizard').then((m) => ({ default: m.SpreadWizard })));
const Templates = lazy(() => import('./catalogue/Templates').then((m) => ({ default: m.Templates })));
const Combos = lazy(() => import('./catalogue/Combos').then((m) => ({ default: m.Combos })));
const Barcodes = lazy(() => import('./catalogue/Barcodes').then((m) => ({ default: m.Barcodes })));
const Library = lazy(() => import('./files/Library').then((m) => ({ default: m.Library })));
const StockPage = lazy(() => import('./stock/StockPage').then((m) => ({ default: m.StockPage })));
const QtyPage = lazy(() => import('./stock/QtyPage').then((m) => ({ default: m.QtyPage })));
const LogPage = lazy(() => import('./stock/LogPage').then((m) => ({ default: m.LogPage })));
const CheckPage = lazy(() => import('./stock/CheckPage').then((m) => ({ default: m.CheckPage })));
const SnPage = lazy(() => import('./stock/SnPage').then((m) => ({ default: m.SnPage })));
const PoPage = lazy(() => import('./purchase/PoPage').then((m) => ({ default: m.PoPage })));
const SupPage = lazy(() => import('./purchase/SupPage').then((m) => ({ default: m.SupPage })));
const PretPage = lazy(() => import('./purchase/PretPage').then((m) => ({ default: m.PretPage })));
const SalesPage = lazy(() => import('./sales/SalesPage').then((m) => ({ default: m.SalesPage })));
const ConfigPage = lazy(() => import('./config/ConfigPage').then((m) => ({ default: m.ConfigPage })));

/** The pages of the modules built so far, by module key. */
const MODULE_PAGES: Record<string, ComponentType<ErpPageProps>> = {
  list: GoodsPage,
  prodtpl: Templates,
  combo: Combos,
  barcode: Barcodes,
  ...CHANNEL_PAGES,
  ...FINANCE_PAGES,
  ...REPORT_PAGES,
  stock: StockPage,
  qty: QtyPage,
  log: LogPage,
  check: CheckPage,
  sn: SnPage,
  po: PoPage,
  sup: SupPage,
  pret: PretPage,
};

const shared = () => typeof location !== 'undefined' && new URLSearchParams(location.search).has('erp_share');

export function ErpFrame(props: ViewProps<'erp'>) {
  const { view, toast, nav } = props;
  const [s, setS] = useState<FrameState>(() => initialFrame(view.tab, shared()));
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);

  const enter = (key: string) => {
    setS((x) => enterGroup(x, key));
    if (key !== view.tab) nav.setView({ type: 'erp', tab: groupOf(key).key });
  };
  // The workbench hands over a group key; a change of it enters that group.
  useEffect(() => {
    setS((x) => (groupOf(view.tab).key === x.group ? x : enterGroup(x, view.tab ?? 'overview')));
  }, [view.tab]);

  const later = (change: (x: FrameState) => FrameState) => {
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setS(change), 30);
  };
  const openConfig = (group: string, subTab: SubTab) => {
    if (!GROUPS.some((g) => g.key === group)) return;
    enter(group);
    setS((x) => ({ ...x, subTab }));
    later((x) => ({ ...x, module: CONFIG_KEY }));
  };
  const jumpToCategory = (name: string) => {
    setS((x) => ({ ...x, jump: { name, seq: Date.now() } }));
    later((x) => ({ ...x, module: 'list' }));
  };
  const openTarget = (t: CardTarget) => (t.module === CONFIG_KEY ? openConfig(s.group, t.subTab ?? null) : setS((x) => ({ ...x, module: t.module })));

  const homeNav: HomeNav = useMemo(() => ({
    toast,
    group: (key, hint) => { enter(key); if (hint) setS((x) => ({ ...x, docHint: hint })); },
    spread: () => setS((x) => ({ ...x, aux: { kind: 'spread' } })),
    library: (cat) => setS((x) => ({ ...x, aux: { kind: 'netdisk', cat: cat ?? '全部文件' } })),
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }), [toast, nav]);

  const g = groupOf(s.group);
  const mod = shownModule(s);
  const pageProps: ErpPageProps = { toast, group: g.key, jump: s.jump, subTab: s.subTab, openConfig, jumpToCategory, spread: homeNav.spread };

  let body;
  if (s.aux?.kind === 'spread') {
    body = <SpreadWizard toast={toast} onBack={() => setS((x) => ({ ...x, aux: null }))} />;
  } else if (s.aux?.kind === 'netdisk') {
    body = <Library toast={toast} cat={s.aux.cat} onBack={() => setS((x) => ({ ...x, aux: null }))} />;
  } else if (g.key === 'overview') {
    body = <Home nav={homeNav} />;
  } else if (g.key === 'sales') {
    body = <SalesPage docHint={s.docHint} />;
  } else if (mod === OVERVIEW_KEY) {
    body = <GroupOverview overview={OVERVIEWS[g.key]} open={openTarget} />;
  } else if (mod === CONFIG_KEY) {
    body = <ConfigPage {...pageProps} />;
  } else {
    const Page = MODULE_PAGES[mod];
    body = Page ? <Page {...pageProps} /> : <Placeholder title={g.modules.find((x) => x.key === mod)?.label ?? g.label} />;
  }

  return (
    <div className="erp-frame">
      {!s.aux && (
        <nav className="erp-head" aria-label="ERP">
          {GROUPS.map((x) => <button type="button" key={x.key} className={x.key === g.key ? 'on' : ''} onClick={() => enter(x.key)}>{x.label}</button>)}
        </nav>
      )}
      {!s.aux && g.modules.length > 0 && (
        <nav className="erp-mods" aria-label={g.label}>
          {g.overview && <button type="button" className={mod === OVERVIEW_KEY ? 'on' : ''} onClick={() => setS((x) => ({ ...x, module: OVERVIEW_KEY }))}>{`${g.label}概览`}</button>}
          {g.modules.map((x) => <button type="button" key={x.key} className={mod === x.key ? 'on' : ''} onClick={() => setS((y) => ({ ...y, module: x.key }))}>{x.label}</button>)}
          <button type="button" className={mod === CONFIG_KEY ? 'on' : ''} onClick={() => setS((x) => ({ ...x, module: CONFIG_KEY }))}>{`${g.label}配置`}</button>
        </nav>
      )}
      <Suspense fallback={<div className="erp-empty">加载中…</div>}>{body}</Suspense>
    </div>
  );
}
