import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { StoreInfoPage } from './StoreInfoPage';

const apiRequest = vi.hoisted(() => vi.fn<(c: { url: string; method: string; data?: unknown }) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));
const notice = vi.hoisted(() => ({ success: vi.fn(), warning: vi.fn(), error: vi.fn() }));
vi.mock('./notice', () => ({ notice }));
// The outside map service is out of reach, as it is here in real runs.
vi.mock('../../../core/mapScript', () => ({ loadMapScript: () => Promise.reject(new Error('offline')) }));

const INFO = {
  mer_name: '<img src=x onerror=alert(1)>小店', mer_state: 1, is_margin: 0, tx_map_key: 'KEY', mer_address: '北京市海淀区',
  mer_take_location: [], lat: '', long: '', delivery_way: '1,2', mer_take_time: ['09:00', '18:00'], mer_info: '<b>简介</b>',
};

function serve(info: Record<string, unknown>) {
  apiRequest.mockImplementation(async (c) => (c.method === 'get' ? info : null));
}

const posts = () => apiRequest.mock.calls.filter(([c]) => c.method === 'post').map(([c]) => c);

describe('StoreInfoPage', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    Object.values(notice).forEach((f) => f.mockReset());
  });

  it('shows server texts as text', async () => {
    serve(INFO);
    const { container } = render(<StoreInfoPage toast={vi.fn()} />);
    expect(await screen.findByText(INFO.mer_name)).toBeTruthy();
    expect(container.querySelector('img[src=x]')).toBeNull();
  });

  it('without a position the submit is refused, and the map says it could not load', async () => {
    serve(INFO);
    const toast = vi.fn();
    render(<StoreInfoPage toast={toast} />);
    fireEvent.click(await screen.findByText('店铺信息'));
    expect(await screen.findByText(/地图加载失败/)).toBeTruthy();
    fireEvent.click(screen.getByText('提交'));
    expect(notice.error).toHaveBeenCalledWith('请通过查找位置获取经纬度后再进行提交');
    expect(posts()).toEqual([]);
    expect(toast).not.toHaveBeenCalled();
  });

  it('with a stored position it posts the form encoded', async () => {
    serve({ ...INFO, lat: '39.9', long: '116.4' });
    const toast = vi.fn();
    render(<StoreInfoPage toast={toast} />);
    fireEvent.click(await screen.findByText('店铺信息'));
    expect((await screen.findByDisplayValue('39.9,116.4'))).toBeTruthy();
    fireEvent.click(screen.getByText('提交'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已提交', 'success'));
    const [post] = posts();
    expect(post.url).toBe('/api/workbench/store/update');
    const body = post.data as URLSearchParams;
    expect([body.getAll('delivery_way[]'), body.get('log'), body.getAll('mer_take_location[]'), body.get('type')])
      .toEqual([['1', '2'], '116.4', ['39.9', '116.4'], '2']);
  });

  it.each([
    { name: 'margin unpaid and closed: switch locked', info: { is_margin: 1, mer_state: 0, margin: 500 }, locked: true, red: true },
    { name: 'margin paid: switch works', info: { is_margin: 2, mer_state: 0, margin: 500 }, locked: false, red: false },
  ])('$name', async ({ info, locked, red }) => {
    serve({ ...INFO, ...info });
    const { container } = render(<StoreInfoPage />);
    const sw = await screen.findByRole('switch');
    expect((sw as HTMLButtonElement).disabled).toBe(locked);
    expect(screen.getByText('500元').className.includes('unpaid')).toBe(red);
    expect(!!container.querySelector('.st-margin-pay')).toBe(red);
  });

  it('a load failure says so', async () => {
    apiRequest.mockRejectedValue(new Error('x'));
    render(<StoreInfoPage />);
    expect(await screen.findByText('店铺信息加载失败')).toBeTruthy();
  });
});
