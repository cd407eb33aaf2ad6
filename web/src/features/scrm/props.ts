// What the console hands every SCRM page.
import type { ToastKind } from '../../core/toast';
export interface ScrmViewProps {
  tab: string;
  toast(text: string, kind?: ToastKind): void;
  /** The current store id; 0 when none is chosen. */
  storeId(): number;
  /** Opens another tab of the console. */
  go(tab: string): void;
}
