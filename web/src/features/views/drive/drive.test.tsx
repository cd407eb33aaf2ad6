import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import type { AxiosRequestConfig } from 'axios';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { replaceBrowserFeatures } from '../../../desktop/browser';
import { fakeApi } from '../../../test/fakeApi';
import { DriveView } from './DriveView';
import { countText, kindOf, sizeText, tabCounts, uploaderText, type DriveItem } from './driveModel';

const api = vi.hoisted(() => ({ request: (_c: AxiosRequestConfig): Promise<unknown> => Promise.reject(new Error('unset')) }));
vi.mock('../../../core/http', () => ({ apiRequest: (c: AxiosRequestConfig) => api.request(c) }));

const file = (id: number, ext: string, extra: Partial<DriveItem> = {}): DriveItem => ({ id, name: `f${id}.${ext}`, node_type: 1, ext, size: 2048, ...extra });

describe('drive rules', () => {
  it.each([
    { it: file(1, 'PNG'), kind: 'image' },
    { it: file(2, 'mov'), kind: 'video' },
    { it: file(3, 'Pdf'), kind: 'doc' },
    { it: file(4, 'psd'), kind: 'file' },
    { it: { id: 5, node_type: 0, ext: 'png' }, kind: 'folder' },
  ])('$it.ext is $kind', ({ it: item, kind }) => expect(kindOf(item)).toBe(kind));

  it('the 全部 count includes folders, the kind tabs count files only', () => {
    expect(tabCounts([file(1, 'png'), { id: 2, node_type: 0, ext: 'png' }, file(3, 'mp4')])).toEqual({ all: 3, image: 1, video: 1, doc: 0 });
  });

  it.each([
    [0, '—'], [undefined, '—'], [1023, '1023 B'], [1536, '1.5 KB'], [3 * 1024 * 1024, '3.0 MB'],
  ])('size %s reads %s', (n, want) => expect(sizeText(n)).toBe(want));

  it.each([
    [{ key: 'product', count: 3 }, '3个 · 只读 ›'], [{ key: 'note', count: 2 }, '2 ›'], [{ key: 'other', count: 9 }, '9分片 ›'], [{ key: 'kb', count: 0 }, '—'],
  ])('card %o counts %s', (card, want) => expect(countText(card)).toBe(want));

  it.each([[0, '—'], [7, '本人'], [8, '成员8']])('uploader %s is %s', (uid, want) => expect(uploaderText(uid, 7)).toBe(want));
});

describe('DriveView', () => {
  let restore = () => undefined as void;
  afterEach(() => restore());

  const mount = (items: DriveItem[], more: Record<string, unknown> = {}) => {
    const f = fakeApi({ 'GET /api/work/drive/workspace': { cards: [] }, 'GET /api/work/drive/items': items, ...more });
    api.request = f.request;
    const toast = vi.fn();
    render(<DriveView toast={toast} close={() => undefined} />);
    return { f, toast };
  };

  it.each([
    { n: 24, pager: null },
    { n: 25, pager: '1 / 2' },
  ])('$n pictures: pager $pager', async ({ n, pager }) => {
    mount(Array.from({ length: n }, (_, i) => file(i + 1, 'jpg')));
    await screen.findByText('f1.jpg');
    expect(screen.queryByText('上一页') ? screen.getByText('上一页').parentElement!.textContent : null).toBe(pager && `上一页${pager}下一页`);
  });

  it('deleting the previewed item closes the preview and reloads', async () => {
    restore = replaceBrowserFeatures({ confirm: () => true });
    const { f, toast } = mount([file(1, 'txt')], { 'POST /api/work/drive/item/delete': null });
    fireEvent.click((await screen.findByText('f1.txt')).parentElement!.querySelector('.dv-thumb')!);
    expect(await screen.findByText('该类型暂不支持在线预览，可下载后查看')).toBeTruthy();
    const del = screen.getAllByText('删除').at(-1)!;
    fireEvent.click(del);
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已移入回收站', 'success'));
    await waitFor(() => expect(screen.queryByText('该类型暂不支持在线预览，可下载后查看')).toBeNull());
    expect(f.calls.find((c) => c.url === '/api/work/drive/item/delete')?.data).toEqual({ id: 1 });
    expect(f.urls().filter((u) => u === '/api/work/drive/items')).toHaveLength(2);
  });

  it('a source that is not a web address is no download', async () => {
    const opened = vi.fn(() => null);
    restore = replaceBrowserFeatures({ open: opened });
    const { toast } = mount([file(1, 'pdf', { src: 'javascript:alert(1)' })]);
    fireEvent.click((await screen.findByText('f1.pdf')).parentElement!.querySelector('.dv-thumb')!);
    expect(screen.queryAllByText('下载')).toHaveLength(0);
    expect(opened).not.toHaveBeenCalled();
    expect(toast).not.toHaveBeenCalled();
  });

  it('search goes to the server on Enter and the type tab keeps it', async () => {
    const { f } = mount([file(1, 'png'), file(2, 'mp4')]);
    await screen.findByText('f1.png');
    const input = screen.getByPlaceholderText('搜索文件名');
    fireEvent.change(input, { target: { value: ' f1 ' } });
    fireEvent.keyDown(input, { key: 'Enter' });
    await waitFor(() => expect(f.calls.at(-1)?.params).toEqual({ space: 'm', parent_id: 0, type: '', kw: 'f1' }));
    fireEvent.click(screen.getByRole('tab', { name: /视频/ }));
    expect(screen.queryByText('f1.png')).toBeNull();
    expect(screen.getByText('f2.mp4')).toBeTruthy();
    expect(f.calls.filter((c) => c.url === '/api/work/drive/items')).toHaveLength(2);
  });
});
