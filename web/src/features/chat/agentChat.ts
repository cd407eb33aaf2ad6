// The chat requests of the agent server: streamed (POST /v1/chat, events read
// frame by frame) and one-shot, and the confirmation of an operation draft.
import { agentPost, replyObject } from '../../core/agentHttp';
import { readEventStream } from './frameReader';
import { reportBiz } from './frameLinks';
import type { ChatEvent } from './types';

export interface ChatTurn {
  role: string;
  content: string;
}

export interface CrewEntry {
  expert_id: number;
  role?: string;
}

export interface ChatArgs {
  messages: ChatTurn[];
  modelId?: number;
  customModelId?: number;
  expertId?: number;
  crew?: CrewEntry[];
  crewMode?: string;
  crewSynthesizer?: unknown;
}

export interface StreamArgs extends ChatArgs {
  signal?: AbortSignal;
  onEvent(event: ChatEvent): void;
  onError?(error: Error): void;
}

/** The request body, keys in the server's order; crew keys only with a non-empty crew. */
export function chatBody(a: ChatArgs, stream: boolean): Record<string, unknown> {
  const body: Record<string, unknown> = {
    messages: a.messages,
    model_id: a.modelId ?? 0,
    custom_model_id: a.customModelId ?? 0,
    expert_id: a.expertId ?? 0,
    stream,
  };
  if (a.crew && a.crew.length > 0) {
    body.crew = a.crew.map((m) => (m.role ? { expert_id: m.expert_id, role: m.role } : { expert_id: m.expert_id }));
    body.crew_mode = a.crewMode ?? 'sequential';
    if (a.crewSynthesizer !== undefined) body.crew_synthesizer = a.crewSynthesizer;
  }
  return body;
}

const toolName = (expertId: number | undefined) => (expertId ? `expert_${expertId}` : 'chat');
const asError = (e: unknown) => (e instanceof Error ? e : new Error(String(e)));
const isAbort = (e: unknown, signal?: AbortSignal) =>
  signal?.aborted === true || (e instanceof DOMException && e.name === 'AbortError') || (e as { name?: string })?.name === 'AbortError';

function reportFailure(started: number, e: Error, extra: Record<string, unknown>, expertId?: number): void {
  reportBiz('ai_chat_send', {
    feature_code: 'ai_chat', tool_name: toolName(expertId), success: 0,
    fail_reason: e.message.slice(0, 200), cost_ms: Date.now() - started, extra,
  });
}

/** Resolves when the stream ends, or quietly when aborted; otherwise calls onError and fails. */
export async function streamAgentChat(a: StreamArgs): Promise<void> {
  const started = Date.now();
  const crewSent = !!a.crew && a.crew.length > 0;
  let reported = false;
  try {
    const res = await agentPost('/v1/chat', chatBody(a, true), a.signal);
    if (!res.ok || !res.body) throw new Error(`Agent 服务异常：${res.status}`);
    reportBiz('ai_chat_send', {
      feature_code: 'ai_chat', tool_name: toolName(a.expertId), success: 1,
      cost_ms: Date.now() - started, extra: { stream: true, crew: crewSent },
    });
    reported = true;
    await readEventStream(res.body, (e) => a.onEvent(e as ChatEvent));
  } catch (e) {
    if (isAbort(e, a.signal)) return;
    const err = asError(e);
    if (!reported) reportFailure(started, err, { stream: true, crew: crewSent }, a.expertId);
    a.onError?.(err);
    throw err;
  }
}

/** The one-shot chat: the reply object, whose `reply` is the answer and `error` a failure text. */
export async function callAgentChat(a: ChatArgs): Promise<Record<string, unknown>> {
  const started = Date.now();
  try {
    const res = await agentPost('/v1/chat', chatBody(a, false));
    if (!res.ok) throw new Error(`Agent 服务异常：${res.status}`);
    const reply = await replyObject(res);
    const error = typeof reply.error === 'string' ? reply.error : '';
    reportBiz('ai_chat_send', {
      feature_code: 'ai_chat', tool_name: toolName(a.expertId), success: error ? 0 : 1,
      ...(error ? { fail_reason: error.slice(0, 200) } : {}), cost_ms: Date.now() - started, extra: { stream: false },
    });
    return reply;
  } catch (e) {
    const err = asError(e);
    reportFailure(started, err, { stream: false }, a.expertId);
    throw err;
  }
}

export async function confirmAgentDraft(draftId: string, signature = '', type = ''): Promise<Record<string, unknown>> {
  const res = await agentPost('/v1/draft/confirm', { draft_id: draftId, signature, type });
  return replyObject(res);
}
