// The SKU table draws only the rows in view of its scroll box, and what is typed
// into a drawn row or the batch row still reaches the right rows of the whole list.
import { fireEvent, render } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { buildCombos, type SkuRow, type Spec } from './sku';
import { SKU_ROW_HEIGHT, SkuTable } from './SkuTable';

vi.mock('../../../ui/media/MediaLibrary', () => ({ MediaLibrary: () => null }));

const specs: Spec[] = Array.from({ length: 4 }, (_, s) => ({ value: `规格${s + 1}`, detail: Array.from({ length: 5 }, (_, v) => ({ value: `${s + 1}-${v + 1}`, pic: '' })) }));
const rows625 = buildCombos(specs, []);

function table(rows: SkuRow[]) {
  const onChange = vi.fn<(rows: SkuRow[]) => void>();
  const view = render(<SkuTable rows={rows} onChange={onChange} columns={{ member: false, commission: false }} />);
  const drawn = () => [...view.container.querySelectorAll('tr[data-sku]')].map((tr) => Number(tr.getAttribute('data-sku')));
  const scrollTo = (top: number) => {
    const box = view.container.querySelector<HTMLElement>('.pe-sku-scroll')!;
    box.scrollTop = top;
    fireEvent.scroll(box);
  };
  return { ...view, onChange, drawn, scrollTo };
}

describe('SkuTable windowing', () => {
  it.each([
    ['the top', 0, 0],
    ['the middle', 300 * SKU_ROW_HEIGHT + 20, 294],
    ['the bottom', 625 * SKU_ROW_HEIGHT, 609],
  ])('at %s of 625 rows it draws a few dozen rows from the one in view, spacers standing for the rest', (_, top, from) => {
    const t = table(rows625);
    t.scrollTo(top);
    const drawn = t.drawn();
    expect(drawn[0]).toBe(from);
    expect(drawn.length).toBeLessThan(30);
    expect(drawn).toEqual(drawn.map((_, k) => from + k));
    const gaps = [...t.container.querySelectorAll<HTMLElement>('tr.pe-sku-gap')].reduce((h, tr) => h + parseFloat(tr.style.height), 0);
    expect(gaps).toBe((625 - drawn.length) * SKU_ROW_HEIGHT);
  });

  it('a short list is drawn whole, without spacers', () => {
    const t = table(rows625.slice(0, 4));
    expect(t.drawn()).toEqual([0, 1, 2, 3]);
    expect(t.container.querySelector('tr.pe-sku-gap')).toBeNull();
  });

  it('typing into a drawn row far down changes that row, and the batch row changes all 625', () => {
    const t = table(rows625);
    t.scrollTo(400 * SKU_ROW_HEIGHT);
    fireEvent.change(t.container.querySelector('tr[data-sku="400"] input[name=price]')!, { target: { value: '12' } });
    const edited = t.onChange.mock.calls.at(-1)![0];
    expect(edited[400].price).toBe('12');
    expect(edited.filter((r) => r.price === '12')).toHaveLength(1);

    const batch = t.container.querySelector<HTMLElement>('tr.pe-sku-batch')!;
    fireEvent.change(batch.querySelector('input[name=batch_stock]')!, { target: { value: '7' } });
    fireEvent.blur(batch.querySelector('input[name=batch_stock]')!);
    const all = t.onChange.mock.calls.at(-1)![0];
    expect(all).toHaveLength(625);
    expect(all.every((r) => r.stock === '7')).toBe(true);
  });
});
