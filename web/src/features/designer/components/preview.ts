// Shared rules of the component previews: colours, numbers, corners, shadows and
// the card band most components stand in.
import type { CSSProperties } from 'react';
import { isRecord } from '../../../core/json';
import type { Rec } from '../model/types';

export function colourOf(v: unknown, fallback: string): string {
  const c = isRecord(v) && Array.isArray(v.color) ? (v.color[0] as Rec | undefined)?.item : undefined;
  return typeof c === 'string' && c ? c : fallback;
}

export function gradientOf(v: unknown, fallback: string): string {
  const items = isRecord(v) && Array.isArray(v.color) ? (v.color as Rec[]).map((x) => x?.item).filter((x): x is string => typeof x === 'string') : [];
  if (items.length === 0) return fallback;
  return `linear-gradient(90deg, ${items[0]} 0%, ${items[1] ?? items[0]} 100%)`;
}

export function numberOf(v: unknown, fallback: number): number {
  if (typeof v === 'number') return v;
  const n = isRecord(v) ? Number(v.val) : NaN;
  return Number.isFinite(n) ? n : fallback;
}

export function cornersOf(v: unknown, fallback: number): string {
  if (!isRecord(v)) return `${fallback}px`;
  if (Number(v.type) === 1 && Array.isArray(v.valList)) {
    const l = (v.valList as Rec[]).map((x) => Number(x?.val) || 0);
    return `${l[0] ?? 0}px ${l[1] ?? 0}px ${l[3] ?? 0}px ${l[2] ?? 0}px`;
  }
  return `${Number(v.val) || 0}px`;
}

export function shadowOf(v: unknown): string | undefined {
  if (!isRecord(v) || !v.visible) return undefined;
  return `${Number(v.x) || 0}px ${Number(v.y) || 0}px ${Number(v.blur) || 0}px ${Number(v.spread) || 0}px ${String(v.color ?? '#888')}`;
}

/** The card band: background, top margin (page spacing plus the lift), inner margins, shadow. */
export function bandStyle(cfg: Rec, fallbackBg = '#fff'): CSSProperties {
  const offset = ['offsetYConfig', 'compOffSetY', 'ptConfig', 'offsetTopConfig'].find((k) => k in cfg);
  return {
    background: colourOf(cfg.bottomBgColor, fallbackBg),
    marginTop: numberOf(cfg.mbConfig, 10) + (offset ? numberOf(cfg[offset], 0) : 0),
    paddingTop: numberOf(cfg.topConfig, 0),
    paddingBottom: numberOf(cfg.bottomConfig, 0),
    paddingLeft: numberOf(cfg.prConfig, 0),
    paddingRight: numberOf(cfg.prConfig, 0),
    boxShadow: shadowOf(cfg.shadowConfig),
  };
}

/** The `style` of the chosen option of a choice setting. */
export function choiceStyle(v: unknown, fallback: string): string {
  if (!isRecord(v) || !Array.isArray(v.tabList)) return fallback;
  const opt = (v.tabList as Rec[])[Number(v.tabVal) || 0];
  return typeof opt?.style === 'string' ? opt.style : fallback;
}
