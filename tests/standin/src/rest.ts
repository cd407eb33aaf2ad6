// The REST server's endpoints that the pages call, with the envelope
// {status, msg, data} (200 is success).
import { agentConsoleRoutes } from './agentConsole.ts';
import { authRoutes } from './auth.ts';
import { statRoutes } from './stat.ts';
import { upgradeRoutes } from './upgrade.ts';
import { BadRequest, fail, ok, type Handler, type Req, type Reply } from './http.ts';
import type { StandinState } from './state.ts';
import type { FixtureUser } from './types.ts';
import { workbenchRoutes } from './workbench.ts';
import { visionRestRoutes } from './visionRest.ts';
import { modelRoutes } from './models.ts';
import { backofficeRoute } from './backoffice.ts';
import { attachmentRoute } from './attachment.ts';
import { storeSettingsRoute } from './storeSettings.ts';
import { financeRoute } from './finance.ts';
import { financeBooksRoute } from './financeBooks.ts';
import { customersRoute } from './customers.ts';
import { staffRoute } from './staff.ts';
import { storeServicesRoute } from './storeServices.ts';
import { applymentsRoute } from './applyments.ts';
import { rolesPrintersRoute } from './rolesPrinters.ts';
import { ordersRoute } from './orders.ts';
import { behalfRoute } from './behalf.ts';
import { refundsRoute } from './refunds.ts';
import { orderServicesRoute } from './orderServices.ts';
import { logisticsRoute } from './logistics.ts';
import { driveRoute } from './drive.ts';
import { channelsRoute } from './channels.ts';
import { notesRoute } from './notes.ts';
import { erpRoute } from './erp.ts';
import { catalogueRoute } from './catalogue.ts';
import { merchantStatsRoute } from './merchantStats.ts';
import { accountRoute } from './account.ts';
import { teamRoute } from './team.ts';
import { intentionRoute } from './intention.ts';
import { marketingRoute } from './marketing.ts';
import { pointsRoute } from './points.ts';
import { contentRoute } from './content.ts';
import { promoterRoute } from './promoter.ts';
import { scrmRoute } from './scrm.ts';
import { kbRoute } from './kb.ts';
import { csRoute } from './cs.ts';
import { productsRoute } from './products.ts';
import { diyRoute } from './diy.ts';
import { warehouseRoute } from './warehouse.ts';
import { serviceRoute } from './service.ts';
import { diyThemeRoute } from './diyTheme.ts';


function jsonBody(req: Req): Record<string, unknown> {
  if (!req.contentType?.startsWith('application/json') || typeof req.body !== 'object' || req.body === null) {
    throw new BadRequest(415, 'expected a JSON object body');
  }
  return req.body as Record<string, unknown>;
}

function formBody(req: Req): Record<string, string> {
  if (!req.contentType?.startsWith('application/x-www-form-urlencoded')) {
    throw new BadRequest(415, 'expected a form-encoded body');
  }
  return (req.body ?? {}) as Record<string, string>;
}

/** The expired-login answer in the form the switch "auth.expired" asks for. */
export function expiredLogin(form: unknown): Reply {
  if (form === 'http401') return { status: 401, json: { status: 401, msg: 'unauthorized' } };
  if (form === 'message') return { json: { status: 400, msg: '登录已过期' } };
  return { json: { status: 410000, msg: '登录已过期' } };
}

export function restRoutes(state: StandinState) {
  const authed = (handler: (req: Req, user: FixtureUser) => Reply): Handler => (req) => {
    const expired = state.switches['auth.expired'];
    const user = state.userByToken(req.token);
    if (expired || !user) return expiredLogin(expired);
    return handler(req, user);
  };

  const table: Record<string, Handler> = {
    ...workbenchRoutes(state, authed),
    'GET /api/user': authed((_req, u) => ok(u.record)),
  };

  // The login and statistics families live in their own files.
  const families = [authRoutes(state), statRoutes(), agentConsoleRoutes(state), upgradeRoutes(state), visionRestRoutes(state), modelRoutes(state)];
  return (req: Req): Handler | null =>
    table[`${req.method} ${req.path}`] ?? families.map((f) => f(req)).find((h) => h) ?? attachmentRoute(state, authed, req) ?? backofficeRoute(state, authed, req)
      ?? storeSettingsRoute(state, authed, req) ?? financeRoute(state, authed, req) ?? rolesPrintersRoute(state, authed, req)
      ?? ordersRoute(state, authed, req) ?? behalfRoute(state, authed, req)
      ?? refundsRoute(state, authed, req) ?? orderServicesRoute(state, authed, req) ?? logisticsRoute(state, authed, req)
      ?? driveRoute(state, authed, req) ?? channelsRoute(state, authed, req)
      ?? notesRoute(state, authed, req)
      ?? erpRoute(state, authed, req)
      ?? financeBooksRoute(state, authed, req)
      ?? customersRoute(state, authed, req)
      ?? staffRoute(state, authed, req)
      ?? storeServicesRoute(state, authed, req)
      ?? applymentsRoute(state, authed, req)
      ?? catalogueRoute(state, authed, req) ?? productsRoute(state, authed, req) ?? merchantStatsRoute(authed, req)
      ?? accountRoute(state, authed, req)
      ?? teamRoute(state, authed, req)
      ?? intentionRoute(state, authed, req)
      ?? marketingRoute(state, authed, req) ?? pointsRoute(state, authed, req)
      ?? contentRoute(state, authed, req) ?? promoterRoute(state, authed, req)
      ?? scrmRoute(state, authed, req) ?? kbRoute(state, authed, req) ?? csRoute(state, authed, req)
      ?? diyRoute(state, authed, req) ?? diyThemeRoute(state, authed, req)
      ?? warehouseRoute(state, authed, req) ?? serviceRoute(state, authed, req);
}
