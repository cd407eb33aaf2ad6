import type { AxiosRequestConfig } from 'axios';
import { act, fireEvent, render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { fakeApi } from '../../test/fakeApi';
import { AuthStore } from '../../core/authStore';
import { ReceptionDesk } from './ReceptionDesk';
import { useConsole } from './useConsole';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c), wasShown: () => false, forceLogout: vi.fn(), isAuthFailure: () => false }));

class FakeSocket {
  static last: FakeSocket | null = null;
  onopen: (() => void) | null = null;
  onclose: (() => void) | null = null;
  onerror: (() => void) | null = null;
  onmessage: ((e: { data: unknown }) => void) | null = null;
  constructor(readonly url: string) { FakeSocket.last = this; }
  close() { this.onclose?.(); }
}

const chat = (uid: number, mer: number) => ({ service_user_id: uid, uid, mer_id: mer, user: { nickname: `顾客${uid}` }, merchant: { mer_name: '旗舰店' }, num: 0 });
const m = (id: number, uid: number, msn: string, send_type = 0) => ({ service_log_id: id, uid, mer_id: 101, msn, msn_type: 1, send_type, create_time: '2024-05-10 09:00:00' });

function Desk() {
  const c = useConsole();
  return <ReceptionDesk c={c} onKnowledge={() => undefined} onAgents={() => undefined} onTicket={() => undefined} />;
}

describe('the reception desk', () => {
  let fake: ReturnType<typeof fakeApi>;
  beforeEach(() => {
    vi.stubGlobal('WebSocket', FakeSocket);
    AuthStore.setState({ info: { uid: 1001 } });
    fake = fakeApi({
      'POST /api/service/ensure': {},
      'GET /api/service/mer_users': { list: [chat(7, 101), chat(8, 101)] },
      'GET /api/service/mer_history/101/7': { list: [m(1, 7, '在吗')] },
      'GET /api/service/user/101/7': { user: { nickname: '顾客7' }, mark: '' },
      'POST /api/service/send/7': (c: AxiosRequestConfig) => ({ ...m(9, 7, (c.data as { msn: string }).msn, 1) }),
    });
    api.request = fake.request;
  });
  afterEach(() => { vi.unstubAllGlobals(); AuthStore.setState({ info: null }); });

  const chatsLoads = () => fake.calls.filter((c) => c.url === '/api/service/mer_users').length;
  const shown = () => [...document.querySelectorAll('.cs-msg')].map((e) => e.getAttribute('data-log'));

  it('a pushed message joins the open chat once; one for another chat reloads the list', async () => {
    render(<Desk />);
    await waitFor(() => expect(shown()).toEqual(['1']));
    expect(FakeSocket.last?.url).toBe('ws://127.0.0.1:18327?uid=1001');
    const frame = (data: unknown) => act(() => FakeSocket.last!.onmessage?.({ data: JSON.stringify({ type: 'subscribe_push', data }) }));
    frame(m(2, 7, '有货吗'));
    frame(m(2, 7, '有货吗'));
    expect(shown()).toEqual(['1', '2']);
    const before = chatsLoads();
    frame(m(3, 8, '别的会话'));
    await waitFor(() => expect(chatsLoads()).toBe(before + 1));
    expect(shown()).toEqual(['1', '2']);
  });

  it('Enter while an input method composes sends nothing; Enter after it sends the text', async () => {
    render(<Desk />);
    await waitFor(() => expect(shown()).toEqual(['1']));
    const box = document.querySelector('textarea.cs-input')!;
    fireEvent.change(box, { target: { value: 'fahuo' } });
    fireEvent.keyDown(box, { key: 'Enter', isComposing: true });
    fireEvent.keyDown(box, { key: 'Enter', keyCode: 229 });
    fireEvent.keyDown(box, { key: 'Enter', shiftKey: true });
    expect(fake.calls.some((c) => c.url === '/api/service/send/7')).toBe(false);
    fireEvent.change(box, { target: { value: ' 发货了 ' } });
    fireEvent.keyDown(box, { key: 'Enter' });
    await waitFor(() => expect(shown()).toEqual(['1', '9']));
    const send = fake.calls.find((c) => c.url === '/api/service/send/7')!;
    expect([send.data, send.params]).toEqual([{ msn: '发货了', msn_type: 1 }, { mer_id: 101 }]);
    expect((box as HTMLTextAreaElement).value).toBe('');
  });
});
