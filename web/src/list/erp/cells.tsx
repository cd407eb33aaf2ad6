// Small cells of the declared ERP lists: a row's action link and a bold text.
import './erp.css';
import type { ReactNode } from 'react';

export const Act = ({ text, run, disabled }: { text: string; run(): void; disabled?: boolean }) => (
  <button type="button" className="erp-link" disabled={disabled} onClick={run}>{text}</button>
);

export const B = ({ children }: { children: ReactNode }) => <b>{children}</b>;

/** Choices from labels, value = label; the first is the "all" choice with value "". */
export const choices = (all: string, labels: readonly string[]) => [{ value: '', label: all }, ...labels.map((l) => ({ value: l, label: l }))];
