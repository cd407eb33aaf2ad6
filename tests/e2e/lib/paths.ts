import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const E2E_DIR = path.dirname(path.dirname(fileURLToPath(import.meta.url)));
export const REPO_DIR = path.resolve(E2E_DIR, '..', '..');
export const WEB_DIST = process.env.HV_WEB_DIST ?? path.join(REPO_DIR, 'web', 'dist');
export const APP_BINARY = path.resolve(REPO_DIR, process.env.HV_APP_BINARY ?? path.join('build', 'halvoran-work'));
