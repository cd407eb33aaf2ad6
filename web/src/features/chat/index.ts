// What the chat offers the other features: a one-shot agent chat (the notes' AI).
export { callAgentChat } from './agentChat';
