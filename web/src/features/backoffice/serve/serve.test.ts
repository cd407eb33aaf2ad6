import { describe, expect, it } from 'vitest';
import { configValue } from './ServeAccountPage';
import { copyUrl, packageButtons, purchaseText, smsPageUrl } from './serve';

describe('one-number service', () => {
  it.each([
    { info: { copy_product_status: 1, export_dump_status: 0 }, want: { copy: true, dump: false } },
    { info: { copy_product_status: 2, export_dump_status: 1 }, want: { copy: true, dump: true } },
    { info: { copy_product_status: 0, export_dump_status: 2 }, want: { copy: false, dump: false } },
  ])('package buttons %#', ({ info, want }) => {
    expect(packageButtons(info)).toEqual(want);
  });

  it('cells and addresses', () => {
    expect([copyUrl({ info: 'https://a/1' }), copyUrl({ copy_url: 'https://b/2' }), purchaseText({ order_info: { price: '50.00', num: 500 } })])
      .toEqual(['https://a/1', 'https://b/2', '50.00元 / 500次']);
    expect(smsPageUrl('https://sms.example.com/page')).toBe('https://sms.example.com/page?app_referer=c21zLGR1bXA%3D');
    expect([configValue({ rule: [{ field: 'serve_account', value: 'app-1' }] }, 'serve_account'), configValue({ serve_token: 't' }, 'serve_token')]).toEqual(['app-1', 't']);
  });
});
