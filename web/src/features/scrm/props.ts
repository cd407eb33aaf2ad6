// What the console hands every SCRM page.
export interface ScrmViewProps {
  tab: string;
  toast(text: string): void;
  /** The current store id; 0 when none is chosen. */
  storeId(): number;
  /** Opens another tab of the console. */
  go(tab: string): void;
}
