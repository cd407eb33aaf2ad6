import { afterEach, describe, expect, it, vi } from 'vitest';
import { confirmBox, copyText, openWindow, replaceBrowserFeatures, saveFile } from './browser';

describe('saveFile', () => {
  afterEach(() => vi.restoreAllMocks());

  it('clicks a temporary download link and revokes its address afterwards', async () => {
    const created: Blob[] = [];
    const revoked: string[] = [];
    Object.assign(URL, {
      createObjectURL: (b: Blob) => (created.push(b), 'blob:hv/1'),
      revokeObjectURL: (u: string) => revoked.push(u),
    });
    const clicks: Array<{ href: string; download: string; attached: boolean }> = [];
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicks.push({ href: this.href, download: this.download, attached: document.body.contains(this) });
    });
    saveFile('\ufeffa,b', '资金流水.csv', 'text/csv;charset=utf-8');
    expect(clicks).toEqual([{ href: 'blob:hv/1', download: '资金流水.csv', attached: true }]);
    expect(document.querySelectorAll('a').length).toBe(0);
    expect(created[0].type).toBe('text/csv;charset=utf-8');
    await vi.waitFor(() => expect(revoked).toEqual(['blob:hv/1']));
  });
});

describe('replaceBrowserFeatures', () => {
  it('answers the calls until restored', async () => {
    const writes: string[] = [];
    const restore = replaceBrowserFeatures({ confirm: (q) => q === '删除吗？', writeClipboard: async (t) => void writes.push(t) });
    expect([confirmBox('删除吗？'), confirmBox('别的')]).toEqual([true, false]);
    await copyText('x');
    expect(writes).toEqual(['x']);
    restore();
    const confirm = vi.spyOn(window, 'confirm').mockReturnValue(true);
    expect(confirmBox('删除吗？')).toBe(true);
    expect(confirm).toHaveBeenCalledWith('删除吗？');
  });

  it('opens another origin\'s page without an opener', () => {
    const open = vi.spyOn(window, 'open').mockReturnValue(null);
    openWindow('https://example.com/a');
    openWindow('/index.html?popup=1');
    expect(open.mock.calls).toEqual([['https://example.com/a', '_blank', 'noopener'], ['/index.html?popup=1', '_blank', undefined]]);
  });
});
