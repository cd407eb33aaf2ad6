import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ChatStore } from '../chatController';
import type { ChatDraft } from '../types';
import { StorePagePreview } from './StorePagePreview';

const api = vi.hoisted(() => ({
  list: vi.fn(async () => ({ list: [{ name: 'x' }, { id: 4, name: '列表名' }] })),
  detail: vi.fn(async () => ({ info: { name: '春季首页', value: [{ name: 'richText' }] } })),
}));
const confirm = vi.hoisted(() => vi.fn(async () => ({})));
vi.mock('../../designer/api', () => ({ diyApi: api }));
vi.mock('../agentChat', () => ({ confirmAgentDraft: confirm }));

const draft: ChatDraft = { draft_id: '9', action: 'diy', summary: '', impact: '', status: 'pending', confirm_required: false, diyValue: [{ name: 'guide' }] };
const toast = vi.fn();

beforeEach(() => {
  window.__w = { toast } as unknown as typeof window.__w;
  ChatStore.setState({ diyDraft: null });
});
afterEach(() => vi.clearAllMocks());

describe('StorePagePreview', () => {
  it('draws the first store page with an id, normalised', async () => {
    render(<StorePagePreview width={450} />);
    expect(await screen.findByText('富文本内容')).toBeTruthy();
    expect(api.detail).toHaveBeenCalledWith(4);
    expect(screen.getAllByText('春季首页').length).toBeGreaterThan(0);
    expect(screen.queryByText('AI 方案预览')).toBeNull();
  });

  it('shows a draft, saves it through the draft confirmation, then reloads and drops the tag', async () => {
    ChatStore.setState({ diyDraft: draft });
    render(<StorePagePreview width={450} />);
    expect(await screen.findByText('AI 方案预览')).toBeTruthy();
    await waitFor(() => expect(api.list).toHaveBeenCalledTimes(1));
    fireEvent.click(screen.getByText('保存'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('店铺装修方案已保存生效', 'success'));
    expect(confirm).toHaveBeenCalledWith('9', '', 'diy');
    expect(ChatStore.getState().diyDraft).toBeNull();
    await waitFor(() => expect(api.list).toHaveBeenCalledTimes(2));
    expect(screen.queryByText('AI 方案预览')).toBeNull();
  });

  it('drops the draft on 返回 and says so when the page cannot be read', async () => {
    api.list.mockRejectedValueOnce(new Error('x'));
    ChatStore.setState({ diyDraft: draft });
    render(<StorePagePreview width={450} />);
    await waitFor(() => expect(toast).toHaveBeenCalledWith('读取店铺装修失败：x', 'error'));
    await act(async () => fireEvent.click(screen.getByText('返回')));
    expect(ChatStore.getState().diyDraft).toBeNull();
    expect(screen.getByText('暂无装修内容，可在左侧直接描述想要的页面效果。')).toBeTruthy();
  });
});
