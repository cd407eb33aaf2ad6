import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setErpRequest } from '../../../list/erp/api';
import { Library } from './Library';
import { exportName, exportText, extLabel, fileTime, openable, uploadTarget } from './library';

afterEach(() => setErpRequest(null));

const now = new Date(2024, 5, 15, 12, 0);
const sec = (d: Date) => d.getTime() / 1000;

describe('library texts', () => {
  it.each([
    [sec(new Date(2024, 5, 15, 9, 5)), '今天 09:05'],
    [sec(new Date(2024, 0, 2, 18, 30)), '01-02 18:30'],
    [sec(new Date(2023, 11, 31, 23, 0)), '2023-12-31'],
    [0, '—'],
  ])('time %s shows %s', (t, shown) => expect(fileTime(t, now)).toBe(shown));
  it.each([
    [{ ext: 'pdf' }, 'PDF'],
    [{ ext: '', cat: '笔记' }, 'MD'],
    [{ ext: '', cat: '文件素材' }, '—'],
  ])('extension of %o is %s', (f, label) => expect(extLabel(f)).toBe(label));
  it.each([['全部文件', '文件素材'], ['笔记', '文件素材'], ['合同文档', '合同文档']])('uploads from %s go to %s', (cat, to) => expect(uploadTarget(cat)).toBe(to));
  it.each([
    ['https://a.example/x.pdf', 'https://a.example/x.pdf'],
    ['http://a.example/', 'http://a.example/'],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['', null],
  ])('the address %j opens as %j', (url, opened) => expect(openable(url)).toBe(opened));
  it('the list export quotes every field, ends lines with CR LF and is named by category and UTC day', () => {
    const text = exportText([{ name: '=HYPERLINK("x")', cat: '笔记', size: 1536, uploader: '我', src: '上传', updated_at: 0, shared: 1 }], now);
    expect(text).toBe('\ufeff"文件名","分类","大小","上传人","来源","更新时间","共享"\r\n"\'=HYPERLINK(""x"")","笔记","2 KB","我","上传","—","已共享"');
    expect(exportName('合同文档', new Date(Date.UTC(2024, 0, 1, 23, 30)))).toBe('网盘资料_合同文档_2024-01-01.csv');
  });
});

it('uploads each chosen file one at a time to 文件素材 while 笔记 is shown, refusing one over 200 MB before sending', async () => {
  const sent: string[] = [];
  setErpRequest(async (c) => {
    if (c.method === 'post') {
      const form = c.data as FormData;
      sent.push(`${String(form.get('cat'))} ${(form.get('file') as File).name}`);
    }
    return { list: [] };
  });
  const toast = vi.fn();
  render(<Library toast={toast} cat="笔记" onBack={() => undefined} />);
  const big = new File(['x'], 'big.mov');
  Object.defineProperty(big, 'size', { value: 200 * 1024 * 1024 + 1 });
  const files = [new File(['a'], 'a.png'), big, new File(['b'], 'b.txt'), new File(['c'], 'c.pdf')];
  fireEvent.change(screen.getByLabelText('选择文件'), { target: { files } });
  await waitFor(() => expect(toast).toHaveBeenCalledWith('已上传 3 个文件到「文件素材」', 'success'));
  expect(sent).toEqual(['文件素材 a.png', '文件素材 b.txt', '文件素材 c.pdf']);
  expect(toast).toHaveBeenCalledWith('big.mov：单文件上限 200 MB', 'success');
});
