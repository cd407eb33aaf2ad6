// Document links inside an agent reply: markdown links and bare URLs that point
// at exported documents become file cards, and are taken out of the text above
// the cards.
import type { AgentFile } from './types';

const DOC_EXT = /\.(?:docx?|xlsx?|pdf|csv|zip)(?:\?.*)?$/i;
const EXPORT_PATH = '/v1/export/file/';

function pathOf(url: string): string {
  try {
    return new URL(url, 'http://x').pathname;
  } catch {
    return url.split(/[?#]/)[0];
  }
}

export function isDocumentUrl(url: string): boolean {
  if (url.includes(EXPORT_PATH)) return true;
  const noHash = url.split('#')[0];
  return DOC_EXT.test(pathOf(noHash)) || DOC_EXT.test(noHash);
}

const cutTail = (url: string) => url.replace(/[)，。；\s]+$/u, '');

export function cardName(url: string): string {
  const seg = pathOf(url).split('/').filter(Boolean).pop() ?? '';
  if (!seg) return '导出文件';
  try {
    return decodeURIComponent(seg);
  } catch {
    return seg;
  }
}

// [text](url) with ASCII or full-width parentheses and spaces around the URL.
const MD_LINK = /\[([^\]]*)\][(（]\s*([^\s)）]+)\s*[)）]/gu;
const BARE_URL = /(?:https?:\/\/|\/v1\/export\/file\/)[^\s<>()，。]+/gu;

interface Found {
  url: string;
  whole: string;
}

function markdownDocLinks(text: string): Found[] {
  const out: Found[] = [];
  for (const m of text.matchAll(MD_LINK)) {
    const url = cutTail(m[2]);
    if (isDocumentUrl(url)) out.push({ url, whole: m[0] });
  }
  return out;
}

function bareDocUrls(text: string): Found[] {
  const out: Found[] = [];
  for (const m of text.matchAll(BARE_URL)) {
    const url = cutTail(m[0]);
    if (isDocumentUrl(url)) out.push({ url, whole: m[0] });
  }
  return out;
}

export interface FileCards {
  cards: AgentFile[];
  /** The text to show above the cards. */
  text: string;
}

/** The message's files followed by the document links of its text not already among them. */
export function fileCards(text: string, files: AgentFile[]): FileCards {
  const cards = [...files];
  const seen = new Set(files.map((f) => f.url));
  const links = markdownDocLinks(text);
  const found = links.length > 0 ? links : bareDocUrls(text);
  for (const f of found) {
    if (seen.has(f.url)) continue;
    seen.add(f.url);
    cards.push({ name: cardName(f.url), url: f.url });
  }
  if (cards.length === 0) return { cards, text };
  let shown = text.replace(new RegExp(`\\s*${MD_LINK.source}`, 'gu'), (whole, _t: string, url: string) =>
    isDocumentUrl(cutTail(url)) ? '' : whole);
  shown = shown.replace(new RegExp(`\\s*(${BARE_URL.source})`, 'gu'), (whole, u: string) => {
    const url = cutTail(u);
    return DOC_EXT.test(url) ? u.slice(url.length) : whole;
  });
  return { cards, text: shown.trim() };
}
