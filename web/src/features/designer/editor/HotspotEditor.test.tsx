import { fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { FINISH_REFUSAL, type Area } from '../model/hotspot';
import { HotspotEditor } from './HotspotEditor';

const area = (link: string): Area => ({ number: 1, starX: 10, starY: 10, areaWidth: 100, areaHeight: 100, nowImgWidth: 300, nowImgHeight: 300, link });
let restore = () => undefined as void;
afterEach(() => restore());

describe('HotspotEditor', () => {
  it.each([
    { name: 'an unlinked area', areas: [area('')], alerted: true },
    { name: 'no area', areas: [], alerted: true },
    { name: 'a linked area', areas: [area('/pages/index/index')], alerted: false },
  ])('完成 with $name', ({ areas, alerted }) => {
    const alert = vi.fn();
    restore = replaceBrowserFeatures({ alert });
    const done = vi.fn();
    render(<HotspotEditor url="p.png" areas={areas} onClose={() => undefined} onDone={done} />);
    fireEvent.click(screen.getByText('完成'));
    expect(alert.mock.calls).toEqual(alerted ? [[FINISH_REFUSAL]] : []);
    expect(done).toHaveBeenCalledTimes(alerted ? 0 : 1);
  });

  it('adds an area with 添加热区 and shows it unlinked', () => {
    render(<HotspotEditor url="p.png" areas={[]} onClose={() => undefined} onDone={() => undefined} />);
    fireEvent.click(screen.getByText('＋ 添加热区'));
    expect(screen.getByText('热区 1(未设置)')).toBeTruthy();
  });
});
