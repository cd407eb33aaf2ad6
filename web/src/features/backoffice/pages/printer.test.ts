import { describe, expect, it } from 'vitest';
import { copies, printerBody, printerFields, printerForm, PRINTER_DEFAULTS } from './printer';

describe('copies', () => {
  it.each([
    { v: 3, want: 3 }, { v: '2', want: 2 }, { v: 0, want: 1 }, { v: -4, want: 1 }, { v: 1.5, want: 1 }, { v: 'x', want: 1 }, { v: '', want: 1 },
  ])('$v prints $want', ({ v, want }) => {
    expect(copies(v)).toBe(want);
  });
});

describe('printerForm', () => {
  it.each([
    { name: 'a new printer is the defaults', row: null, want: PRINTER_DEFAULTS },
    { name: 'empty row values keep the defaults', row: { printer_name: '前台', times: '', print_type: null, type: 1 }, want: { ...PRINTER_DEFAULTS, printer_name: '前台', type: 1 } },
    { name: 'numbers from text', row: { times: '3', status: '0' }, want: { ...PRINTER_DEFAULTS, times: 3, status: 0 } },
  ])('$name', ({ row, want }) => {
    expect(printerForm(row)).toEqual(want);
  });
});

describe('printerBody', () => {
  it('a Feie printer sends no secret and a mended copy count', () => {
    const body = printerBody({ ...printerForm(null), type: 1, printer_name: ' 后厨 ', printer_secret: 'left over', times: 0 });
    expect(body).toMatchObject({ type: 1, printer_name: '后厨', printer_secret: '', times: 1 });
  });
  it.each([
    { type: 0, want: ['应用ID', '用户ID', '应用密匙', '终端号'] },
    { type: 1, want: ['USER', 'UKEY', '飞鹅云SN'] },
  ])('type $type asks for $want', ({ type, want }) => {
    expect(printerFields(type).map((f) => f.label)).toEqual(want);
  });
});
