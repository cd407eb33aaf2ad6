import { describe, expect, it, vi } from 'vitest';
import { call } from './backoffice/api';
import { pictureUrlOf, uploadAll, uploadPicture } from './upload';

vi.mock('./backoffice/api', async (orig) => ({ ...(await orig<typeof import('./backoffice/api')>()), call: vi.fn() }));

const file = (name: string, size: number) => new File([new Uint8Array(size)], name);

function pickedInput() {
  const input = document.createElement('input');
  input.type = 'file';
  // jsdom lets a file input's value be cleared, which is what must happen.
  Object.defineProperty(input, 'value', { value: 'C:\\fakepath\\a.png', writable: true });
  return input;
}

describe('uploadAll', () => {
  it('refuses a file above the limit before any request and clears the input', async () => {
    const send = vi.fn(async () => 'ok');
    const input = pickedInput();
    const out = await uploadAll([file('a.png', 10), file('b.png', 11)], send, { maxBytes: 10, tooLarge: '图片不能超过 5MB' }, input);
    expect(out).toEqual({ ok: false, error: '图片不能超过 5MB', shown: false });
    expect(send).not.toHaveBeenCalled();
    expect(input.value).toBe('');
  });

  it('sends all files at once and keeps their order in the answer', async () => {
    const started: string[] = [];
    const releases: Array<() => void> = [];
    const send = (f: File) => new Promise<string>((r) => {
      started.push(f.name);
      releases.push(() => r(`/u/${f.name}`));
    });
    const done = uploadAll([file('a.png', 1), file('b.png', 1)], send);
    await vi.waitFor(() => expect(started).toEqual(['a.png', 'b.png']));
    releases.reverse().forEach((r) => r());
    expect(await done).toEqual({ ok: true, values: ['/u/a.png', '/u/b.png'] });
  });

  it('reports a failed request as the page text with its reason and still clears the input', async () => {
    const input = pickedInput();
    const out = await uploadAll([file('a.png', 1)], async () => {
      throw new Error('空间不足');
    }, {}, input);
    expect(out).toEqual({ ok: false, error: '上传失败：空间不足', shown: false, failed: true });
    expect(input.value).toBe('');
  });
});

describe('pictureUrlOf', () => {
  it.each([
    { name: 'src inside data', reply: { data: { src: '/a.png' } }, want: '/a.png' },
    { name: 'url inside data', reply: { data: { url: '/b.png' } }, want: '/b.png' },
    { name: 'data wins over the top', reply: { src: '/top.png', data: { url: '/in.png' } }, want: '/in.png' },
    { name: 'src at the top', reply: { src: '/c.png' }, want: '/c.png' },
    { name: 'url at the top', reply: { url: '/d.png' }, want: '/d.png' },
    { name: 'neither', reply: { data: { path: '/e.png' } }, want: null },
    { name: 'not a record', reply: '/f.png', want: null },
  ])('$name', ({ reply, want }) => {
    expect(pictureUrlOf(reply)).toBe(want);
  });
});

describe('uploadPicture', () => {
  it('posts one multipart field "file" to the promoter family and reads the URL', async () => {
    vi.mocked(call).mockResolvedValueOnce({ data: { src: '/p.png' } });
    const f = file('p.png', 3);
    expect(await uploadPicture(f)).toBe('/p.png');
    const [family, c] = vi.mocked(call).mock.calls[0];
    expect(family).toBe('promoter');
    expect(c).toMatchObject({ method: 'post', path: 'upload/image/0/file' });
    expect((c.body as FormData).get('file')).toBe(f);
  });

  it('fails with "上传返回异常" when the reply has no address', async () => {
    vi.mocked(call).mockResolvedValueOnce({ data: {} });
    await expect(uploadPicture(file('p.png', 3))).rejects.toThrow('上传返回异常');
  });
});
