// What the vision orders offer the other features: the agent server's call (the ERP's sales intents).
export { agentCall } from './visionApi';
