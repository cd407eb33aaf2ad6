// The requests of the store-settings pages, all on WorkbenchApi: configuration
// forms by key, the one-number (serve) configuration, configuration groups,
// store information and the system forms. Store-settings posts are `formEncode`d.
import { call } from '../../../list/backoffice/api';

type Rec = Record<string, unknown>;

const get = (path: string, params?: Rec) => call('workbench', { method: 'get', path, params });
const postForm = (path: string, body: Rec) => call('workbench', { method: 'post', path, body, encoding: 'form' });

// A configuration key is a fixed word of the page (mer_base, svip, ...); encoded all the same.
const keyPath = (key: string) => encodeURIComponent(key);

export const loadConfig = (key: string) => get(`config/${keyPath(key)}`);
export const saveConfig = (key: string, values: Rec) => postForm(`config/save/${keyPath(key)}`, values);

export const loadServeConfig = () => get('serve/config');
export const saveServeConfig = (values: Rec) => postForm('serve/config', values);

export const loadConfigGroups = () => get('config/classify/lst');

export const loadStoreInfo = () => get('store/info');
export const updateStore = (body: Rec) => postForm('store/update', body);

export const SYSTEM_FORM_PAGE_SIZE = 15;
export const loadSystemForms = (page: number, name: string) =>
  get('form/lst', { page, limit: SYSTEM_FORM_PAGE_SIZE, name });
export const loadSystemForm = (id: number) => get(`form/detail/${id}`);
export const deleteSystemForm = (id: number) => call('workbench', { method: 'delete', path: `form/delete/${id}` });
