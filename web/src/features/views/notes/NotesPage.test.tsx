import { act, fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AxiosRequestConfig } from 'axios';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeApi } from '../../../test/fakeApi';
import { NotesPage } from './NotesPage';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));
const agent = vi.hoisted(() => ({ call: vi.fn(async () => ({ reply: '' })) }));
vi.mock('../../chat/agentChat', () => ({ callAgentChat: agent.call }));

const notes = [
  { id: 1, title: '甲', body: '<p>第一篇</p>', tags: ['供应商'], create_time: 0, update_time: 0 },
  { id: 2, title: '乙', body: '<p></p>', tags: [], create_time: 0, update_time: 0 },
];

describe('NotesPage', () => {
  let f: ReturnType<typeof fakeApi>;
  let toast: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    agent.call.mockClear();
    f = fakeApi({
      'GET /api/work-points/note/lst': { list: notes },
      'POST /api/work-points/note/save': (c: AxiosRequestConfig) => ({ id: (c.data as { id: number }).id, update_time: 100 }),
    });
    api.request = f.request;
    toast = vi.fn();
    render(<NotesPage toast={toast} />);
  });
  const saves = () => f.calls.filter((c) => c.url === '/api/work-points/note/save').map((c) => c.data);

  it('editing one note and then another within 800 ms saves both', async () => {
    const title = await screen.findByDisplayValue('甲');
    fireEvent.change(title, { target: { value: '甲改' } });
    fireEvent.click(screen.getByText('乙'));
    fireEvent.change(await screen.findByDisplayValue('乙'), { target: { value: '乙改' } });
    expect(screen.getByText('保存中… · 仅本人可见')).toBeTruthy();
    await waitFor(() => expect(saves()).toHaveLength(2), { timeout: 3000 });
    expect(saves()).toEqual([
      { id: 1, title: '甲改', body: '<p>第一篇</p>', tags: ['供应商'] },
      { id: 2, title: '乙改', body: '<p></p>', tags: [] },
    ]);
    await screen.findByText('已自动保存 · 仅本人可见');
  });

  it('an AI action on a body of empty paragraphs calls nothing', async () => {
    fireEvent.click(await screen.findByText('乙'));
    await screen.findByDisplayValue('乙');
    fireEvent.click(screen.getByText('AI 润色'));
    expect(toast).toHaveBeenCalledWith('正文为空，无法处理', 'warning');
    expect(agent.call).not.toHaveBeenCalled();
  });

  it('a tag the note already has clears the field and sends nothing', async () => {
    await screen.findByDisplayValue('甲');
    const input = screen.getByPlaceholderText('+ 标签');
    fireEvent.change(input, { target: { value: ' 供应商 ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    expect((input as HTMLInputElement).value).toBe('');
    await act(async () => { await new Promise((r) => setTimeout(r, 0)); });
    expect(saves()).toHaveLength(0);
    expect(document.querySelectorAll('.nt-tag')).toHaveLength(1);
  });

  it('a template shows on an empty note and fills it', async () => {
    fireEvent.click(await screen.findByText('乙'));
    fireEvent.click(await screen.findByText('会议记录'));
    await waitFor(() => expect(saves()).toHaveLength(1), { timeout: 3000 });
    expect(String((saves()[0] as { body: string }).body)).toContain('<h2>会议主题</h2>');
  });
});
