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

describe('what the waiting list says', () => {
  const row = parseExtractRow({ id: 4, label: 'order', extract_status: 1, status: 1, extract: { customer: '王女士', items: [{ name: '茶', qty: 1 }] } })!;
  it.each([
    { name: 'an empty list', intents: [], error: '', want: '暂无命中的成交意向' },
    // Servers down: a failed load is not an empty list.
    { name: 'a failed first load', intents: [], error: 'Network Error', want: '成交意向加载失败：Network Error' },
    { name: 'a failed refresh keeps the rows', intents: [row], error: 'Network Error', want: '刷新失败：Network Error（显示的是上次加载的结果）' },
  ])('$name', ({ intents, error, want }) => {
    VisionStore.setState({ intents, intentsLoading: false, intentsError: error, busyId: null });
    render(<WaitingTab toast={vi.fn()} />);
    expect(screen.getByText(want)).toBeTruthy();
    if (error) expect(screen.queryByText('暂无命中的成交意向')).toBeNull();
  });
});
