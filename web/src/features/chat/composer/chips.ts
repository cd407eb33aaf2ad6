// The composer's context chips: live until sent, removed or the page goes away.
import { create } from 'zustand';
import type { ContextChip } from './logic';

export const ChipStore = create<{ chips: ContextChip[] }>(() => ({ chips: [] }));
export const setChips = (chips: ContextChip[]) => ChipStore.setState({ chips });
