// The registries of the workbench frame, built from the features' declarations
// (features.ts): centre views by view type, knowledge-space pages by module
// code, account and tool pages by key, and
// the frame slots. A key declared twice is a mistake the table test catches;
// here the first declaration wins. Anything not declared shows a placeholder.
import { create } from 'zustand';
import type { ComponentType } from 'react';
import type { Feature, KeyedDecl } from '../core/feature';
import type { AccountPageProps, FrameSlot, FrameSlotProps, ViewProps } from '../core/workbench/views';
import type { ViewType } from '../core/workbench/view';
import { lazyView } from './lazyView';

export interface Registry {
  views: Partial<Record<ViewType, ComponentType<ViewProps>>>;
  kbPages: Record<string, ComponentType<ViewProps<'kb'>>>;
  accountPages: Record<string, ComponentType<AccountPageProps>>;
  toolPages: Record<string, ComponentType<ViewProps<'tool'>>>;
  slots: Partial<Record<FrameSlot, ComponentType<FrameSlotProps>>>;
}

export const ViewRegistry = create<Registry>(() => ({ views: {}, kbPages: {}, accountPages: {}, toolPages: {}, slots: {} }));

// Each registry types its own props; a declaration's loader does not.
// eslint-disable-next-line @typescript-eslint/no-explicit-any
function table(decls: KeyedDecl[]): Record<string, ComponentType<any>> {
  // eslint-disable-next-line @typescript-eslint/no-explicit-any
  const out: Record<string, ComponentType<any>> = {};
  for (const d of decls) if (!(d.key in out)) out[d.key] = lazyView(d.load);
  return out;
}

export function buildRegistry(features: readonly Feature[]): Registry {
  return {
    views: table(features.flatMap((f) => f.views ?? [])),
    kbPages: table(features.flatMap((f) => f.kbPages ?? [])),
    accountPages: table(features.flatMap((f) => f.accountPages ?? [])),
    toolPages: table(features.flatMap((f) => f.toolPages ?? [])),
    slots: table(features.flatMap((f) => f.slots ?? [])),
  };
}
