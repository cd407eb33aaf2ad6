// A lint over the pages' sources: every place that turns a text into markup (an
// editor's HTML setter, innerHTML and its kin, document.write, a frame's srcdoc)
// passes it through sanitizeHtml on that line, or says on that line or the one
// before, after "sanitised:", where the text was cleaned or escaped.
import { readdirSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { describe, expect, it } from 'vitest';

const SRC = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../src');
const SINKS = [
  ['dangerouslySetInnerHTML', /dangerouslySetInnerHTML/],
  ['innerHTML / outerHTML assignment', /\.(?:inner|outer)HTML\s*\+?=(?!=)/],
  ['insertAdjacentHTML', /\binsertAdjacentHTML\s*\(/],
  ['createContextualFragment', /\bcreateContextualFragment\s*\(/],
  ['setHTMLUnsafe', /\bsetHTMLUnsafe\s*\(/],
  ['document.write', /\bdocument\.write(?:ln)?\s*\(/],
  ['wangEditor txt.html / txt.append', /\btxt\.(?:html|append)\s*\(\s*[^)\s]/],
  ['insertHTML command', /['"]insertHTML['"]/],
  ['Tiptap setContent / insertContent', /\b(?:setContent|insertContent|insertContentAt)\s*\(/],
  ['frame srcdoc', /\bsrcDoc\s*=|\.srcdoc\s*=/],
  ['raw HTML in markdown', /rehype-raw|rehypeRaw|allowDangerousHtml/],
];
const CLEAN = /sanitizeHtml\(|sanitised:/;

function sources(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((e) => {
    const p = path.join(dir, e.name);
    if (e.isDirectory()) return e.name === 'test' ? [] : sources(p);
    return /\.(?:ts|tsx)$/.test(e.name) && !/\.test\.tsx?$/.test(e.name) ? [p] : [];
  });
}

// React state setters named setContent (a form's text field) are not editors.
const reactSetter = (file, line) =>
  /\bsetContent\(/.test(line) && !/\.(?:commands|chain\(\))[^;]*setContent\(/.test(line)
  && new RegExp(`\\[\\s*\\w+\\s*,\\s*setContent\\s*\\]\\s*=\\s*useState`).test(readFileSync(file, 'utf8'));

describe('server HTML reaches no sink uncleaned', () => {
  const files = sources(SRC);

  it('finds the sources', () => {
    expect(files.length).toBeGreaterThan(100);
  });

  it('every markup sink cleans or names where its text was cleaned', () => {
    const found = [];
    for (const file of files) {
      const lines = readFileSync(file, 'utf8').split('\n');
      lines.forEach((line, i) => {
        for (const [what, re] of SINKS) {
          if (!re.test(line) || line.trim().startsWith('//') || line.trim().startsWith('*')) continue;
          if (what.startsWith('Tiptap') && reactSetter(file, line)) continue;
          if (CLEAN.test(line) || CLEAN.test(lines[i - 1] ?? '')) continue;
          found.push(`${path.relative(SRC, file)}:${i + 1}: ${what}: ${line.trim()}`);
        }
      });
    }
    expect(found).toEqual([]);
  });

  it('catches an uncleaned sink', () => {
    const line = 'editor.current.txt.html(value);';
    expect(SINKS.some(([, re]) => re.test(line)) && !CLEAN.test(line)).toBe(true);
  });
});
