// The routed application of the main window: the title bar above the routes,
// inside a history router.
import './workbench/workbench.css';
import { useEffect, type ReactNode } from 'react';
import { BrowserRouter, Navigate, Route, Routes } from 'react-router-dom';
import { AuthStore } from '../core/authStore';
import { LayoutStore } from '../core/layoutStore';
import { getSessionToken } from '../core/session';
import { WindowTitleBar } from './WindowTitleBar';
import { lazyView } from './lazyView';
import { ROUTER_FUTURE } from '../core/router';
import type { Load, RouteDecl } from '../core/feature';
import { FEATURES } from './features';

// The workbench frame is the application's own page: the root and every path
// no feature declares.
const loadWorkbench: Load = () => import('./workbench/Workbench').then((m) => m.Workbench);
const Workbench = lazyView(loadWorkbench);

/** The routes the features declare. */
export const FEATURE_ROUTES: readonly RouteDecl[] = FEATURES.flatMap((f) => f.routes ?? []);

/** Starts loading the page the first render will show, so that it loads while
 *  the rest of the boot runs. */
export function preloadFirstPage(path: string, loggedIn: boolean): void {
  const login = FEATURE_ROUTES.find((r) => r.path === '/login');
  if (!loggedIn || path === '/login') void login?.load().catch(() => undefined);
  else if (!FEATURE_ROUTES.some((r) => path.startsWith(r.path))) void loadWorkbench().catch(() => undefined);
}

export function RequireAuth({ children }: { children: ReactNode }) {
  const token = AuthStore((s) => s.token);
  if (token || getSessionToken()) return <>{children}</>;
  return <Navigate to="/login" replace />;
}

export function PageTitle({ children }: { children: ReactNode }) {
  const title = LayoutStore((s) => s.title);
  useEffect(() => {
    document.title = title;
  });
  return <div className="app-shell-inner">{children}</div>;
}

const workbench = (
  <RequireAuth>
    <PageTitle>
      <Workbench />
    </PageTitle>
  </RequireAuth>
);

function routeElement(r: RouteDecl): ReactNode {
  const Page = lazyView(r.load);
  return r.auth ? <RequireAuth><Page /></RequireAuth> : <Page />;
}

export const ROUTES = [
  ...FEATURE_ROUTES.map((r) => ({ path: r.path, element: routeElement(r), title: r.title })),
  { path: '/', element: workbench, title: '工作台' },
  { path: '*', element: workbench, title: '工作台' },
];

export function AppRoutes() {
  return (
    <Routes>
      {ROUTES.map((r) => (
        <Route key={r.path} path={r.path} element={r.element} handle={{ title: r.title }} />
      ))}
    </Routes>
  );
}

export { ROUTER_FUTURE };

export function AppShell() {
  return (
    <BrowserRouter future={ROUTER_FUTURE}>
      <WindowTitleBar />
      <div className="app-root">
        <AppRoutes />
      </div>
    </BrowserRouter>
  );
}
