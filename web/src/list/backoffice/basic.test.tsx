import { render } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { LabelRow } from './basic';

describe('LabelRow', () => {
  it.each([
    { name: 'plain label', label: '商品名称', want: '商品名称：' },
    { name: 'full-width colon already', label: '卡密库名称：', want: '卡密库名称：' },
    { name: 'ASCII colon already', label: '服务名称:', want: '服务名称：' },
    { name: 'colon and space', label: '搜索： ', want: '搜索：' },
  ])('$name shows one colon', ({ label, want }) => {
    const { container } = render(<LabelRow label={label}><input /></LabelRow>);
    expect(container.querySelector('.bo-label')!.textContent).toBe(want);
  });
});
