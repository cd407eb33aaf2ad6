import type { Plugin } from 'vite';

export interface ProfileEnv {
  VITE_HV_PROFILE?: string;
  VITE_HV_SERVER_HOST?: string;
  VITE_SMS_VENDOR_PAGE?: string;
}
export const MAP_HOSTS: string[];
export function profileSources(env: ProfileEnv): { rest: string[]; push: string[]; frames: string[] };
export function contentPolicy(env: ProfileEnv): string;
export function securePage(html: string, policy: string, emit: (code: string) => string): string;
export function checkPage(html: string): string[];
export function contentPolicyPlugin(): Plugin;
