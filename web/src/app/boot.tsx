// The start-up every window runs, tool windows included: read `win`, prepare the
// document, run the boot steps one after the other, then render the chosen page.
import { lazy, StrictMode, Suspense, type ComponentType, type ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { App as KitApp, ConfigProvider } from 'antd';
import zhCN from 'antd/locale/zh_CN';
import { applyStoredAppearance } from '../core/appearance';
import { AppShell, preloadFirstPage } from './AppShell';
import { AuthStore } from '../features/login/authStore';
import { RenderErrorBoundary } from './RenderErrorBoundary';
import { getSessionToken, restoreSessionToken } from '../core/session';
import { migrateLocalStorageToSetting } from '../core/settings';
import { startSizeLabelHiding } from '../core/sizeLabel';
import { initStatDevice, reportWorkBrowse, reportWorkInstall } from '../core/stats';
import { addRootClass, readWin, winPage, WIN_PAGES, type WinPage } from './winPage';

const TOOL_PAGES: Record<WinPage, ComponentType> = {
  snapshot: lazy(() => import('../features/screen/SnapshotPage')),
  mask: lazy(() => import('../features/screen/MaskPage')),
  capshoot: lazy(() => import('../features/screen/CapshootPage')),
  behalf: lazy(() => import('../features/backoffice/BehalfOrderPage')),
  diy_editor: lazy(() => import('../features/designer/DiyEditorWindow')),
  scrm_sidebar: lazy(() => import('../features/scrm/SidebarCustomerCard')),
};

function withKit(children: ReactNode): ReactNode {
  return (
    <ConfigProvider locale={zhCN}>
      <KitApp>{children}</KitApp>
    </ConfigProvider>
  );
}

export function pageElement(page: WinPage | null): ReactNode {
  if (page === null) return withKit(<AppShell />);
  const Page = TOOL_PAGES[page];
  const el = (
    <Suspense fallback={null}>
      <Page />
    </Suspense>
  );
  return WIN_PAGES[page].kitWrapper ? withKit(el) : el;
}

/** Runs one boot step; a step's failure never stops the boot. */
async function step(name: string, work: () => unknown): Promise<void> {
  try {
    await work();
  } catch (e) {
    console.warn(`[boot] ${name} failed:`, e);
  }
}

export async function bootSteps(page: WinPage | null = null): Promise<void> {
  await step('restoreSessionToken', restoreSessionToken);
  if (page === null) preloadFirstPage(window.location.pathname, !!getSessionToken());
  await step('migrateLocalStorageToSetting', migrateLocalStorageToSetting);
  await step('hydrate', () => AuthStore.getState().hydrate());
  await step('initStatDevice', initStatDevice);
  await step('reportWork', () => {
    reportWorkInstall();
    reportWorkBrowse();
  });
  window.addEventListener('focus', () => {
    try {
      reportWorkBrowse();
    } catch {
      /* reports never fail the page */
    }
  });
}

export function render(page: WinPage | null): void {
  const root = document.getElementById('root');
  if (!root) return;
  createRoot(root).render(
    <StrictMode>
      <RenderErrorBoundary>{pageElement(page)}</RenderErrorBoundary>
    </StrictMode>,
  );
}

/** Entry of the bundle. The steps before the first await run while it is evaluated. */
export function start(): Promise<void> {
  const win = readWin(window.location.search);
  const page = winPage(win);
  applyStoredAppearance();
  if (win === null) startSizeLabelHiding();
  addRootClass(page);
  return bootSteps(page).then(() => render(page));
}
