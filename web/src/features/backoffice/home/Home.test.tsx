// The home page over a fake dashboard: the tiles and the trend from its
// figures, and where the cells lead.
import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { Dashboard } from '../menu';
import { Home } from './Home';

const DASH: Dashboard = {
  kpis: [{ l: '支付金额', v: '¥12.50', d: '-12.3%', up: false }],
  quick: [],
  todo: [{ title: '待发货', count: 3 }],
  top: [{ product_id: 9, number: '88.00', count: 2 }],
  trend: Array.from({ length: 30 }, (_, i) => ({ day: `05-${i + 1}`, pay_price: i, total: 1 })),
};

const MENU = [
  { g: '营销', k: 'm', it: [{ n: '优惠券', route: '/c' }, { n: '秒杀', i: 'iconmiaosha', sub: [{ n: '秒杀商品' }, { n: '秒杀活动' }] }] },
];

describe('Home', () => {
  it('shows the loaded tiles and draws the last seven days', async () => {
    render(<Home cur={{ mer_id: 101, n: '店' }} menu={MENU} onOpen={() => undefined} onAskAi={() => undefined} load={async () => DASH} />);
    expect(await screen.findByText('¥12.50')).toBeTruthy();
    expect(screen.getByText('较上周同期 -12.3%').className).toContain('down');
    expect(document.querySelectorAll('.bo-home-trend circle')).toHaveLength(7);
    expect(screen.getByText('05-24')).toBeTruthy();
  });

  it.each([
    ['待发货', '待发货'],
    ['商品#9', '商品列表'],
    ['秒杀', '秒杀商品'],
  ])('a click on %s opens %s', async (cell, opened) => {
    const onOpen = vi.fn();
    render(<Home cur={{ mer_id: 101 }} menu={MENU} onOpen={onOpen} onAskAi={() => undefined} load={async () => DASH} />);
    fireEvent.click(await screen.findByText(cell));
    expect(onOpen).toHaveBeenCalledWith(opened);
  });

  it('keeps the placeholder tiles when the load fails, and asks the AI from an advice card', async () => {
    const ask = vi.fn();
    render(<Home cur={{ mer_id: 101 }} menu={[]} onOpen={() => undefined} onAskAi={() => undefined} onAskAiWith={ask} load={() => Promise.reject(new Error('x'))} />);
    expect(await screen.findByText('暂无趋势数据')).toBeTruthy();
    expect(screen.getAllByText('—')).toHaveLength(4);
    fireEvent.click(screen.getByText('给会员复购率回暖写一套私域触达话术'));
    expect(ask).toHaveBeenCalledWith('给会员复购率回暖写一套私域触达话术');
  });
});
