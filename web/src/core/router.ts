// The history router's opt-in flags, shared by the application and the tests
// that render routed pages.
export const ROUTER_FUTURE = { v7_startTransition: true, v7_relativeSplatPath: true } as const;
