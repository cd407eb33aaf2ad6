// The coupons the wholesale scene's sheet lists: the scene's own coupon data
// (`couponDefaultData` entries with `min` and `is_use`), or two samples while it holds none.
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';

export interface SheetCoupon {
  /** Spend threshold; 0 for none. */
  min: number;
  got: boolean;
}

const SAMPLES: readonly SheetCoupon[] = [{ min: 500, got: false }, { min: 0, got: true }];

const amount = (v: unknown): number => {
  const n = typeof v === 'number' ? v : typeof v === 'string' ? Number(v) : NaN;
  return Number.isFinite(n) && n > 0 ? n : 0;
};

export function sheetCoupons(sc: Rec): readonly SheetCoupon[] {
  const own = Array.isArray(sc.couponDefaultData) ? sc.couponDefaultData.filter(isRecord) : [];
  if (!own.length) return SAMPLES;
  return own.map((c) => ({ min: amount(c.min), got: c.is_use === true || Number(c.is_use) === 1 }));
}

/** The sheet's head line: how many can still be taken. */
export function sheetHead(coupons: readonly SheetCoupon[]): string {
  const n = coupons.filter((c) => !c.got).length;
  return n ? `有 ${n} 张优惠券可领` : '商家暂无可领优惠券';
}

export const thresholdText = (c: SheetCoupon) => (c.min ? `满${c.min}可用` : '无门槛');
