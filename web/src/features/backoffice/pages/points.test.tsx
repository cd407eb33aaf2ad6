// 积分分类 as rendered over request stubs: the fold buttons, the leaf mark, and
// the edited category shown but not choosable as its own parent.
import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { ListPage } from '../../../list/ListPage';
import { pointsCategoryList } from './points.page';

type Config = { url: string; method: string };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const TREE = [
  { store_category_id: 1, pid: 0, cate_name: '数码', is_show: 1, children: [{ store_category_id: 2, pid: 1, cate_name: '耳机', is_show: 1 }] },
  { store_category_id: 3, pid: 0, cate_name: '家居', is_show: 1 },
];

beforeEach(() => {
  apiRequest.mockReset();
  apiRequest.mockImplementation(async (c) => (c.method === 'get' ? TREE : null));
  setFallbackStoreId(101);
});

describe('积分分类', () => {
  it('marks only leaves below the top, and offers 全部展开 only while a node is folded', async () => {
    render(<ListPage def={pointsCategoryList} toast={() => undefined} />);
    const leaf = (await screen.findByText(/^耳机 \[/)).closest('td')!;
    expect(leaf.textContent).toMatch(/^└耳机/);
    expect(screen.getByText(/^数码 \[/).closest('td')!.textContent).not.toContain('└');
    expect(screen.queryByText('全部展开')).toBeNull();
    fireEvent.click(screen.getByText('全部折叠'));
    expect(await screen.findByText('全部展开')).toBeTruthy();
    expect(screen.queryByText(/^耳机 \[/)).toBeNull();
    fireEvent.click(screen.getByText('全部展开'));
    await waitFor(() => expect(screen.queryByText('全部展开')).toBeNull());
  });

  it('editing a category shows it disabled among the parents', async () => {
    render(<ListPage def={pointsCategoryList} toast={() => undefined} />);
    fireEvent.click(within((await screen.findByText(/^数码 \[/)).closest('tr')!).getByText('编辑'));
    fireEvent.click(screen.getByRole('dialog').querySelector('[data-field=pid] button')!);
    const opts = Array.from(document.querySelectorAll('.hv-sel-opt')).map((o) => [o.textContent?.replace('✓', '').trim(), o.classList.contains('dis')]);
    expect(opts).toEqual([['顶级分类', false], ['数码', true], ['耳机', false], ['家居', false]]);
  });
});
