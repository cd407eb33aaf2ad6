// The stand-in's mutable state: scenario switches, issued tokens, QR logins.
import { USERS } from './fixtures.ts';
import type { FixtureUser } from './types.ts';

/**
 * Scenario switches that tests set over HTTP (POST /__standin/scenario):
 *   "auth.expired": "status410000" | "http401" | "message" — every call that needs
 *       a login answers as an expired login, in that form;
 *   "fail:<METHOD> <path>": an HTTP status — that endpoint answers it with {status, msg};
 *   "delay:<METHOD> <path>": milliseconds before that endpoint answers;
 *   "chat.script": name of a scripted streamed reply (default "hello");
 *   "chat.frame_delay_ms": pause between streamed frames (default 0);
 *   "qr.state": what QR checks answer: "waiting" (default), "scanned", "confirmed";
 *   "qr.timeout": seconds a new QR code lives (default 300);
 *   "captcha.x": where new captcha slots lie, natural pixels of the 620-wide picture (default 300);
 *   "sms.code": the code the next SMS carries (default SMS_CODE of fixtures.ts).
 */
export type Switches = Record<string, unknown>;

export class StandinState {
  switches: Switches = {};
  readonly tokens = new Map<string, FixtureUser>();
  qrCounter = 0;
  /** Families with memory of their own (auth.ts) empty it here. */
  readonly onReset: Array<() => void> = [];

  constructor() {
    this.reset();
  }

  reset(): void {
    this.switches = {};
    this.tokens.clear();
    for (const u of USERS) this.tokens.set(u.token, u);
    this.qrCounter = 0;
    for (const f of this.onReset ?? []) f();
  }

  userByToken(token: string | null): FixtureUser | null {
    return token ? this.tokens.get(token) ?? null : null;
  }
}
