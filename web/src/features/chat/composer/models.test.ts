import { beforeEach, describe, expect, it, vi } from 'vitest';

const api = vi.hoisted(() => ({ apiRequest: vi.fn() }));
vi.mock('../../../core/http', () => api);

import { ChatStore, resetChatForTests } from '../chatController';
import { chooseModel, deleteUserModel, emptyForm, loadModels, ModelStore, resetModelsForTests, saveUserModel, testConnection } from './models';

const SECRET = 'sk-secret-123';
const form = { ...emptyForm(), base: ' https://llm.example/v1/chat/completions ', key: SECRET, name: 'my-gpt' };

/** Everything the page could keep: memory, web storage. */
function everyStore(): string {
  return JSON.stringify({ models: ModelStore.getState(), chat: ChatStore.getState(), local: { ...localStorage }, session: { ...sessionStorage } });
}

describe('model picker state', () => {
  beforeEach(() => {
    resetModelsForTests();
    resetChatForTests();
    localStorage.clear();
    api.apiRequest.mockReset();
  });

  it('a server save sends the key once and keeps it nowhere', async () => {
    const log = vi.spyOn(console, 'log');
    api.apiRequest.mockResolvedValueOnce({ id: 42 });
    const r = await saveUserModel(form);
    expect(r).toEqual({ name: 'my-gpt', onServer: true });
    expect(api.apiRequest.mock.calls[0][0]).toMatchObject({
      url: '/api/agent/model/custom_save', method: 'post',
      data: { name: 'my-gpt', base_url: 'https://llm.example/v1/chat/completions', api_key: SECRET, model: 'my-gpt', tools: 1, img: 0 },
    });
    expect(everyStore()).not.toContain(SECRET);
    expect(log).not.toHaveBeenCalled();
    expect(ModelStore.getState().chosen).toBe('my-gpt');
    expect(ChatStore.getState()).toMatchObject({ customModelId: 42, modelId: 0 });
  });

  it('a failed save keeps the model locally without its key and does not choose it', async () => {
    ChatStore.setState({ modelId: 7 });
    api.apiRequest.mockRejectedValueOnce(new Error('down'));
    const r = await saveUserModel(form);
    expect(r.onServer).toBe(false);
    const kept = JSON.parse(localStorage.getItem('hv_work_hv_work_setting_ai') ?? '{}');
    expect(kept.custom_models).toHaveLength(1);
    expect(kept.custom_models[0]).toMatchObject({ name: 'my-gpt', base: 'https://llm.example/v1/chat/completions' });
    expect(kept.custom_models[0].id).toMatch(/^cm_\d+$/);
    expect(everyStore()).not.toContain(SECRET);
    expect(ModelStore.getState().chosen).toBe('均衡');
    expect(chooseModel('my-gpt')).toBe(false);
    expect(ChatStore.getState().modelId).toBe(7);
  });

  it('the server list replaces the built-in one and keeps the choice by name', async () => {
    api.apiRequest.mockResolvedValueOnce({
      platform: [{ id: 3, name: '快速', icon: '' }, { id: 5, name: '均衡', icon: 'check' }],
      custom: [{ id: 9, name: 'mine', tools: 1, img: 0, think: 0, proto: 0, in_tokens: '32K', out_tokens: '' }],
    });
    await loadModels();
    const s = ModelStore.getState();
    expect(s.platform).toEqual([{ name: '快速', icon: 'magic', serverId: 3 }, { name: '均衡', icon: 'check', serverId: 5 }]);
    expect(s.chosen).toBe('均衡');
    expect(s.custom[0]).toMatchObject({ name: 'mine', modelId: 9, tools: true, inTok: '32K', key: '' });
    expect(s.serverLoaded).toBe(true);
  });

  it('a built-in model without a server id keeps the previous request model', () => {
    ModelStore.setState({ platform: [{ name: 'A', icon: 'magic', serverId: 4 }, { name: 'B', icon: 'magic' }] });
    chooseModel('A');
    chooseModel('B');
    expect(ModelStore.getState().chosen).toBe('B');
    expect(ChatStore.getState().modelId).toBe(4);
  });

  it('deleting the chosen model falls back to the default', async () => {
    ModelStore.setState({ custom: [{ id: '9', name: 'mine', modelId: 9, base: '', key: '', tools: true, img: false, think: false, proto: false, inTok: '', outTok: '' }], chosen: 'mine' });
    api.apiRequest.mockResolvedValueOnce(null);
    expect(await deleteUserModel(ModelStore.getState().custom[0])).toBe(true);
    expect(api.apiRequest.mock.calls[0][0]).toMatchObject({ url: '/api/agent/model/custom_delete', data: { id: 9 } });
    expect(ModelStore.getState()).toMatchObject({ custom: [], chosen: '均衡' });
  });

  it.each([
    { name: 'missing key', f: { ...form, key: ' ' }, res: 200, want: '请先填写接口地址与 API Key' },
    { name: 'success', f: form, res: 200, want: '测试连接成功' },
    { name: 'an error status', f: form, res: 401, want: '测试连接失败（HTTP 401）' },
    { name: 'an exception', f: form, res: 'boom', want: '测试连接失败：boom' },
  ])('connection test: $name', async ({ f, res, want }) => {
    const fetcher = vi.fn(async () => {
      if (typeof res === 'string') throw new Error(res);
      return new Response('{}', { status: res });
    });
    expect(await testConnection(f, fetcher as unknown as typeof fetch)).toBe(want);
    if (want !== '请先填写接口地址与 API Key') {
      const [url, init] = fetcher.mock.calls[0] as unknown as [string, RequestInit];
      expect(url).toBe('https://llm.example/v1/chat/completions');
      expect((init.headers as Record<string, string>).Authorization).toBe(`Bearer ${SECRET}`);
      expect(JSON.parse(String(init.body))).toEqual({ model: 'my-gpt', messages: [{ role: 'user', content: 'ping' }], max_tokens: 1 });
    }
  });
});
