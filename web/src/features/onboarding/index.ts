// What the store onboarding offers the other features: its intention API (the
// reservation settings' map key).
export { IntentionApi } from './api';
