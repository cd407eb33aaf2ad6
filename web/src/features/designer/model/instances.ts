// New and duplicated component instances. The counter starts at the page's load
// time in milliseconds and rises by one per new instance, so `num` never repeats
// within one page life.
import { isRecord } from '../../../core/json';
import { componentDefaults, NO_DEFAULTS } from '../components/defaults';
import { componentRegistry } from '../components/registry';
import { deepCopy } from './clone';
import type { DiyComponent } from './types';

export interface InstanceCounter {
  next(): number;
}

export function makeCounter(start = Date.now()): InstanceCounter {
  let n = start;
  return { next: () => ++n };
}

/** A new instance of a registered type, or none for a type the registry does not hold. */
export function newInstance(name: string, counter: InstanceCounter): DiyComponent | null {
  const entry = componentRegistry[name];
  if (!entry) return null;
  const n = counter.next();
  return { name, cname: entry.cname, type: entry.type, num: `id${n}`, timestamp: n, isHide: false, configObj: deepCopy(componentDefaults[name] ?? NO_DEFAULTS) };
}

export const duplicateNum = (now = Date.now(), rand = Math.random()): string => `${now}_${Math.floor(rand * 1000)}`;

export function duplicate(c: DiyComponent): DiyComponent {
  return { ...deepCopy(c), num: duplicateNum() };
}

/** The component as save sends it: its own fields, then its settings over them. */
export function withSettingsCopied(c: DiyComponent): DiyComponent {
  return isRecord(c.configObj) ? { ...c, ...deepCopy(c.configObj) } : { ...c };
}
