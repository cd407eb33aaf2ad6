import { render, screen } from '@testing-library/react';
import { Button } from 'antd';
import { describe, expect, it } from 'vitest';
import { pageElement, withKit } from './boot';

const Two = () => <Button>导出</Button>;

describe('the UI kit in every window', () => {
  it.each([
    { name: 'the kit wrapper', el: () => withKit(<Two />) },
    { name: 'a tool window without the kit wrapper', el: () => pageElement({ win: 'x', kitWrapper: false, load: async () => Two }) },
  ])('$name keeps a two-character label as written', async ({ el }) => {
    render(<>{el()}</>);
    const b = await screen.findByRole('button');
    expect(b.textContent).toBe('导出');
  });
});
