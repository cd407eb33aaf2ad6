// What the page designer offers the other features: the store-page list of the
// back office (装修), the phone preview of a page and the reading of stored pages.
import { createElement, lazy, Suspense } from 'react';

export { PhoneComponents } from './list/PhonePreview';
export { componentsOf, dataOf, normalisePage } from './model/normalise';
export type { DiyComponent } from './model/types';
export { diyApi } from './api';

const List = lazy(() => import('./list/DesignerPageList').then((m) => ({ default: m.DesignerPageList })));

/**
 * 装修. Its code (the list and the editor it opens in place) loads with its first
 * showing, so the back office and the chat's phone preview, which read this
 * entry, do not carry the editor.
 */
export function DesignerPageList(props: Record<string, unknown>) {
  return createElement(Suspense, { fallback: null }, createElement(List, props));
}
