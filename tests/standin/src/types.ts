// Shapes the pages rely on when they talk to the maker's servers.

/** REST reply envelope with success value 200. */
export interface StatusEnvelope<T = unknown> { status: number; msg: string; data?: T }
/** REST reply envelope with success value 20000. */
export interface CodeEnvelope<T = unknown> { code: number; message: string; data?: T }

export interface UserRecord {
  uid: number;
  account: string;
  nickname: string;
  name: string;
  real_name: string;
  phone: string;
  avatar: string;
}

export interface FixtureUser { record: UserRecord; password: string; token: string }

export interface AgentFile { name: string; url: string; size?: number }

/** One event of the agent's streamed chat reply. */
export type ChatEvent =
  | { type: 'session'; crew: boolean; members: Array<{ index: number; name: string; role: string }> }
  | { type: 'agent_start'; index?: number; name?: string; role?: string; agent_index?: number }
  | { type: 'agent_end'; agent_index?: number }
  | { type: 'status'; text: string; agent_index?: number }
  | { type: 'token'; delta: string; agent_index?: number }
  | {
      type: 'draft'; draft_id: string | number; action?: string; summary?: string; impact?: string;
      confirm_required?: boolean; value?: unknown; item_count?: number; total_estimate?: number; agent_index?: number;
    }
  | { type: 'artifact'; files: AgentFile[]; agent_index?: number }
  | { type: 'report'; agent_index?: number }
  | { type: 'error'; message: string; agent_index?: number }
  | { type: 'done'; reply?: string; replies?: Array<{ index: number; reply: string }>; files?: AgentFile[]; agent_index?: number };

/**
 * A scripted streamed reply: the frames as sent. A frame is either an event
 * (sent as one "data:" line) or raw text sent unchanged, for the reader's edge
 * cases (split "data:" lines, CR LF, a last frame without a blank line).
 */
export type ChatFrame = ChatEvent | { raw: string };

export interface LoggedRequest {
  seq: number;
  server: 'rest' | 'agent' | 'push';
  method: string;
  path: string;
  query: Record<string, string>;
  origin: string | null;
  token: string | null;
  contentType: string | null;
  body: unknown;
  status: number;
}
