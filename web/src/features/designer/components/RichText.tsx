// Stored rich text (HTML from the store's data) drawn in a frame without
// scripts, cleaned first: nothing in it runs on the app's origin or reaches the bridge. The
// frame keeps the same origin only so that its height can follow the content.
import { useState } from 'react';
import { sanitizeHtml } from '../../../core/sanitizeHtml';

const escapeStyle = (css: string) => css.replace(/</g, '');

export function RichText({ html, style }: { html: string; style: string }) {
  const [height, setHeight] = useState(42);
  const doc = `<!doctype html><meta charset="utf-8"><style>html,body{margin:0}body{${escapeStyle(style)};word-break:break-all;overflow-wrap:anywhere}img{max-width:100%}</style><body>${sanitizeHtml(html)}</body>`;
  return (
    <iframe
      className="dz-richtext"
      title="富文本"
      sandbox="allow-same-origin"
      srcDoc={doc /* sanitised: the body is cleaned above */}
      style={{ width: '100%', height, border: 0, display: 'block' }}
      onLoad={(e) => {
        const b = e.currentTarget.contentDocument?.body;
        if (b) setHeight(Math.max(42, b.scrollHeight));
      }}
    />
  );
}
