import { render, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';

vi.mock('../../../ui/media/MediaLibrary', () => ({ MediaLibrary: () => null }));
import { RichTextEditor } from './RichTextEditor';

describe('the description editor', () => {
  it('loads a hostile server description without its handlers', async () => {
    const hostile = '<p>好货</p><img src="https://cdn.example/a.png" onerror="window.__pwned=1"><details open ontoggle="window.__pwned=1"><summary>s</summary></details><a href="javascript:window.__pwned=1">x</a>';
    const { container } = render(<RichTextEditor value={hostile} onChange={() => undefined} />);
    await waitFor(() => expect(container.querySelector('.w-e-text')?.textContent).toContain('好货'), { timeout: 5000 });
    const text = container.querySelector('.w-e-text')!;
    expect(text.innerHTML).not.toMatch(/onerror|ontoggle|javascript:/);
    expect(text.querySelector('img')?.getAttribute('src')).toBe('https://cdn.example/a.png');
    expect(text.querySelector('details')).not.toBeNull();
  });
});
