// The store-page side panel's rules: when it shows, its scale, and the
// components of a page or of an AI draft, made whole as the designer makes them.
import { componentsOf, normalisePage, type DiyComponent } from '../../designer';
import type { ChatDraft } from '../types';

/** The store-page preview replaces the inspector for a 装修 expert or a store-page draft. */
export function showsStorePage(expertName: string | undefined, draft: ChatDraft | null): boolean {
  return (expertName ?? '').includes('装修') || draft?.action === 'diy';
}

export function previewScale(panelWidth: number): number {
  return Math.max(0.9, Math.min(1, (Math.max(panelWidth, 450) - 44) / 375) * 0.94);
}

export function draftComponents(draft: ChatDraft | null): DiyComponent[] | null {
  if (!draft || draft.action !== 'diy' || draft.diyValue === undefined || draft.diyValue === null) return null;
  return Array.isArray(draft.diyValue) ? componentsOf(draft.diyValue) : normalisePage(draft.diyValue).components;
}
