import { describe, expect, it, vi } from 'vitest';
import sheetText from '../../../assets/designer/icons.svg?raw';
import { ICON_SHEET_ID, installIconSheet, sheetElement } from './iconSheet';
import { registryRows } from './registry';

const svg = (inner: string) => `<svg xmlns="http://www.w3.org/2000/svg">${inner}</svg>`;
const freshDoc = () => document.implementation.createHTMLDocument('t');

describe('sheetElement', () => {
  it('holds a symbol for every icon the registry names', () => {
    const sheet = sheetElement(sheetText, document);
    const ids = new Set(Array.from(sheet?.children ?? [], (s) => s.id));
    const missing = registryRows.map((r) => r.icon.slice(1)).filter((id) => !ids.has(id));
    expect(missing).toEqual([]);
  });

  it.each([
    { name: 'symbols only, scripts and drawings left out', text: svg('<script>alert(1)</script><symbol id="a"/><rect/><symbol id="b"/>'), want: ['a', 'b'] },
    { name: 'symbols without a name left out', text: svg('<symbol/><symbol id="a"/>'), want: ['a'] },
    { name: 'no symbol', text: svg('<rect/>'), want: null },
    { name: 'not SVG', text: '<html><body><symbol id="a"/></body></html>', want: null },
    { name: 'broken markup', text: '<svg xmlns="http://www.w3.org/2000/svg"><symbol id="a">', want: null },
  ])('$name', ({ text, want }) => {
    const sheet = sheetElement(text, document);
    expect(sheet && Array.from(sheet.children, (s) => s.id)).toEqual(want);
  });
});

describe('installIconSheet', () => {
  it('inserts the sheet once however many ask', async () => {
    const doc = freshDoc();
    const load = vi.fn(async () => svg('<symbol id="iconzujian-requ"/>'));
    expect(await Promise.all([installIconSheet(doc, load), installIconSheet(doc, load)])).toEqual([true, true]);
    expect(await installIconSheet(doc, load)).toBe(true);
    expect(load).toHaveBeenCalledTimes(1);
    expect(doc.querySelectorAll(`#${ICON_SHEET_ID}`)).toHaveLength(1);
    expect(doc.getElementById('iconzujian-requ')).not.toBeNull();
  });

  it('leaves the document alone when the sheet cannot be had, and tries again later', async () => {
    const doc = freshDoc();
    expect(await installIconSheet(doc, () => Promise.reject(new Error('icon sheet 404')))).toBe(false);
    expect(doc.getElementById(ICON_SHEET_ID)).toBeNull();
    expect(await installIconSheet(doc, async () => svg('<symbol id="x"/>'))).toBe(true);
    expect(doc.getElementById('x')).not.toBeNull();
  });
});
