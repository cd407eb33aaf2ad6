// What every control of the property panel is given.
import type { Rec } from '../model/types';

export interface ControlProps {
  k: string;
  value: unknown;
  onChange(v: unknown): void;
  /** All settings of the component, for controls that follow another setting. */
  cfg?: Rec;
}
