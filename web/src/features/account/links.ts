// The maker's addresses the account pages open: build-time configuration
// (VITE_HV_CONTACT_URL, VITE_HV_PUBLIC_URL), else pages of the shop origin.
import { shopBase } from '../../core/serverBases';
export { agreementUrl } from '../../core/loginConfig';

const env = import.meta.env as Record<string, string | undefined>;

export const contactUrl = (): string => env.VITE_HV_CONTACT_URL || `${shopBase()}/pages/contact`;
export const publicSiteUrl = (): string => env.VITE_HV_PUBLIC_URL || `${shopBase()}/`;
