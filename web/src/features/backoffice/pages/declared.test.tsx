// Every declared page of the registry, rendered against request stubs: a list
// page loads its list, shows the row and opens its add dialog where it has one;
// a page of its own renders and asks the server for its data (the framed
// SMS page excepted).
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { pageOf } from '../page';
import { DECLARED } from '.';

type Config = { url: string; method: string; params?: Record<string, unknown>; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));
// Charts draw on a canvas, which jsdom lacks.
vi.mock('../../../ui/chart/EChart', () => ({ EChart: () => null }));

const ROW = {
  id: 1, order_id: 1, refund_order_id: 1, shipping_template_id: 1, station_id: 1, store_category_id: 1, template_id: 1, guarantee_template_id: 1, cdkey_id: 1, reply_id: 1, financial_record_id: 1, product_unit_id: 1, product_label_id: 1, log_id: 1, role_id: 1, merchant_admin_id: 1, printer_id: 1, value: '行一', label_name: '行一', admin_name: '行一', role_name: '行一', real_name: '行一', printer_name: '行一', coupon_id: 1, room_id: 1, seckill_active_id: 1, product_presell_id: 1, product_assist_id: 1, product_assist_set_id: 1, product_group_id: 1, group_buying_id: 1, discount_id: 1, bill_id: 1, community_id: 1, uid: 1, order_sn: 1, privilege_id: 1, product_id: 1 };
const FORM = { rule: [{ type: 'input', field: 'role_name', value: '' }, { type: 'input', field: 'account', value: '' }] };

function answer(c: Config): unknown {
  if (c.method === 'get' && /\/(create|update)\/form/.test(c.url)) return FORM;
  if (c.method === 'get') return { list: [ROW], count: 1 };
  return null;
}

const addOf = (d: (typeof DECLARED)[number]) => d.list?.tools?.find((t) => t.run === 'add');
const titleOf = (d: (typeof DECLARED)[number]) => d.list?.editor?.titles.add ?? d.list?.ruleForm?.titles.add;

describe('declared pages', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    apiRequest.mockImplementation(async (c) => answer(c));
    setFallbackStoreId(101);
  });

  it.each(DECLARED.map((d) => ({ key: d.key, d })))('$key renders its list and opens its add dialog', async ({ d }) => {
    const Page = pageOf(d)!;
    const toast = vi.fn();
    const { container } = render(<Page toast={toast} selected={new Set()} setSelected={() => undefined} />);
    if (!d.list) {
      // A page of its own renders; the one page that frames an outside page asks nothing of the server.
      await waitFor(() => expect(container.textContent !== '' || container.querySelector('iframe')).toBeTruthy());
      if (d.key !== 'smsAccount') await waitFor(() => expect(apiRequest).toHaveBeenCalled());
      return;
    }
    await waitFor(() => expect(apiRequest).toHaveBeenCalled());
    await waitFor(() => expect(container.querySelector('.bo-table tbody tr[data-id="1"]')).toBeTruthy());
    // A tree comes whole, without a page; AdminApi pages carry the store in the path, the others in the query.
    const list = apiRequest.mock.calls.map(([c]) => c).find((c) => c.method === 'get' && (d.list.tree || c.params?.page !== undefined))!;
    const store = list.params?.mer_id ?? Number(/^\/api\/admin\/[^/]+\/(\d+)\//.exec(list.url)?.[1]);
    expect([list.params?.page, store]).toEqual([d.list.tree ? undefined : 1, 101]);
    const add = addOf(d);
    if (!add) return;
    fireEvent.click(screen.getByText(add.label, { selector: 'button' }));
    const dialog = await screen.findByRole('dialog');
    const title = titleOf(d);
    if (title) expect(within(dialog).getByText(title)).toBeTruthy();
    else expect(dialog.querySelector('.bo-dialog-title')?.textContent).toBeTruthy();
    await waitFor(() => expect(dialog.querySelector('.bo-form-row, textarea')).toBeTruthy());
    expect(toast).not.toHaveBeenCalled();
  });
});
