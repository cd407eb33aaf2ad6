// The start-up every window runs, tool windows included: read `win`, prepare the
// document, run the boot steps one after the other, then render the chosen page.
import { lazy, StrictMode, Suspense, type ComponentType, type ReactNode } from 'react';
import { createRoot } from 'react-dom/client';
import { App as KitApp, ConfigProvider, message } from 'antd';
import zhCN from 'antd/locale/zh_CN';
import { applyStoredAppearance } from '../core/appearance';
import { AppShell, preloadFirstPage } from './AppShell';
import { AuthStore } from '../core/authStore';
import { RenderErrorBoundary } from './RenderErrorBoundary';
import { getSessionToken, restoreSessionToken } from '../core/session';
import { migrateLocalStorageToSetting } from '../core/settings';
import { startSizeLabelHiding } from '../core/sizeLabel';
import { initStatDevice, reportWorkBrowse, reportWorkInstall } from '../core/stats';
import type { WindowDecl } from '../core/feature';
import { installFeatures } from './install';
import { addRootClass, readWin, winPage } from './winPage';

// The kit's buttons keep their labels as written: antd would put a space between
// the two characters of "导出" or "刷新".
const BUTTON = { autoInsertSpace: false } as const;
// Hints in empty fields read at 3:1 on white (the kit's default is 1.8:1).
const THEME = { token: { colorTextPlaceholder: 'rgba(0, 0, 0, 0.45)' } };

// Every window has one message stack, 56 px from the top (below the title bar):
// the request client's error toasts and the pages' messages all go there.
message.config({ top: 56 });

export function withKit(children: ReactNode): ReactNode {
  return (
    <ConfigProvider locale={zhCN} button={BUTTON} theme={THEME}>
      <KitApp>{children}</KitApp>
    </ConfigProvider>
  );
}

// One lazy component per tool window, made on first use.
const toolPages = new Map<string, ComponentType>();

function toolPage(page: WindowDecl): ComponentType {
  let Page = toolPages.get(page.win);
  if (!Page) {
    const load = page.load;
    Page = lazy(async () => ({ default: await load() }));
    toolPages.set(page.win, Page);
  }
  return Page;
}

export function pageElement(page: WindowDecl | null): ReactNode {
  if (page === null) return withKit(<AppShell />);
  const Page = toolPage(page);
  const el = (
    <Suspense fallback={null}>
      <Page />
    </Suspense>
  );
  return page.kitWrapper ? withKit(el) : <ConfigProvider button={BUTTON} theme={THEME}>{el}</ConfigProvider>;
}

/** Runs one boot step; a step's failure never stops the boot. */
async function step(name: string, work: () => unknown): Promise<void> {
  try {
    await work();
  } catch (e) {
    console.warn(`[boot] ${name} failed:`, e);
  }
}

// The user record's request, started by the boot.
let userRecord: Promise<void> = Promise.resolve();

/** The steps the first render needs: the token, the settings moved out of web storage and the session. */
export async function bootSteps(page: WindowDecl | null = null): Promise<void> {
  await step('restoreSessionToken', restoreSessionToken);
  if (page === null) preloadFirstPage(window.location.pathname, !!getSessionToken());
  await step('migrateLocalStorageToSetting', migrateLocalStorageToSetting);
  // The token is taken at once; the user record arrives while the first page draws
  // (a server that is slow or away never holds the window blank).
  await step('hydrate', () => {
    userRecord = AuthStore.getState().hydrate().catch(() => undefined);
  });
}

/** The start's reports, after the first render: the window never waits on them. */
export async function reportSteps(): Promise<void> {
  // After the user record's answer: a token the server refuses has been dropped by
  // then (one forced logout), so no report carries it.
  await userRecord;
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

export function render(page: WindowDecl | null): void {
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
  installFeatures({ mainWindow: page === null });
  applyStoredAppearance();
  if (win === null) startSizeLabelHiding();
  addRootClass(page);
  return bootSteps(page).then(() => {
    render(page);
    return reportSteps();
  });
}
