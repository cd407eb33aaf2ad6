// What the page designer offers the other features: the store-page list of the
// back office (装修), the phone preview of a page and the reading of stored pages.
export { DesignerPageList } from './list/DesignerPageList';
export { PhoneComponents } from './list/PhonePreview';
export { componentsOf, dataOf, normalisePage } from './model/normalise';
export type { DiyComponent } from './model/types';
export { diyApi } from './api';
