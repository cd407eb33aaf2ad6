import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { SiteStore, type Site } from '../../core/stores/siteStore';

const h = vi.hoisted(() => ({ stats: vi.fn(async () => null), tickets: vi.fn(async () => []) }));
vi.mock('./useConsole', () => ({ useConsole: () => ({ chats: [], selected: null, select: () => undefined }) }));
vi.mock('./serviceApi', () => ({ ServiceApi: { stats: h.stats, tickets: h.tickets } }));
vi.mock('../kb/agents/ServiceAgentsPage', () => ({ ServiceAgentsPage: () => null }));

const site = (mer_id: number, n: string, owner: Site['owner']) => ({ mer_id, n, pz: '', i: '', bg: '', logo: '', owner }) as Site;
afterEach(() => { h.stats.mockClear(); h.tickets.mockClear(); });

describe('the console with a partner store current', () => {
  it.each([
    { name: '数据看板', tab: null },
    { name: '工单', tab: '工单' },
  ])('$name names the store and where to go, and asks nothing', async ({ name, tab }) => {
    SiteStore.setState({ sites: [site(101, '衡岫旗舰店', 'self'), site(201, '合作伙伴店', 'partner')], current: 1 });
    const { ServiceConsole } = await import('./ServiceConsole');
    render(<ServiceConsole toast={() => undefined} />);
    if (tab) fireEvent.click(screen.getByText(tab));
    expect(screen.getByText(`无权操作该店铺：「合作伙伴店」是协作店，${name}只对你自己的店铺开放。请在左侧「我的店」切换到自己的店铺后再查看。`)).toBeTruthy();
    expect([h.stats.mock.calls.length, h.tickets.mock.calls.length]).toEqual([0, 0]);
  });

  it('an own store asks its data board as before', async () => {
    SiteStore.setState({ sites: [site(101, '衡岫旗舰店', 'self')], current: 0 });
    const { ServiceConsole } = await import('./ServiceConsole');
    render(<ServiceConsole toast={() => undefined} />);
    await waitFor(() => expect(h.stats).toHaveBeenCalledWith(101));
    expect(screen.queryByText(/无权操作该店铺/)).toBeNull();
  });
});
