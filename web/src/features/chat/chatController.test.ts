import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WorkApi } from '../../core/stores/workApi';
import { ChatStore, chatActions, configureChat, resetChatForTests, WATCHDOG_IDLE_MS, WATCHDOG_TICK_MS } from './chatController';
import { failureNotice, STOPPED } from './chatRun';
import { sendsOnEnter } from './composer/Composer';
import { quoteInto, visibleText } from './MessageView';

/** A fetch whose streamed body the test writes frame by frame. */
function scriptedFetch() {
  const calls: Array<{ body: Record<string, unknown>; signal: AbortSignal }> = [];
  let controller!: ReadableStreamDefaultController<Uint8Array>;
  const enc = new TextEncoder();
  const fetchMock = vi.fn(async (_url: string, init: RequestInit) => {
    calls.push({ body: JSON.parse(String(init.body)), signal: init.signal as AbortSignal });
    const body = new ReadableStream<Uint8Array>({ start: (c) => void (controller = c) });
    init.signal?.addEventListener('abort', () => controller.error(new DOMException('aborted', 'AbortError')));
    return new Response(body, { status: 200 });
  });
  vi.stubGlobal('fetch', fetchMock);
  return {
    calls,
    send: (e: object) => controller.enqueue(enc.encode(`data: ${JSON.stringify(e)}\n\n`)),
    end: () => controller.close(),
  };
}

const agentBubbles = () => ChatStore.getState().messages.filter((m) => m.role === 'ai').map((m) => m.bubble);
const until = (what: () => boolean) => vi.waitFor(() => expect(what()).toBe(true));

describe('chat controller', () => {
  let createTask: ReturnType<typeof vi.fn>;
  beforeEach(() => {
    resetChatForTests();
    createTask = vi.fn(async () => 'wt-7');
    configureChat({ switchToAi: () => undefined, createTask, notice: () => undefined });
    vi.spyOn(WorkApi, 'saveTaskHistory').mockResolvedValue(undefined);
  });
  afterEach(() => {
    vi.useRealTimers();
    vi.unstubAllGlobals();
  });

  it('streams a reply and sends the earlier turns with markup removed', async () => {
    const s = scriptedFetch();
    chatActions.ask('a < b');
    await until(() => s.calls.length === 1);
    s.send({ type: 'status', text: '思考' });
    s.send({ type: 'token', delta: '你好' });
    s.send({ type: 'done', reply: '' });
    s.end();
    await until(() => ChatStore.getState().streaming === null);
    expect(agentBubbles()).toEqual(['你好']);
    expect(ChatStore.getState().messages[0].bubble).toBe('a &lt; b');
    expect(s.calls[0].body.messages).toEqual([{ role: 'user', content: 'a < b' }]);

    chatActions.ask('next');
    await until(() => s.calls.length === 2);
    expect(s.calls[1].body.messages).toEqual([
      { role: 'user', content: 'a &lt; b' }, { role: 'ai', content: '你好' }, { role: 'user', content: 'next' },
    ]);
    s.end();
  });

  it('stop aborts the request itself and keeps the partial text', async () => {
    const s = scriptedFetch();
    chatActions.ask('q');
    await until(() => s.calls.length === 1);
    s.send({ type: 'token', delta: '半句' });
    await until(() => agentBubbles()[0] === '半句');
    chatActions.stop();
    await until(() => ChatStore.getState().streaming === null);
    expect(s.calls[0].signal.aborted).toBe(true);
    expect(agentBubbles()).toEqual(['半句']);
  });

  it('a stream without done fails as incomplete', async () => {
    const s = scriptedFetch();
    chatActions.ask('q');
    await until(() => s.calls.length === 1);
    s.send({ type: 'token', delta: 'x' });
    s.end();
    await until(() => ChatStore.getState().streaming === null);
    expect(agentBubbles()).toEqual([failureNotice('failure', 'incomplete stream')]);
  });

  it('the watchdog ends a stalled run between 90 and 100 seconds', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const s = scriptedFetch();
    chatActions.ask('q');
    await until(() => s.calls.length === 1);
    vi.advanceTimersByTime(WATCHDOG_IDLE_MS - WATCHDOG_TICK_MS);
    expect(s.calls[0].signal.aborted).toBe(false);
    vi.advanceTimersByTime(2 * WATCHDOG_TICK_MS);
    expect(s.calls[0].signal.aborted).toBe(true);
    await until(() => ChatStore.getState().streaming === null);
    expect(agentBubbles()).toEqual(['⚠️ 回复长时间没有响应，已自动中断。请重新发送你的问题再试一次。']);
  });

  it('one task per conversation even when a second message comes before the creation answers', async () => {
    let answer!: (k: string) => void;
    createTask.mockImplementation(() => new Promise<string>((r) => (answer = r)));
    const s = scriptedFetch();
    chatActions.ask('first');
    await until(() => s.calls.length === 1);
    chatActions.ask('second');
    await until(() => s.calls.length === 2);
    expect(createTask).toHaveBeenCalledTimes(1);
    answer('wt-9');
    await until(() => ChatStore.getState().taskKey === 'wt-9');
    chatActions.stop();
  });

  it('history saves wait 800 ms, carry the latest state, and go to the task', async () => {
    vi.useFakeTimers({ shouldAdvanceTime: true });
    const save = vi.mocked(WorkApi.saveTaskHistory);
    const s = scriptedFetch();
    chatActions.ask('q');
    await until(() => ChatStore.getState().taskKey === 'wt-7');
    s.send({ type: 'token', delta: 'a' });
    s.send({ type: 'token', delta: 'b' });
    await until(() => agentBubbles()[0] === 'ab');
    expect(save).not.toHaveBeenCalled();
    vi.advanceTimersByTime(800);
    await until(() => save.mock.calls.length === 1);
    expect(save.mock.calls[0][0]).toBe(7);
    expect((save.mock.calls[0][1] as Array<{ bubble: string }>).map((e) => e.bubble)).toEqual(['q', 'ab']);
    chatActions.stop();
  });

  it('reopening a task shows its history and never saves the old conversation into it', async () => {
    vi.spyOn(WorkApi, 'taskHistory').mockResolvedValue([{ role: 'user', name: '我', bubble: '旧问题' }, { role: 'ai', name: '衡岫助手', bubble: '旧回答' }]);
    ChatStore.setState({ messages: [{ id: 'x', role: 'user', name: '我', avatar: '', bubble: 'current', files: [] }] });
    await chatActions.restoreTaskAsync('wt-3');
    expect(ChatStore.getState().messages.map((m) => m.bubble)).toEqual(['旧问题', '旧回答']);
    const save = vi.mocked(WorkApi.saveTaskHistory);
    await vi.waitFor(() => expect(save).toHaveBeenCalled(), { timeout: 2000 });
    for (const [id, entries] of save.mock.calls) {
      expect(id).toBe(3);
      expect((entries as Array<{ bubble: string }>).map((e) => e.bubble)).not.toContain('current');
    }
  });
});

describe('composer keys', () => {
  it.each([
    { name: 'Enter sends', e: { key: 'Enter', shiftKey: false }, composing: false, want: true },
    { name: 'Shift+Enter breaks the line', e: { key: 'Enter', shiftKey: true }, composing: false, want: false },
    { name: 'input method composing (event flag)', e: { key: 'Enter', shiftKey: false, isComposing: true }, composing: false, want: false },
    { name: 'input method composing (composition events)', e: { key: 'Enter', shiftKey: false }, composing: true, want: false },
    { name: 'input method key code 229', e: { key: 'Enter', shiftKey: false, keyCode: 229 }, composing: false, want: false },
    { name: 'other keys', e: { key: 'a', shiftKey: false }, composing: false, want: false },
  ])('$name', ({ e, composing, want }) => {
    expect(sendsOnEnter(e, composing)).toBe(want);
  });
});

describe('quoting and copying', () => {
  it.each([
    { name: 'into an empty box', current: '', text: 'a\nb', want: '> a\n> b\n' },
    { name: 'one blank line after existing text', current: 'hello\n\n\n', text: 'x', want: 'hello\n\n> x\n' },
    { name: 'long text cut to 200', current: '', text: 'y'.repeat(201), want: `> ${'y'.repeat(200)}…\n` },
  ])('$name', ({ current, text, want }) => {
    expect(quoteInto(current, text)).toBe(want);
  });

  it.each([
    { bubble: ' a &lt;b&gt; <i>x</i> ', want: 'a <b> x' },
    { bubble: failureNotice('failure', 'stream error'), want: '⚠️ 回复中断了（网络或服务波动）。请重新发送你的问题再试一次。（stream error）' },
    { bubble: STOPPED, want: STOPPED },
  ])('visible text of $bubble', ({ bubble, want }) => {
    expect(visibleText(bubble)).toBe(want);
  });
});
