import { describe, expect, it, vi } from 'vitest';
import { render, screen } from '@testing-library/react';
import { parseExtractRow } from './visionModel';
import { VisionStore } from './visionStore';
import { WaitingTab } from './WaitingTab';

const HOSTILE = '<img src=x onerror="window.__pwned=1">';

describe('waiting intents', () => {
  it.each([
    { name: 'customer', row: { extract: { customer: HOSTILE, items: [{ name: '茶', qty: 1 }] } } },
    { name: 'nick', row: { nick: HOSTILE, extract: {} } },
    { name: 'store', row: { extract: { target_store: HOSTILE } } },
    { name: 'item name', row: { extract: { items: [{ name: HOSTILE, qty: 1 }] } } },
  ])('a chat text in the $name shows as text, not markup', ({ row }) => {
    const x = parseExtractRow({ id: 3, label: 'order', extract_status: 1, status: 1, ...row })!;
    VisionStore.setState({ intents: [x], intentsLoading: false, busyId: null });
    const { container } = render(<WaitingTab toast={vi.fn()} />);
    expect(container.querySelector('tbody img')).toBeNull();
    expect(screen.getAllByText(HOSTILE, { exact: false }).length).toBeGreaterThan(0);
  });
});
