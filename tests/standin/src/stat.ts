// The REST server's statistics family: form-encoded reports of page events
// (/api/stat/track) and business events (/api/stat/biz). The stand-in checks
// the fields every report must carry; the request log keeps the reports for
// the tests.
import { BadRequest, fail, ok, type Handler, type Req } from './http.ts';

function formBody(req: Req): Record<string, string> {
  if (!req.contentType?.startsWith('application/x-www-form-urlencoded')) {
    throw new BadRequest(415, 'expected a form-encoded body');
  }
  return (req.body ?? {}) as Record<string, string>;
}

const REQUIRED = ['product', 'event', 'platform', 'device_id', 'session_id'];

function report(req: Req) {
  const f = formBody(req);
  const missing = REQUIRED.filter((k) => !f[k]);
  if (missing.length) return fail(400, `missing ${missing.join(', ')}`);
  if (f.product !== 'work') return fail(400, 'product must be work');
  return ok(null);
}

export function statRoutes() {
  const table: Record<string, Handler> = {
    'POST /api/stat/track': report,
    'POST /api/stat/biz': (req) => {
      const f = formBody(req);
      if (f.success !== undefined && f.success !== '0' && f.success !== '1') return fail(400, 'success must be 0 or 1');
      return report(req);
    },
  };
  return (req: Req): Handler | null => table[`${req.method} ${req.path}`] ?? null;
}
