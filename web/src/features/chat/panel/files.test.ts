import { describe, expect, it } from 'vitest';
import { cardSubLine, isExecutableName, menuPosition, previewDocument, previewUrlOf } from './files';
import { clampWidth, storedWidth } from './insights';

describe('file cards', () => {
  it.each([
    { name: 'Word', file: 'a.docx', size: 0, want: 'Word 文档' },
    { name: 'old Word', file: 'a.DOC', size: 10, want: 'Word 文档 · 10 B' },
    { name: 'xlsx is a sheet', file: 'a.xlsx', size: 1536, want: 'Excel 表格 · 2 KB' },
    { name: 'xls is a plain file', file: 'a.xls', size: 0, want: '文件' },
    { name: 'PDF in megabytes', file: 'a.pdf', size: 1572864, want: 'PDF 文档 · 1.5 MB' },
    { name: 'no extension', file: 'README', size: 1023, want: '文件 · 1023 B' },
  ])('$name', ({ file, size, want }) => expect(cardSubLine(file, size)).toBe(want));

  it.each([
    { name: 'room below', btn: { right: 500, top: 100, bottom: 120 }, want: { left: 340, top: 126 } },
    { name: 'no room below goes above', btn: { right: 500, top: 600, bottom: 620 }, want: { left: 340, top: 384 } },
    { name: 'kept inside the left and top edges', btn: { right: 50, top: 100, bottom: 560 }, want: { left: 8, top: 8 } },
    { name: 'kept inside the right edge', btn: { right: 1000, top: 10, bottom: 30 }, want: { left: 630, top: 36 } },
  ])('menu: $name', ({ btn, want }) => expect(menuPosition(btn, { width: 800, height: 700 })).toEqual(want));

  it.each([
    { name: 'a program', file: 'setup.exe', want: true },
    { name: 'a script with trailing dots', file: 'run.BAT. ', want: true },
    { name: 'a shortcut', file: 'x.lnk', want: true },
    { name: 'a document', file: '周报.xlsx', want: false },
    { name: 'a PDF', file: 'a.pdf', want: false },
  ])('executable: $name', ({ file, want }) => expect(isExecutableName(file)).toBe(want));

  it('the preview address and a document that forbids scripts', () => {
    expect(previewUrlOf('http://h/v1/export/file/a.docx')).toBe('http://h/v1/export/preview/a.docx');
    const doc = previewDocument('<p>x</p>', true);
    expect(doc).toContain("default-src 'none'");
    expect(doc).toContain('padding:18px 20px');
    expect(previewDocument('', false)).toContain('max-width:820px');
  });

  it.each([
    { name: 'nothing stored', raw: null, want: 340 },
    { name: 'below the minimum', raw: '200', want: 340 },
    { name: 'a good width', raw: '500', want: 500 },
    { name: 'garbage', raw: 'wide', want: 340 },
  ])('stored width: $name', ({ raw, want }) => expect(storedWidth(raw)).toBe(want));

  it('drag width stays between 260 and 0.62 of the window', () => {
    expect(clampWidth(100, 1000)).toBe(260);
    expect(clampWidth(900, 1000)).toBe(620);
    expect(clampWidth(500, 300)).toBe(260);
  });
});
