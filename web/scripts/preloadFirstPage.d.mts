import type { Plugin } from 'vite';

export function chunkClosure(bundle: Record<string, unknown>, fileName: string): string[];
export function preloadScript(base: string, files: string[]): string;
export function preloadFirstPage(moduleSuffix: string): Plugin;
