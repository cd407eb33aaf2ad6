// Pure rules of the notes page: preparing a stored body for the editor, whether
// HTML holds text, the AI reply as HTML, HTML to Markdown, export file names,
// search matching and the list's time text.

export interface Note {
  id: number;
  title: string;
  body: string;
  tags: string[];
  create_time: number;
  update_time: number;
}

const HTML_START = /<[a-z][a-z0-9-]*(?:\s|>)/i;

/** The body with its tags replaced by spaces. */
export const stripTags = (html: string) => html.replace(/<[^>]*>/g, ' ');

/** True when the HTML shows some text (tags removed, &nbsp; as space). */
export function hasText(html: string): boolean {
  return html.replace(/<[^>]*>/g, '').replace(/&nbsp;/gi, ' ').trim() !== '';
}

/** A stored body as the editor takes it: plain text as paragraphs, no line heights, no alignment on an empty body. */
export function prepareBody(body: string): string {
  let html = body ?? '';
  if (!HTML_START.test(html)) {
    html = html.split(/\r\n|\r|\n/).map((line) => (line.trim() === '' ? '<p></p>' : `<p>${line}</p>`)).join('');
  }
  html = html.replace(/line-height\s*:\s*[^;"']*;?\s*/gi, '');
  if (!hasText(html)) {
    html = html.replace(/\sstyle\s*=\s*"([^"]*)"/gi, (_m, css: string) => {
      const rest = css.replace(/text-align\s*:\s*(?:left|center|right)\s*;?\s*/gi, '').trim();
      return rest ? ` style="${rest}"` : '';
    });
  }
  return html.replace(/\sstyle\s*=\s*"\s*"/gi, '');
}

export const escapeHtml = (s: string) => s.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;').replace(/"/g, '&quot;');

/** The AI's reply text as paragraphs: blocks at two or more line breaks, one paragraph per non-blank line. */
export function aiReplyToHtml(text: string): string {
  return text
    .split(/(?:\r?\n){2,}/)
    .map((block) => block.split(/\r?\n/).filter((l) => l.trim() !== '')
      .map((l) => `<p>${l.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')}</p>`).join(''))
    .filter((b) => b !== '')
    .join('');
}

export function htmlToMarkdown(html: string): string {
  let s = html;
  s = s.replace(/<li[^>]*data-checked="(true|false)"[^>]*>([\s\S]*?)<\/li>/gi, (_m, c: string, inner: string) => `- [${c.toLowerCase() === 'true' ? 'x' : ' '}] ${inner}\n`);
  s = s.replace(/<h([1-6])[^>]*>([\s\S]*?)<\/h\1>/gi, (_m, n: string, inner: string) => `${'#'.repeat(Math.min(Number(n), 4))} ${inner}\n\n`);
  s = s.replace(/<blockquote[^>]*>([\s\S]*?)<\/blockquote>/gi, (_m, inner: string) => `> ${inner}\n\n`);
  s = s.replace(/<pre[^>]*>([\s\S]*?)<\/pre>/gi, (_m, inner: string) => `\`\`\`\n${inner}\n\`\`\`\n`);
  s = s.replace(/<code[^>]*>([\s\S]*?)<\/code>/gi, '`$1`');
  s = s.replace(/<(strong|b)(?:\s[^>]*)?>([\s\S]*?)<\/\1>/gi, '**$2**');
  s = s.replace(/<(em|i)(?:\s[^>]*)?>([\s\S]*?)<\/\1>/gi, '*$2*');
  s = s.replace(/<(u|s|del)(?:\s[^>]*)?>([\s\S]*?)<\/\1>/gi, '$2');
  s = s.replace(/<a\s[^>]*href="([^"]*)"[^>]*>([\s\S]*?)<\/a>/gi, '[$2]($1)');
  s = s.replace(/<ul[^>]*>([\s\S]*?)<\/ul>/gi, (_m, inner: string) => `${inner.replace(/<li[^>]*>([\s\S]*?)<\/li>/gi, '- $1\n')}\n`);
  s = s.replace(/<ol[^>]*>([\s\S]*?)<\/ol>/gi, (_m, inner: string) => {
    let n = 0;
    return `${inner.replace(/<li[^>]*>([\s\S]*?)<\/li>/gi, (_x, item: string) => `${++n}. ${item}\n`)}\n`;
  });
  s = s.replace(/<\/p>/gi, '\n\n').replace(/<[^>]+>/g, '');
  s = s.replace(/&nbsp;/gi, ' ').replace(/&lt;/gi, '<').replace(/&gt;/gi, '>').replace(/&quot;/gi, '"').replace(/&amp;/gi, '&');
  return `${s.replace(/\n{3,}/g, '\n\n').trim()}\n`;
}

/** The export file name: the title (or 笔记) with characters no file system takes replaced by "_". */
export function exportName(title: string, ext: string): string {
  return `${(title || '笔记').replace(/[\\/:*?"<>|]/g, '_')}${ext}`;
}

/** The search over title, tags and body text; an empty search matches every note. */
export function noteMatches(n: Pick<Note, 'title' | 'tags' | 'body'>, search: string): boolean {
  const q = search.trim().toLowerCase();
  if (!q) return true;
  return `${n.title} ${n.tags.join(' ')} ${stripTags(n.body)}`.toLowerCase().includes(q);
}

/** The list's time: month-day hour:minute of update_time, else create_time; nothing when both are 0. */
export function noteTime(n: Pick<Note, 'update_time' | 'create_time'>): string {
  const t = Number(n.update_time) || Number(n.create_time) || 0;
  if (!t) return '';
  const d = new Date(t * 1000);
  const two = (v: number) => String(v).padStart(2, '0');
  return `${two(d.getMonth() + 1)}-${two(d.getDate())} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

/** A note as the page keeps it, from whatever the server sent. */
export function readNote(raw: unknown): Note {
  const r = (raw && typeof raw === 'object' ? raw : {}) as Record<string, unknown>;
  return {
    id: Number(r.id) || 0,
    title: typeof r.title === 'string' ? r.title : '',
    body: typeof r.body === 'string' ? r.body : '',
    tags: Array.isArray(r.tags) ? r.tags.filter((t): t is string => typeof t === 'string') : [],
    create_time: Number(r.create_time) || 0,
    update_time: Number(r.update_time) || 0,
  };
}
