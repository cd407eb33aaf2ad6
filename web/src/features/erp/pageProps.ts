// What the frame gives each ERP page.
import type { SubTab } from './nav';
import type { ToastKind } from '../../core/toast';

export interface ErpPageProps {
  toast(text: string, kind?: ToastKind): void;
  /** The group the page is shown in. */
  group: string;
  /** The goods list's category jump from the configuration. */
  jump: { name: string; seq: number } | null;
  subTab: SubTab;
  openConfig(group: string, subTab: SubTab): void;
  jumpToCategory(name: string): void;
  /** Opens the distribution wizard. */
  spread(): void;
}
