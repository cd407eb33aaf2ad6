// The frame services the AI pages use beside their own agent-server helper: the
// forced logout of the HTTP client and the business statistics.
export { forceLogout } from '../../core/http';
export { reportBiz, type BizOptions } from '../../core/stats';
