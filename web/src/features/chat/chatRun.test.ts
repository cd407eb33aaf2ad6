import { describe, expect, it } from 'vitest';
import {
  agentMessage, applyEvent, failedRun, failureNotice, newRun, ownForm, STOPPED, statusLine, stoppedRun, THINKING,
  type RunEffect, type RunState,
} from './chatRun';
import type { ChatEvent, ChatMessage } from './types';

const user: ChatMessage = { id: 'm1', role: 'user', name: '我', avatar: '我', bubble: '问', files: [] };

function play(crew: boolean, events: ChatEvent[]) {
  let n = 1;
  const ctx = { newId: () => `m${++n}`, memberAvatar: (name: string) => name.charAt(0) };
  let messages: ChatMessage[] = [user];
  let replyId: string | null = null;
  if (!crew) {
    replyId = ctx.newId();
    messages = [...messages, agentMessage(replyId, { name: '衡岫助手', avatar: 'logo' })];
  }
  let run: RunState = newRun(crew, replyId);
  const effects: RunEffect[] = [];
  for (const e of events) {
    const r = applyEvent(run, messages, e, ctx);
    run = r.run;
    messages = r.messages;
    effects.push(...r.effects);
  }
  return { run, messages, effects, agents: messages.filter((m) => m.role === 'ai') };
}

const bubbles = (ms: ChatMessage[]) => ms.map((m) => m.bubble);

describe('event reducer, single reply', () => {
  it.each([
    { name: 'tokens build the text', events: [{ type: 'token', delta: 'a' }, { type: 'token', delta: 'b' }], want: ['ab'], ended: false },
    { name: 'status line escapes its text', events: [{ type: 'status', text: '<b>&' }], want: [statusLine('<b>&')], ended: false },
    { name: 'done with empty reply keeps tokens', events: [{ type: 'token', delta: 'ab' }, { type: 'done', reply: '' }], want: ['ab'], ended: true },
    { name: 'done reply replaces tokens', events: [{ type: 'token', delta: 'ab' }, { type: 'done', reply: 'final' }], want: ['final'], ended: true },
    { name: 'error shows its message', events: [{ type: 'token', delta: 'ab' }, { type: 'error', message: '模型不可用' }], want: ['⚠️ 模型不可用'], ended: true },
    { name: 'error without message', events: [{ type: 'error' }], want: ['⚠️ 调用失败'], ended: true },
    { name: 'draft empties the bubble', events: [{ type: 'token', delta: 'x' }, { type: 'draft', draft_id: 9, action: 'order' }], want: [''], ended: false },
    { name: 'diy draft leaves the bubble', events: [{ type: 'token', delta: 'x' }, { type: 'draft', draft_id: 9, action: 'diy' }], want: ['x'], ended: false },
    { name: 'unknown and member-only events change nothing', events: [{ type: 'report' }, { type: 'agent_end' }, { type: 'whatever' }], want: [THINKING], ended: false },
  ])('$name', ({ events, want, ended }) => {
    const r = play(false, events);
    expect(bubbles(r.agents)).toEqual(want);
    expect(r.run.ended).toBe(ended);
  });

  it('files are appended once per URL and handed over for saving', () => {
    const f = { name: 'a.csv', url: '/v1/export/file/a.csv' };
    const r = play(false, [{ type: 'artifact', files: [f] }, { type: 'done', files: [f, { name: 'b.csv', url: '/v1/export/file/b.csv' }] }]);
    expect(r.agents[0].files.map((x) => x.name)).toEqual(['a.csv', 'b.csv']);
    expect(r.effects.map((e) => e.kind)).toEqual(['saveFiles', 'saveFiles']);
  });

  it('a diy draft becomes the store-page draft, not a card', () => {
    const r = play(false, [{ type: 'draft', draft_id: 3, action: 'diy', value: { page: 1 } }]);
    expect(r.agents[0].draft).toBeUndefined();
    expect(r.effects).toEqual([{ kind: 'diyDraft', draft: expect.objectContaining({ draft_id: '3', diyValue: { page: 1 }, confirm_required: false }) }]);
  });
});

const roster = { type: 'session', crew: true, members: [{ index: 0, name: '运营专家', role: '运营' }, { index: 1, name: '客服专家', role: '客服' }] };

describe('event reducer, crew', () => {
  it.each([
    {
      name: 'members speak in turn',
      events: [roster, { type: 'agent_start', index: 0, agent_index: 0 }, { type: 'token', delta: 'A', agent_index: 0 },
        { type: 'agent_start', index: 1, agent_index: 1 }, { type: 'token', delta: 'B', agent_index: 1 }, { type: 'done' }],
      want: [['运营专家', '运营', 'A'], ['客服专家', '客服', 'B']],
    },
    {
      name: 'done replies set open members only',
      events: [{ type: 'token', delta: 'x', agent_index: 0 }, { type: 'done', replies: [{ index: 0, reply: 'final' }, { index: 5, reply: 'lost' }] }],
      want: [['专家1', undefined, 'final']],
    },
    {
      name: 'done reply goes to its member',
      events: [roster, { type: 'done', reply: 'R', agent_index: 1 }],
      want: [['客服专家', '客服', 'R']],
    },
    {
      name: 'done without index or replies changes nothing',
      events: [{ type: 'token', delta: 'x', agent_index: 0 }, { type: 'done', reply: 'ignored' }],
      want: [['专家1', undefined, 'x']],
    },
    {
      name: 'event name wins over the roster',
      events: [roster, { type: 'status', text: '查询', agent_index: 0, name: '别名', role: '新' }],
      want: [['别名', '新', statusLine('查询')]],
    },
    {
      name: 'member error',
      events: [{ type: 'error', message: '超时', agent_index: 2 }],
      want: [['专家3', undefined, '⚠️ 超时']],
    },
    {
      name: 'events without index find no bubble',
      events: [{ type: 'token', delta: 'x' }, { type: 'status', text: 's' }],
      want: [],
    },
  ])('$name', ({ events, want }) => {
    const r = play(true, events);
    expect(r.agents.map((m) => [m.name, m.roleTag, m.bubble])).toEqual(want);
  });

  it('an error without index ends the run with the failure on a bubble of its own', () => {
    const r = play(true, [{ type: 'token', delta: 'A', agent_index: 0 }, { type: 'error', message: '服务繁忙' }]);
    expect(r.run.ended).toBe(true);
    // The member keeps what it said; the failure is shown, never nothing.
    expect(bubbles(r.messages.filter((m) => m.role === 'ai'))).toEqual(['A', '⚠️ 服务繁忙']);
    expect(bubbles(play(true, [{ type: 'error' }]).messages.filter((m) => m.role === 'ai'))).toEqual(['⚠️ 调用失败']);
  });
});

describe('end of a run', () => {
  it.each([
    { name: 'stop before a token', crew: false, events: [], want: [STOPPED] },
    { name: 'stop keeps the partial text', crew: false, events: [{ type: 'token', delta: ' 半句 ' }], want: ['半句'] },
    { name: 'stop in a crew', crew: true, events: [{ type: 'token', delta: 'A', agent_index: 0 }, { type: 'status', text: 's', agent_index: 1 }], want: ['A', STOPPED] },
  ])('$name', ({ crew, events, want }) => {
    const r = play(crew, events);
    expect(bubbles(stoppedRun(r.run, r.messages).filter((m) => m.role === 'ai'))).toEqual(want);
  });

  it.each([
    { name: 'single reply is replaced whatever it held', crew: false, events: [{ type: 'token', delta: 'A' }], kind: 'failure' as const, want: [failureNotice('failure', 'stream error')] },
    { name: 'watchdog notice', crew: false, events: [], kind: 'watchdog' as const, want: ['⚠️ 回复长时间没有响应，已自动中断。请重新发送你的问题再试一次。'] },
    {
      name: 'crew member with text keeps it',
      crew: true,
      events: [{ type: 'token', delta: 'A', agent_index: 0 }, { type: 'status', text: 's', agent_index: 1 }, { type: 'agent_start', index: 2 }],
      kind: 'failure' as const,
      want: ['A', failureNotice('failure', 'stream error'), failureNotice('failure', 'stream error')],
    },
    { name: 'crew failure before any member', crew: true, events: [], kind: 'failure' as const, want: [] },
  ])('$name', ({ crew, events, kind, want }) => {
    const r = play(crew, events);
    expect(bubbles(failedRun(r.run, r.messages, kind, 'stream error').filter((m) => m.role === 'ai'))).toEqual(want);
  });
});

describe('own bubble forms', () => {
  it.each([
    { name: 'status line', bubble: statusLine('a<b>&c'), want: { kind: 'status', text: 'a<b>&c' } },
    { name: 'failure notice', bubble: failureNotice('failure', '<x>'), want: { kind: 'failure', text: '⚠️ 回复中断了（网络或服务波动）。请重新发送你的问题再试一次。', reason: '（<x>）' } },
    { name: 'status with markup inside is not ours', bubble: '<span class="chat-status"><i class="chat-status-dot"></i><img src=x onerror=alert(1)></span>', want: null },
    { name: 'plain markdown', bubble: '**hi**', want: null },
  ])('$name', ({ bubble, want }) => {
    expect(ownForm(bubble)).toEqual(want);
  });
});
