// The back-office scenario "mer" that the workbench asks for the store menu, the
// home dashboard, the home page and the page of a menu entry. It is read at start
// (the menu loader), so the pages' code loads only with the first page shown.
import { createElement, lazy, Suspense, type ComponentType } from 'react';
import { loadDashboard, loadMenu } from './menu';
import type { PageContext } from './types';
import type { HomeProps } from './home/Home';

const LazyFuncView = lazy(() => import('./FuncView').then((m) => ({ default: m.FuncView })));

function FuncView(ctx: PageContext) {
  return createElement(Suspense, { fallback: null }, createElement(LazyFuncView, ctx));
}

function MerIcon() {
  return (
    <svg viewBox="0 0 24 24" width="20" height="20" aria-hidden="true">
      <path fill="currentColor" d="M4 4h16l-1 5a3 3 0 0 1-5 1 3 3 0 0 1-4 0 3 3 0 0 1-5-1zm1 8h2v6h10v-6h2v8H5z" />
    </svg>
  );
}

const LazyHome = lazy(() => import('./home/Home').then((m) => ({ default: m.Home })));

/** What the workbench gives the home page; the scenario adds its dashboard loader. */
export type HomeInput = Omit<HomeProps, 'load'>;

function Home(p: HomeInput) {
  return createElement(Suspense, { fallback: null }, createElement(LazyHome, { ...p, load: loadDashboard }));
}

export interface BackOfficeScenario {
  id: 'mer';
  name: string;
  icon: ComponentType;
  auth: string;
  base: string;
  enabled(): boolean;
  loadMenu: typeof loadMenu;
  loadDashboard: typeof loadDashboard;
  Home: ComponentType<HomeInput>;
  FuncView: ComponentType<PageContext>;
}

const scenario: BackOfficeScenario = {
  id: 'mer',
  name: '商家后台',
  icon: MerIcon,
  auth: 'user_mer',
  base: '/mer',
  enabled: () => true,
  loadMenu,
  loadDashboard,
  Home,
  FuncView,
};

export function backOfficeScenario(): BackOfficeScenario {
  return scenario;
}
