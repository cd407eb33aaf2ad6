// A page as the server returns it, in the one shape the designer works on.
import { isRecord } from '../../../core/json';
import { componentDefaults } from '../components/defaults';
import { deepCopy } from './clone';
import type { DiyComponent, Rec } from './types';

const NOT_SETTINGS = new Set(['cname', 'name', 'timestamp', 'num', 'isHide']);

export interface NormalisedPage {
  components: DiyComponent[];
  name: string;
  background: unknown;
  /** The stored page's shown state (1/0), when it carries one. */
  isShow?: number;
}

/** The reply's data when it has one, else the reply itself. */
export const dataOf = (reply: unknown): unknown => (isRecord(reply) && 'data' in reply ? reply.data : reply);

/** One stored entry made whole: a `configObj` from its flat keys when missing, defaults filled in. */
export function normaliseComponent(entry: Rec): DiyComponent {
  const own = isRecord(entry.configObj)
    ? entry.configObj
    : Object.fromEntries(Object.entries(entry).filter(([k]) => !NOT_SETTINGS.has(k) && k !== 'configObj'));
  const config: Rec = { ...own };
  const defaults = componentDefaults[String(entry.name)];
  if (defaults) for (const [k, v] of Object.entries(defaults)) if (!(k in config)) config[k] = deepCopy(v);
  return { ...entry, name: String(entry.name), configObj: config };
}

/** The components of a stored `value`: a list, or a record's values in their order. */
export function componentsOf(value: unknown): DiyComponent[] {
  const items = Array.isArray(value) ? value : isRecord(value) ? Object.values(value) : [];
  return items.filter((x): x is Rec => isRecord(x) && typeof x.name === 'string' && x.name !== '').map(normaliseComponent);
}

const isShowOf = (v: unknown): number | undefined => (v === 0 || v === '0' ? 0 : v === 1 || v === '1' ? 1 : undefined);

export function normalisePage(reply: unknown): NormalisedPage {
  const data = dataOf(reply);
  const d: Rec = isRecord(data) ? data : {};
  const info: Rec = isRecord(d.info) ? d.info : d;
  const value = 'value' in info ? info.value : 'value' in d ? d.value : {};
  return {
    components: componentsOf(value),
    name: typeof info.name === 'string' ? info.name : '',
    background: info.background ?? d.background ?? (isRecord(reply) ? reply.background : undefined),
    ...(isShowOf(info.is_show ?? d.is_show) !== undefined ? { isShow: isShowOf(info.is_show ?? d.is_show) } : {}),
  };
}
