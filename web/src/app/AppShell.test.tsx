import { beforeAll, describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen } from '@testing-library/react';
import { MemoryRouter } from 'react-router-dom';
import { useState } from 'react';
import { AppRoutes, ROUTER_FUTURE } from './AppShell';
import { AuthStore } from '../core/authStore';
import { RenderErrorBoundary } from './RenderErrorBoundary';

// The workbench asks the server for its sites, menus and tasks as it mounts. Those asks stay
// pending here: an answer (or a failure toast) landing after the file's last case would commit
// into a torn-down document.
vi.mock('../core/http', async (original) => ({ ...(await original<typeof import('../core/http')>()), apiRequest: () => new Promise(() => undefined) }));

describe('routes', () => {
  // The lazy pages are transformed on their first import; on a busy machine that alone
  // can outlast a wait. Load them once before the cases, which then test the routing.
  beforeAll(async () => {
    await Promise.all([import('../features/login/LoginPage'), import('./workbench/Workbench')]);
  }, 60000);

  it.each([
    { name: 'no token, any path goes to login', token: '', path: '/orders', want: '登录' },
    { name: 'no token, root goes to login', token: '', path: '/', want: '登录' },
    { name: 'token, any path shows the workbench', token: 't', path: '/orders', want: '衡岫 Zuzu' },
    { name: 'token, login stays login', token: 't', path: '/login', want: '登录' },
  ])('$name', async ({ token, path, want }) => {
    AuthStore.setState({ token });
    render(
      <MemoryRouter initialEntries={[path]} future={ROUTER_FUTURE}>
        <AppRoutes />
      </MemoryRouter>,
    );
    // The pages load on first render.
    expect(await screen.findByText(want, undefined, { timeout: 5000 })).toBeTruthy();
  });

  it('sets the document title on the workbench', () => {
    AuthStore.setState({ token: 't' });
    render(
      <MemoryRouter initialEntries={['/']} future={ROUTER_FUTURE}>
        <AppRoutes />
      </MemoryRouter>,
    );
    expect(document.title).toBe('衡岫 Zuzu · 商家私域经营工作台');
    expect(document.querySelector('.app-shell-inner')).not.toBeNull();
  });
});

describe('RenderErrorBoundary', () => {
  it('shows the error page and renders again on 重试', () => {
    const log = vi.spyOn(console, 'error').mockImplementation(() => undefined);
    let broken = true;
    function Page() {
      if (broken) throw new Error('boom');
      return <p>fine</p>;
    }
    function Host() {
      const [n] = useState(0);
      return <Page key={n} />;
    }
    render(
      <RenderErrorBoundary>
        <Host />
      </RenderErrorBoundary>,
    );
    expect(screen.getByText('渲染出错（ErrorBoundary 捕获）')).toBeTruthy();
    expect(screen.getByText(/boom/)).toBeTruthy();
    expect(log).toHaveBeenCalledWith('[Zuzu] 渲染异常：', expect.any(Error));
    broken = false;
    fireEvent.click(screen.getByText('重试'));
    expect(screen.getByText('fine')).toBeTruthy();
  });
});
