import { describe, expect, it } from 'vitest';
import { PARAM_SHAPE, SPEC_SHAPE, rowsOf, splitValues, templateValue } from './templates';

describe('template values', () => {
  it.each([
    ['红，蓝, 绿\n白', ['红', '蓝', '绿', '白']],
    ['S,M,,L', ['S', 'M', 'L']],
    ['  一 \r\n\r\n二 ', ['一', '二']],
    ['，, \n', []],
  ])('%j splits into %j', (text, values) => {
    expect(splitValues(text)).toEqual(values);
  });

  it('builds each shape from the rows, leaving out rows without a name', () => {
    const rows = [{ name: ' 颜色 ', values: '红，蓝, 绿\n白' }, { name: '  ', values: '无名' }];
    expect(templateValue(rows, SPEC_SHAPE)).toEqual([{ value: '颜色', detail: ['红', '蓝', '绿', '白'] }]);
    expect(templateValue(rows, PARAM_SHAPE)).toEqual([{ name: '颜色', values: ['红', '蓝', '绿', '白'] }]);
  });

  it('opens a stored template with its values joined by "，", and one empty row when it has none', () => {
    expect(rowsOf([{ value: '尺码', detail: ['S', 'M'] }], SPEC_SHAPE)).toEqual([{ name: '尺码', values: 'S，M' }]);
    expect(rowsOf(undefined, PARAM_SHAPE)).toEqual([{ name: '', values: '' }]);
    expect(rowsOf([], SPEC_SHAPE)).toEqual([{ name: '', values: '' }]);
  });
});
