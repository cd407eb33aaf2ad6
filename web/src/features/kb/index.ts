// What the knowledge base offers the other features: the one agent table and
// dialog with their calls and shapes (the vision agents are a definition over
// them), the customer-service agents page and the store-knowledge dialog.
export { AgentDialog, type AgentDialogDef } from './agents/AgentDialog';
export { AgentTable, type AgentTableDef } from './agents/AgentTable';
export { agentCalls, loadPickSources, num, str } from './agents/agentApi';
export type { AgentDraft, AgentRow, PickSources, PromptTemplate } from './agents/agentModel';
export { ServiceAgentsPage } from './agents/ServiceAgentsPage';
export { StoreKnowledgeDialog } from './agents/StoreKnowledgeDialog';
