import { describe, expect, it } from 'vitest';
import { areaFromDrag, finishRefusal, fitPicture, moveArea, nextArea, removeArea, resizeArea, type Area } from './hotspot';

const pic = { w: 300, h: 600 };
const at = (number: number, x: number, y: number, link = ''): Area => ({ number, starX: x, starY: y, areaWidth: 100, areaHeight: 100, nowImgWidth: 300, nowImgHeight: 600, link });

describe('hotspot areas', () => {
  it.each([
    { name: 'an 8 × 40 drag', a: { x: 20, y: 20 }, b: { x: 28, y: 60 }, want: null },
    { name: 'an 11 × 11 drag drawn backwards', a: { x: 31, y: 31 }, b: { x: 20, y: 20 }, want: { starX: 20, starY: 20, areaWidth: 11, areaHeight: 11 } },
    { name: 'a drag past the edge is cut at the picture', a: { x: 250, y: 10 }, b: { x: 400, y: 50 }, want: { starX: 250, areaWidth: 50 } },
  ])('$name', ({ a, b, want }) => {
    const got = areaFromDrag([], a, b, pic);
    if (want === null) expect(got).toBeNull();
    else expect(got).toMatchObject({ number: 1, nowImgWidth: 300, nowImgHeight: 600, ...want });
  });

  it.each([
    { name: 'the first', areas: [], want: { starX: 10, starY: 10 } },
    { name: 'beside the last', areas: [at(1, 10, 10)], want: { starX: 120, starY: 10 } },
    { name: 'a new row at the right edge', areas: [at(1, 10, 10), at(2, 120, 10)], want: { starX: 10, starY: 120 } },
  ])('添加热区 places $name', ({ areas, want }) => {
    expect(nextArea(areas, pic)).toMatchObject({ ...want, areaWidth: 100, areaHeight: 100, number: areas.length + 1 });
  });

  it('keeps moves inside the picture, sizes at least 10 × 10, and renumbers after a removal', () => {
    expect(moveArea(at(1, 10, 10), 500, -50, pic)).toMatchObject({ starX: 200, starY: 0 });
    expect(resizeArea(at(1, 10, 10), -200, 1000, pic)).toMatchObject({ areaWidth: 10, areaHeight: 590 });
    expect(removeArea([at(1, 0, 0), at(2, 0, 0), at(3, 0, 0)], 0).map((a) => a.number)).toEqual([1, 2]);
  });

  it.each([
    { name: 'no area', areas: [], refused: true },
    { name: 'an unlinked area', areas: [at(1, 0, 0, '/pages/index/index'), at(2, 0, 0)], refused: true },
    { name: 'every area linked', areas: [at(1, 0, 0, '/pages/index/index')], refused: false },
  ])('完成 with $name', ({ areas, refused }) => {
    expect(finishRefusal(areas) !== null).toBe(refused);
  });

  it.each([
    { name: 'a wide picture fills the width', natural: { w: 750, h: 300 }, want: { w: 600, h: 240 } },
    { name: 'a tall picture fills the height', natural: { w: 750, h: 1500 }, want: { w: 200, h: 400 } },
  ])('$name', ({ natural, want }) => {
    expect(fitPicture(natural, { w: 600, h: 400 })).toEqual(want);
  });
});
