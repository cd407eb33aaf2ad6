// The one cleaner of HTML that comes from a server (product descriptions, notes,
// the designer's rich text, agent documents) before it reaches an editor, a frame
// or the DOM. DOMPurify does the parsing and the element and attribute rules;
// this module narrows them to what the pages show:
//   - formatting, lists, tables, headings, quotes, code, pictures, videos, links;
//   - links only to http(s), mailto and tel (or a #fragment), opened outside
//     the app without an opener;
//   - pictures from http(s), data:image/… (the description editor keeps pasted
//     pictures as base64) and plain absolute paths; video and audio from http(s);
//   - no script, style sheet, frame, object, embed, form or form control, no SVG
//     or MathML islands, no event handler, no srcset, and no inline style that
//     lifts content out of its box (position fixed/absolute/sticky), so a hostile
//     text can neither run nor lay a fake screen over the window.
// The page's content policy forbids inline script too; this is the first line.
import DOMPurify from 'dompurify';

export interface SanitizeOptions {
  /** Keep <style> elements: only for documents shown in a sandboxed frame of their own. */
  styleSheets?: boolean;
}

const FORBID_TAGS = [
  'script', 'style', 'link', 'meta', 'base', 'title', 'iframe', 'frame', 'frameset', 'object', 'embed', 'applet', 'portal',
  'form', 'input', 'button', 'textarea', 'select', 'option', 'optgroup', 'datalist', 'output', 'keygen', 'dialog',
  'template', 'noscript', 'noembed', 'noframes', 'xmp', 'plaintext', 'listing', 'marquee', 'svg', 'math',
];
const FORBID_ATTR = ['srcset', 'imagesrcset', 'formaction', 'action', 'ping', 'xlink:href', 'autofocus', 'contenteditable'];
const ADD_ATTR = ['target'];

const WEB = /^https?:\/\//i;
const LINK = /^(?:https?:\/\/|mailto:|tel:|#)/i;
const DATA_PICTURE = /^data:image\/(?:png|jpe?g|gif|webp|bmp|x-icon|avif);/i;
// An absolute path on the same origin, but never the shell's own answer paths.
const PLAIN_PATH = /^\/(?![/\\])(?!\.hv(?:\/|$))/i;
const PICTURE_TAGS = new Set(['IMG']);
const MEDIA_TAGS = new Set(['VIDEO', 'AUDIO', 'SOURCE', 'TRACK']);
const LIFTING = /^(?:fixed|absolute|sticky)$/i;

// Control characters and white space that browsers drop inside a scheme ("java\tscript:").
// eslint-disable-next-line no-control-regex -- the control characters are what is looked for
const compact = (v: string) => v.replace(/[\u0000-\u0020\u007f-\u009f\u00ad\u200b-\u200f\u2028\u2029\ufeff]/g, '');

function pictureAllowed(v: string): boolean {
  const c = compact(v);
  return WEB.test(c) || DATA_PICTURE.test(c) || PLAIN_PATH.test(c);
}

function keepOrDrop(el: Element, name: string, ok: (v: string) => boolean) {
  const v = el.getAttribute(name);
  if (v !== null && !ok(v)) el.removeAttribute(name);
}

function cleanStyle(el: HTMLElement) {
  const style = el.style;
  if (!style || !el.hasAttribute('style')) return;
  if (LIFTING.test(style.position)) style.removeProperty('position');
  for (let i = style.length - 1; i >= 0; i--) {
    const prop = style.item(i);
    const value = style.getPropertyValue(prop);
    // Pictures in a style follow the picture rules; old engines' script hooks never pass.
    const urls = [...value.matchAll(/url\(\s*(['"]?)(.*?)\1\s*\)/gi)].map((m) => m[2]);
    if (/expression\s*\(|behavior|binding/i.test(`${prop}:${value}`) || urls.some((u) => !pictureAllowed(u))) style.removeProperty(prop);
  }
  // Written back from what the engine parsed: declarations it could not read go.
  const css = style.cssText.trim();
  if (css) el.setAttribute('style', css);
  else el.removeAttribute('style');
}

let hooked = false;
function hook() {
  if (hooked) return;
  hooked = true;
  DOMPurify.addHook('afterSanitizeAttributes', (node) => {
    if (!(node instanceof Element)) return;
    const tag = node.tagName.toUpperCase();
    if (tag === 'A' || tag === 'AREA') {
      keepOrDrop(node, 'href', (v) => LINK.test(compact(v)));
      const href = node.getAttribute('href');
      if (href && !href.startsWith('#')) {
        node.setAttribute('target', '_blank');
        node.setAttribute('rel', 'noopener noreferrer');
      } else {
        node.removeAttribute('target');
      }
    } else {
      node.removeAttribute('target');
    }
    if (PICTURE_TAGS.has(tag)) keepOrDrop(node, 'src', pictureAllowed);
    if (MEDIA_TAGS.has(tag)) keepOrDrop(node, 'src', (v) => WEB.test(compact(v)));
    if (tag === 'VIDEO') keepOrDrop(node, 'poster', pictureAllowed);
    // Background pictures of old table markup.
    keepOrDrop(node, 'background', pictureAllowed);
    if (node instanceof HTMLElement) cleanStyle(node);
  });
}

/**
 * Server HTML as markup that runs nothing: the only way server HTML reaches an
 * editor (wangEditor, Tiptap), a frame's document or the DOM.
 */
export function sanitizeHtml(html: unknown, options: SanitizeOptions = {}): string {
  if (html === null || html === undefined) return '';
  const text = typeof html === 'string' ? html : String(html);
  if (text === '') return '';
  if (!DOMPurify.isSupported) return '';
  hook();
  return DOMPurify.sanitize(text, {
    USE_PROFILES: { html: true },
    FORBID_TAGS: options.styleSheets ? FORBID_TAGS.filter((t) => t !== 'style') : FORBID_TAGS,
    ADD_TAGS: options.styleSheets ? ['style'] : [],
    FORBID_ATTR,
    ADD_ATTR,
    ALLOW_UNKNOWN_PROTOCOLS: false,
    FORCE_BODY: true,
    WHOLE_DOCUMENT: false,
    RETURN_TRUSTED_TYPE: false,
  });
}
