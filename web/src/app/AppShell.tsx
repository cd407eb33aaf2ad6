// The routed application of the main window: the title bar above the routes,
// inside a history router.
import { useEffect, type ReactNode } from 'react';
import { BrowserRouter, Navigate, Route, Routes } from 'react-router-dom';
import { AuthStore } from '../features/login/authStore';
import { LayoutStore } from '../core/layoutStore';
import { getSessionToken } from '../core/session';
import { WindowTitleBar } from './WindowTitleBar';
import { lazyView } from './lazyView';

const loadLogin = () => import('../core/LoginPage');
const loadWorkbench = () => import('./workbench/Workbench');
const LoginPage = lazyView(() => loadLogin().then((m) => m.LoginPage));
const Workbench = lazyView(() => loadWorkbench().then((m) => m.Workbench));

/** Starts loading the page the first render will show, so that it loads while
 *  the rest of the boot runs. */
export function preloadFirstPage(path: string, loggedIn: boolean): void {
  if (!loggedIn || path === '/login') void loadLogin().catch(() => undefined);
  else if (!path.startsWith('/backoffice')) void loadWorkbench().catch(() => undefined);
}
const BackOfficeRoute = lazyView(() => import('../features/backoffice/BackOfficeRoute').then((m) => m.BackOfficeRoute));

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

export const ROUTES = [
  { path: '/login', element: <LoginPage />, title: '登录' },
  { path: '/backoffice', element: <RequireAuth><BackOfficeRoute /></RequireAuth>, title: '商家后台' },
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

export const ROUTER_FUTURE = { v7_startTransition: true, v7_relativeSplatPath: true } as const;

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
