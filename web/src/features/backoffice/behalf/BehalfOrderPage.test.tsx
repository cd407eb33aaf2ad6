import { cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import BehalfOrderPage from './BehalfOrderPage';
import { stepped } from './behalfCart';

type Req = { url: string; method: string; params?: Record<string, unknown>; data?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const path = (c: Req) => c.url.replace('/api/workbench/behalf/', '');
let cart: Array<{ cart_id: number; cart_num: number }> = [];
let checks = 0;

function server(c: Req): unknown {
  switch (path(c).replace(/\/\d+$/, '')) {
    case 'productCategory': return [];
    case 'productList': return { list: [{ product_id: 11, store_name: '龙井', stock: 5, price: '88.00' }], count: 1 };
    case 'productDetail': return { attrs: [{ attrName: '规格', attrValueArr: [{ attrValue: '100g', unique: 'u11a', price: '88.00' }] }] };
    case 'cartList': return { list: cart.map((l) => ({ ...l, productAttr: { sku: '100g', price: '88.00' }, product: { store_name: '龙井' } })) };
    case 'cartCreate': cart = [...cart, { cart_id: cart.length + 1, cart_num: Number(c.data?.cart_num) }]; return null;
    case 'cartChange': return null;
    case 'orderCheck': checks++; return { key: `ck${checks}`, pay_price: '88' };
    case 'orderCreate': cart = []; return { order_id: 9 };
    default: return null;
  }
}

const sent = (p: string) => apiRequest.mock.calls.map(([c]) => c).filter((c) => path(c).startsWith(p));

async function walkInOrder() {
  fireEvent.click(screen.getByText('切换用户'));
  fireEvent.click(screen.getByText('散客（不记名）'));
  fireEvent.click(await screen.findByText('龙井', { selector: '.behalf-product-name' }));
  fireEvent.click(await screen.findByText('加入'));
  await screen.findByText('去结算(1)');
  fireEvent.click(screen.getByText('去结算(1)'));
  fireEvent.click(await screen.findByText('提交订单'));
  await screen.findByText('订单已创建（线下支付） #9');
}

describe('order on behalf', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    apiRequest.mockImplementation(async (c) => server(c));
    setFallbackStoreId(101);
    cart = [];
    checks = 0;
  });
  afterEach(cleanup);

  it('two walk-in orders of one window share its key; a new window has a new one; the create uses the check key', async () => {
    render(<BehalfOrderPage openedAt={1000} />);
    await walkInOrder();
    await walkInOrder();
    cleanup();
    render(<BehalfOrderPage openedAt={2000} />);
    await walkInOrder();
    const creates = sent('orderCreate').map((c) => c.data);
    expect(creates.map((d) => d?.tourist_unique_key)).toEqual(['tk_1000', 'tk_1000', 'tk_2000']);
    expect(creates.map((d) => [d?.key, d?.pay_type, d?.mark, d?.uid])).toEqual([['ck1', 'offline', '', 0], ['ck2', 'offline', '', 0], ['ck3', 'offline', '', 0]]);
    expect(sent('cartCreate').every((c) => !('price' in (c.data ?? {})))).toBe(true);
  });

  it('"－" at quantity 1 sends nothing; "＋" sends 2', async () => {
    cart = [{ cart_id: 4, cart_num: 1 }];
    render(<BehalfOrderPage openedAt={1} />);
    fireEvent.click(screen.getByText('切换用户'));
    fireEvent.click(screen.getByText('散客（不记名）'));
    fireEvent.click(await screen.findByText('－'));
    fireEvent.click(screen.getByText('＋'));
    await waitFor(() => expect(sent('cartChange')).toHaveLength(1));
    expect(sent('cartChange')[0].data).toEqual({ uid: 0, tourist_unique_key: 'tk_1', cart_num: 2 });
  });

  it.each([
    { name: 'below 1 is ignored', n: 1, d: -1, want: null },
    { name: 'down to 1', n: 2, d: -1, want: 1 },
    { name: 'up', n: 1, d: 1, want: 2 },
  ])('stepped: $name', ({ n, d, want }) => expect(stepped(n, d)).toBe(want));

  it('a product without a customer asks for one', async () => {
    const restore = replaceBrowserFeatures({});
    render(<BehalfOrderPage openedAt={1} />);
    fireEvent.click(await screen.findByText('龙井', { selector: '.behalf-product-name' }));
    expect(await screen.findByText('请先选择会员或散客')).toBeTruthy();
    restore();
  });
});
