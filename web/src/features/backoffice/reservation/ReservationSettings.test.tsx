import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ReservationSettings } from './ReservationSettings';

type Req = { url: string; method: string; data?: unknown };
const apiRequest = vi.hoisted(() => vi.fn<(c: Req) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const CONFIG = { reservation: { enable_assigned: 1, enable_checkin: 0, enable_trace: 0, enable_tostore_assigned: 0, checkin_radius: 500, range_type: 1, radius: 2, fence: [] } };

describe('预约设置', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
    apiRequest.mockImplementation(async (c) => {
      if (c.url.endsWith('/product/config')) return CONFIG;
      if (c.url.endsWith('/map_key')) return { key: '' };
      return c.method === 'get' ? [] : null;
    });
  });

  it('says the map is not configured, switches a node and saves three regions typed with a full-width comma and a space', async () => {
    const toast = vi.fn();
    render(<ReservationSettings toast={toast} />);
    expect(await screen.findByText('地图服务未配置，请联系平台管理员')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('按行政区域'));
    fireEvent.change(screen.getByPlaceholderText('多个区域用逗号分隔，如：广东省,深圳市,南山区'), { target: { value: '广东省，深圳市 南山区' } });
    fireEvent.click(document.querySelector('input[name="enable_assigned"]')!);
    fireEvent.click(screen.getByText('提交'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('保存成功', 'success'));
    const saved = apiRequest.mock.calls.find(([c]) => c.method === 'post')![0];
    expect(saved.url).toBe('/api/workbench/product/config/reservation');
    expect(saved.data).toMatchObject({ region: ['广东省', '深圳市', '南山区'], range_type: 2, checkin_radius: 500, enable_checkin: '0', enable_assigned: '0' });
  });
});
