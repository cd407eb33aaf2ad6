// The description editor on wangEditor 4: 600 px high, pictures kept as base64,
// no network-picture menu, and a last button "插图" that inserts pictures from
// the material library. Changes reach the form 300 ms after typing stops. The
// first non-empty value that arrives once the editor is ready is loaded into it
// once, cleaned of anything that could run; later outside values are not pushed
// in, so typing is never overwritten.
// The editor is made in the effect and destroyed in its cleanup, so React's
// development double effects leave one editor.
import './product.css';
import { useEffect, useRef, useState } from 'react';
import type E from 'wangeditor';
import { sanitizeHtml } from '../../../core/sanitizeHtml';
import { MediaLibrary } from '../../../ui/media/MediaLibrary';

export const EDITOR_MENUS = [
  'head', 'table', 'bold', 'fontSize', 'fontName', 'italic', 'underline', 'strikeThrough', 'indent', 'lineHeight', 'foreColor',
  'backColor', 'link', 'list', 'justify', 'quote', 'emoticon', 'image', 'video', 'code', 'splitLine',
];
const INSERT_KEY = 'hvInsertPicture';

/** The picture elements inserted for the chosen addresses (escaped: they come from the server). */
export const pictureHtml = (urls: readonly string[]) =>
  urls.map((u) => `<img src="${u.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;')}" style="max-width:100%;"/>`).join('');

export function RichTextEditor({ value, onChange }: { value: string; onChange(html: string): void }) {
  const box = useRef<HTMLDivElement>(null);
  const editor = useRef<E | null>(null);
  const loaded = useRef(false);
  const change = useRef(onChange);
  change.current = onChange;
  const [ready, setReady] = useState(false);
  const [picking, setPicking] = useState(false);

  useEffect(() => {
    let gone = false;
    let made: E | null = null;
    void import('wangeditor').then(({ default: Editor }) => {
      if (gone || !box.current) return;
      class InsertPicture extends Editor.BtnMenu {
        constructor(editorHost: E) {
          super(Editor.$('<div class="w-e-menu" data-title="插图">插图</div>'), editorHost);
        }
        clickHandler() {
          setPicking(true);
        }
        tryChangeActive() {}
      }
      made = new Editor(box.current);
      made.config.height = 600;
      made.config.menus = [...EDITOR_MENUS];
      made.config.showLinkImg = false;
      made.config.showFullScreen = false;
      made.config.uploadImgShowBase64 = true;
      made.config.compatibleMode = () => true;
      made.config.onchangeTimeout = 300;
      made.config.onchange = (html: string) => change.current(html);
      made.menus.extend(INSERT_KEY, InsertPicture);
      made.config.menus.push(INSERT_KEY);
      made.create();
      editor.current = made;
      setReady(true);
    });
    return () => {
      gone = true;
      made?.destroy();
      editor.current = null;
      loaded.current = false;
      setReady(false);
    };
  }, []);

  useEffect(() => {
    if (!ready || loaded.current || !value || !editor.current) return;
    loaded.current = true;
    // The server's description: cleaned, so no handler in it runs in this window.
    editor.current.txt.html(sanitizeHtml(value));
  }, [ready, value]);

  return (
    <>
      <div ref={box} className="pe-rich" />
      <MediaLibrary open={picking} multi onClose={() => setPicking(false)} onConfirm={(urls) => {
        setPicking(false);
        editor.current?.cmd.do('insertHTML', sanitizeHtml(pictureHtml(urls)));
      }} />
    </>
  );
}
