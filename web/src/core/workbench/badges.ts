// Counts shown beside rail module rows, fed by the features that know them (the
// customer-service console's unread conversations for "kb_service", the vision
// orders' waiting drafts for "kb_quickorder", ...). A module without a count
// falls back to its own `badge` text.
import { create } from 'zustand';

export interface RailBadge {
  count: number;
  /** Hover text; modules with a known meaning get theirs from BADGE_TITLES. */
  title?: string;
}

export const BADGE_TITLES: Record<string, (n: number) => string> = {
  kb_service: (n) => `${n}个会话待处理`,
  kb_quickorder: (n) => `${n}条开单意向待确认`,
};

export const BadgeRegistry = create<{ badges: Record<string, RailBadge> }>(() => ({ badges: {} }));

/** Sets (or with null / a count of 0 or less, clears) the badge of a module code. */
export function setRailBadge(code: string, count: number | null, title?: string): void {
  BadgeRegistry.setState((s) => {
    const badges = { ...s.badges };
    if (count === null || !(count > 0)) delete badges[code];
    else badges[code] = { count, title: title ?? BADGE_TITLES[code]?.(count) };
    return { badges };
  });
}

export function useRailBadge(code: string): RailBadge | undefined {
  return BadgeRegistry((s) => s.badges[code]);
}

/** "99+" above 99; nothing for 0 or less. */
export function badgeText(count: number): string | null {
  if (!(count > 0)) return null;
  return count > 99 ? '99+' : String(Math.floor(count));
}
