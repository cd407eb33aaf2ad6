import { afterEach, describe, expect, it, vi } from 'vitest';
import { SAVE_DELAY_MS, SAVED_SHOWN_MS, createNoteSaver, type SaveIndicator } from './noteSaver';
import { markdownDocument, printDocument, wordDocument } from './noteExport';
import { aiReplyToHtml, exportName, hasText, htmlToMarkdown, noteMatches, noteTime, prepareBody, type Note } from './noteText';

describe('prepareBody', () => {
  it.each([
    { name: 'plain lines become paragraphs, a blank line an empty one', body: 'a\n\nb', want: '<p>a</p><p></p><p>b</p>' },
    { name: 'lines keep their own spaces', body: ' a \r\nb', want: '<p> a </p><p>b</p>' },
    { name: 'a "<" that starts no tag is still plain text', body: '1 <2 and a<b', want: '<p>1 <2 and a<b</p>' },
    { name: 'line heights go', body: '<p style="line-height: 2; color: red">x</p>', want: '<p style="color: red">x</p>' },
    { name: 'alignment stays on a body with text', body: '<p style="text-align: center">x</p>', want: '<p style="text-align: center">x</p>' },
    { name: 'alignment goes on a body without text, empty styles too', body: '<p style="text-align: center">&nbsp;</p>', want: '<p>&nbsp;</p>' },
    { name: 'upper-case tags are HTML', body: '<P>x</P>', want: '<P>x</P>' },
  ])('$name', ({ body, want }) => expect(prepareBody(body)).toBe(want));
});

describe('htmlToMarkdown', () => {
  it.each([
    { name: 'an ordered list counts its own items', html: '<ol><li><p>甲</p></li><li><p>乙</p></li></ol>', want: '1. 甲\n\n2. 乙\n' },
    { name: 'two ordered lists count from 1 each', html: '<ol><li>a</li></ol><ol><li>b</li></ol>', want: '1. a\n\n1. b\n' },
    { name: 'unordered items', html: '<ul><li>a</li><li>b</li></ul>', want: '- a\n- b\n' },
    { name: 'task items', html: '<ul data-type="taskList"><li data-checked="true">done</li><li data-checked="false">todo</li></ul>', want: '- [x] done\n- [ ] todo\n' },
    { name: 'headings, h4 and below as ####', html: '<h1>A</h1><h3>C</h3><h5>E</h5>', want: '# A\n\n### C\n\n#### E\n' },
    { name: 'inline marks and links', html: '<p><strong>b</strong> <em>i</em> <u>u</u> <code>c</code> <a href="https://x.cn" rel="n">x</a></p>', want: '**b** *i* u `c` [x](https://x.cn)\n' },
    { name: 'quote and code block', html: '<blockquote>q</blockquote><pre>let a</pre>', want: '> q\n\n```\nlet a\n```\n' },
    { name: 'entities decode, blank runs collapse', html: '<p>a&nbsp;&lt;b&gt; &amp; &quot;c&quot;</p><p></p><p></p><p>d</p>', want: 'a <b> & "c"\n\nd\n' },
  ])('$name', ({ html, want }) => expect(htmlToMarkdown(html)).toBe(want));
});

describe('note helpers', () => {
  it.each([
    ['a\nb\n\n\nc', '<p>a</p><p>b</p><p>c</p>'],
    ['x < y & z\n  \n', '<p>x &lt; y &amp; z</p>'],
    ['\n\n', ''],
  ])('AI reply %j as HTML', (text, want) => expect(aiReplyToHtml(text)).toBe(want));

  it.each([
    ['a/b:c', '.doc', 'a_b_c.doc'], ['', '.md', '笔记.md'], ['x\\y*?"<>|z', '.md', 'x_y______z.md'],
  ])('file name of %j', (title, ext, want) => expect(exportName(title, ext)).toBe(want));

  it.each([['<p></p><p>&nbsp;</p>', false], ['<p> x</p>', true], ['', false]])('%j has text: %s', (h, want) => expect(hasText(h)).toBe(want));

  const n = { title: '周会', tags: ['供应商'], body: '<p>Call <b>Lee</b></p>' };
  it.each([['', true], ['  周会 ', true], ['供应商', true], ['call', true], ['LEE', true], ['<b>', false], ['p', false]])('search %j matches: %s', (q, want) => expect(noteMatches(n, q)).toBe(want));

  it('times read month-day hour:minute, update before create, nothing for 0', () => {
    const t = new Date(2026, 2, 7, 9, 5).getTime() / 1000;
    expect(noteTime({ update_time: t, create_time: 1 })).toBe('03-07 09:05');
    expect(noteTime({ update_time: 0, create_time: t })).toBe('03-07 09:05');
    expect(noteTime({ update_time: 0, create_time: 0 })).toBe('');
  });

  it('exports escape the title in HTML and keep the content', () => {
    const evil = '<img src=x onerror=alert(1)>';
    expect(printDocument(evil, '<p>x</p>')).not.toContain('<img');
    expect(printDocument(evil, '<p>x</p>')).toContain('<h1>&lt;img src=x onerror=alert(1)&gt;</h1><p>x</p>');
    const w = wordDocument('a/b:c', '<p>x</p>');
    expect([w.name, w.type, w.text.startsWith('\uFEFF<html xmlns:o="urn:schemas-microsoft-com:office:office"')]).toEqual(['a_b_c.doc', 'application/msword;charset=utf-8', true]);
    expect(markdownDocument('', '<p>x</p>')).toEqual({ name: '笔记.md', text: '# \n\nx\n', type: 'text/markdown;charset=utf-8' });
  });
});

describe('autosave', () => {
  afterEach(() => vi.useRealTimers());
  const note = (id: number, body: string): Note => ({ id, title: `t${id}`, body, tags: [], create_time: 0, update_time: 0 });

  const setup = () => {
    vi.useFakeTimers();
    const sent: Note[] = [];
    const marks: SaveIndicator[] = [];
    const saver = createNoteSaver({
      send: async (n) => { sent.push(n); return { id: n.id, update_time: 5 }; },
      saved: () => undefined, failed: () => undefined, indicator: (s) => marks.push(s),
    });
    return { sent, marks, saver };
  };

  it('typing sends one save 800 ms after the last key; saved shows 1.5 s', async () => {
    const { sent, marks, saver } = setup();
    for (const body of ['a', 'ab', 'abc']) { saver.schedule(note(1, body)); await vi.advanceTimersByTimeAsync(500); }
    expect(sent).toHaveLength(0);
    await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS - 500);
    expect(sent.map((n) => n.body)).toEqual(['abc']);
    expect(marks.at(-1)).toBe('saved');
    await vi.advanceTimersByTimeAsync(SAVED_SHOWN_MS - 1);
    expect(marks.at(-1)).toBe('saved');
    await vi.advanceTimersByTimeAsync(1);
    expect(marks.filter((m, i) => m !== marks[i - 1])).toEqual(['saving', 'saved', '']);
  });

  it('editing A, then B within 800 ms, saves both', async () => {
    const { sent, saver } = setup();
    saver.schedule(note(1, 'A edit'));
    await vi.advanceTimersByTimeAsync(300);
    saver.schedule(note(2, 'B edit'));
    await vi.advanceTimersByTimeAsync(SAVE_DELAY_MS);
    expect(sent.map((n) => [n.id, n.body])).toEqual([[1, 'A edit'], [2, 'B edit']]);
  });

  it('notes without a positive id are not saved; flush sends what waits', async () => {
    const { sent, marks, saver } = setup();
    saver.schedule(note(0, 'x'));
    expect(marks).toEqual([]);
    saver.schedule(note(3, 'y'));
    saver.flush();
    await vi.advanceTimersByTimeAsync(0);
    expect(sent.map((n) => n.id)).toEqual([3]);
  });
});
