import type { AxiosRequestConfig } from 'axios';
import { describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { fakeApi } from '../../../test/fakeApi';
import { StoreKnowledgeDialog } from './StoreKnowledgeDialog';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c), wasShown: () => false, forceLogout: vi.fn(), isAuthFailure: () => false }));

describe('the store knowledge dialog', () => {
  it('an item in two spaces is ticked per space; clearing the ticks saves an empty list and reports 0', async () => {
    const fake = fakeApi({
      'GET /api/agent/kb_space/lst': { list: [{ id: 1, name: '甲库' }, { id: 2, name: '乙库' }] },
      'GET /api/agent/kb_space/kb_catalog': (c: AxiosRequestConfig) => ({ list: [{ id: 5, name: `同名文档`, type: 'doc' }, ...(c.params.kb_id === 1 ? [{ id: 8, name: '规则甲', type: 'qa' }] : [])] }),
      'GET /api/agent/kb_space/shops': { list: [{ mer_id: 101, mer_name: '旗舰店', mer_avatar: '' }] },
      'GET /api/agent/kb_space/shop_knowledge': { items: [{ kb_id: 1, doc_id: 5, qa_id: 0 }] },
      'POST /api/agent/kb_space/shop_knowledge_save': {},
    });
    api.request = fake.request;
    const toast = vi.fn();
    render(<StoreKnowledgeDialog toast={toast} onClose={vi.fn()} />);
    await waitFor(() => expect(screen.getByText('配置知识 · 旗舰店（已选 1 条）')).toBeTruthy());
    expect(screen.getByText('店铺知识搭配')).toBeTruthy();
    expect((document.querySelector('.ant-modal') as HTMLElement).style.width).toBe('940px');
    const box = (k: string) => document.querySelector<HTMLInputElement>(`input[data-key="${k}"]`) ?? document.querySelector<HTMLInputElement>(`[data-key="${k}"] input`);
    expect([box('1:doc:5')?.checked, box('2:doc:5')?.checked, box('1:qa:8')?.checked]).toEqual([true, false, false]);
    expect(screen.getByText('1/2 已选')).toBeTruthy();

    fireEvent.click(box('1:doc:5')!);
    fireEvent.click(screen.getByText('保存配置'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已保存：该店可用 0 条知识', 'success'));
    expect(fake.calls.find((c) => c.url === '/api/agent/kb_space/shop_knowledge_save')?.data).toEqual({ mer_id: 101, items: [] });
  });
});
