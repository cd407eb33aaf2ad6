// Addresses and numbers the login page shows that belong to the maker, not to
// this program: the user agreement and privacy policy pages and the hotline.
// They are build-time configuration (VITE_HV_AGREEMENT_URL, VITE_HV_PRIVACY_URL,
// VITE_HV_HOTLINE); without it the agreement pages are looked for on the shop
// origin of the current server profile.
import { shopBase } from './serverBases';

const env = import.meta.env as Record<string, string | undefined>;

export function agreementUrl(): string {
  return env.VITE_HV_AGREEMENT_URL || `${shopBase()}/pages/agreement/user`;
}

export function privacyUrl(): string {
  return env.VITE_HV_PRIVACY_URL || `${shopBase()}/pages/agreement/privacy`;
}

export function hotline(): string {
  return env.VITE_HV_HOTLINE || '400-000-0000';
}
