// The shapes of the AI chat: stream events of the agent server, conversation
// entries, operation drafts and exported files.

/** A file the agent produced. `local` is set once it is saved in the workspace. */
export interface AgentFile {
  name: string;
  url: string;
  size?: number;
  local?: string;
}

export type DraftStatus = 'pending' | 'confirming' | 'confirmed';

export interface ChatDraft {
  draft_id: string;
  action: string;
  summary: string;
  impact: string;
  confirm_required: boolean;
  item_count?: unknown;
  total_estimate?: unknown;
  status: DraftStatus;
  diyValue?: unknown;
  result?: unknown;
}

export type ChatRole = 'user' | 'ai';

export interface ChatMessage {
  id: string;
  role: ChatRole;
  name: string;
  /** A URL or one character. */
  avatar: string;
  /** Plain text (with &, <, > as entities) for the user; markdown or a status line for the agent. */
  bubble: string;
  roleTag?: string;
  color?: string;
  files: AgentFile[];
  draft?: ChatDraft;
}

/** One parsed stream event; fields are read loosely since the server is outside our control. */
export interface ChatEvent {
  type?: unknown;
  agent_index?: unknown;
  [key: string]: unknown;
}

export interface CrewMember {
  expertId: number;
  name: string;
  icon?: string;
  role: string;
}

/** The expert that answers, shared by the composer and the send step. */
export interface AnsweringExpert {
  expertId: number;
  name: string;
  greeting?: string;
  icon?: string;
  description?: string;
}

/** An agent expert of the console's list. */
export interface AgentExpert {
  id: number;
  name: string;
  greeting?: string;
  icon?: string;
  description?: string;
  agent_appid?: string;
}
