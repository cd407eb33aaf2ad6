import { describe, expect, it } from 'vitest';
import { sanitizeHtml } from './sanitizeHtml';

// What no cleaned text may still hold, whatever the input was.
function live(html: string): string[] {
  const box = document.createElement('div');
  box.innerHTML = html;
  const found: string[] = [];
  for (const el of Array.from(box.querySelectorAll('*'))) {
    const tag = el.tagName.toLowerCase();
    if (['script', 'iframe', 'object', 'embed', 'form', 'style', 'svg', 'math', 'base', 'meta', 'link', 'template'].includes(tag)) found.push(`<${tag}>`);
    for (const a of Array.from(el.attributes)) {
      if (/^on/i.test(a.name)) found.push(`${tag}[${a.name}]`);
      if (['href', 'src', 'action', 'formaction', 'poster', 'background', 'xlink:href'].includes(a.name)
        // eslint-disable-next-line no-control-regex -- control characters hide a scheme
        && /^\s*(?:javascript|vbscript|data:text|data:application)/i.test(a.value.replace(/[\s\u0000-\u001f]/g, ''))) found.push(`${tag}[${a.name}=${a.value}]`);
      if (a.name === 'srcdoc' || a.name === 'srcset') found.push(`${tag}[${a.name}]`);
      if (a.name === 'style' && /position\s*:\s*(fixed|absolute|sticky)|expression\(|javascript:/i.test(a.value)) found.push(`${tag}[style=${a.value}]`);
    }
  }
  return found;
}

describe('sanitizeHtml: hostile inputs', () => {
  it.each([
    { name: 'img onerror', html: '<img src=x onerror="window.__pwned=1">' },
    { name: 'details ontoggle', html: '<details open ontoggle="window.__pwned=1"><summary>x</summary></details>' },
    { name: 'script element', html: '<p>a</p><script>window.__pwned=1</script>' },
    { name: 'javascript: link', html: '<a href="javascript:window.__pwned=1">go</a>' },
    { name: 'javascript: link with tabs and entities', html: '<a href="jav&#x09;ascript:alert(1)">go</a><a href="&#106;avascript:alert(1)">b</a>' },
    { name: 'upper-case scheme', html: '<a href="JaVaScRiPt:alert(1)">go</a>' },
    { name: 'vbscript and data: html links', html: '<a href="vbscript:msgbox(1)">a</a><a href="data:text/html,<script>alert(1)</script>">b</a>' },
    { name: 'svg onload', html: '<svg onload="window.__pwned=1"><circle r="4"/></svg>' },
    { name: 'svg animate href', html: '<svg><a><animate attributeName="href" values="javascript:alert(1)"/><text y="20">x</text></a></svg>' },
    { name: 'srcdoc iframe', html: '<iframe srcdoc="<script>parent.__pwned=1</script>"></iframe>' },
    { name: 'iframe of javascript:', html: '<iframe src="javascript:parent.__pwned=1"></iframe>' },
    { name: 'object and embed', html: '<object data="x.swf"></object><embed src="x.swf">' },
    { name: 'form with formaction', html: '<form action="https://evil.example/"><button formaction="javascript:alert(1)">x</button></form>' },
    { name: 'style element', html: '<style>body{display:none}</style><p>x</p>' },
    { name: 'style expression', html: '<p style="width:expression(alert(1))">x</p>' },
    { name: 'style url javascript', html: '<div style="background:url(javascript:alert(1))">x</div>' },
    { name: 'fixed overlay', html: '<div style="position:fixed;inset:0;z-index:99999;background:#fff">请重新登录</div>' },
    { name: 'base href', html: '<base href="https://evil.example/"><a href="x">x</a>' },
    { name: 'meta refresh', html: '<meta http-equiv="refresh" content="0;url=javascript:alert(1)">' },
    { name: 'img javascript src', html: '<img src="javascript:alert(1)">' },
    { name: 'img data: html src', html: '<img src="data:text/html;base64,PHNjcmlwdD5hbGVydCgxKTwvc2NyaXB0Pg==">' },
    { name: 'img srcset', html: '<img src="https://a.example/x.png" srcset="javascript:alert(1) 1x">' },
    { name: 'video onerror and poster', html: '<video src="x" poster="javascript:alert(1)" onerror="alert(1)"></video>' },
    { name: 'mXSS noscript title', html: '<noscript><p title="</noscript><img src=x onerror=alert(1)>">' },
    { name: 'mXSS svg style', html: '<svg></p><style><a id="</style><img src=1 onerror=alert(1)>">' },
    { name: 'mXSS math mglyph', html: '<math><mtext><table><mglyph><style><img src=x onerror=alert(1)></style></mglyph></table></mtext></math>' },
    { name: 'mXSS form nesting', html: '<form><math><mtext></form><form><mglyph><style></math><img src onerror=alert(1)>' },
    { name: 'template content', html: '<template><img src=x onerror=alert(1)></template>' },
    { name: 'unclosed attribute', html: '<img src="x" alt="a" onerror=alert(1)//' },
    { name: 'body onload', html: '<body onload="alert(1)"><p>x</p></body>' },
    { name: 'answer path picture', html: '<img src="/.hv/answer/0123456789abcdef0123456789abcdef">' },
    { name: 'protocol-relative picture', html: '<img src="//evil.example/x.png">' },
  ])('$name runs nothing', ({ html }) => {
    const out = sanitizeHtml(html);
    expect(live(out), out).toEqual([]);
    expect(out).not.toMatch(/onerror|ontoggle|onload|javascript:|<script|srcdoc|\.hv\/answer|\/\/evil/i);
  });

  it('never executes a handler while cleaning', async () => {
    const w = window as unknown as { __pwned?: number };
    delete w.__pwned;
    sanitizeHtml('<img src=x onerror="window.__pwned=1"><details open ontoggle="window.__pwned=1"></details><svg onload="window.__pwned=1">');
    await new Promise((r) => setTimeout(r, 20));
    expect(w.__pwned).toBeUndefined();
  });
});

describe('sanitizeHtml: what the pages show is kept', () => {
  it.each([
    { name: 'bold, italic, underline', html: '<p><strong>粗</strong><em>斜</em><u>下</u><s>删</s></p>' },
    { name: 'headings and quotes', html: '<h2>标题</h2><blockquote>引用</blockquote><pre><code>x = 1</code></pre>' },
    { name: 'lists', html: '<ul><li>一</li><li>二</li></ul><ol><li>甲</li></ol>' },
    { name: 'task list of the notes', html: '<ul data-type="taskList"><li data-checked="true" data-type="taskItem"><p>完成</p></li></ul>' },
    { name: 'table', html: '<table><tbody><tr><th>名称</th><td>价格</td></tr></tbody></table>' },
    { name: 'picture over https', html: '<img src="https://cdn.example/a.png" style="max-width: 100%;">' },
    { name: 'picture over http', html: '<img src="http://127.0.0.1:18380/uploads/a.png">' },
    { name: 'base64 picture', html: '<img src="data:image/png;base64,iVBORw0KGgo=">' },
    { name: 'video over https', html: '<video src="https://cdn.example/a.mp4" controls="controls" style="max-width: 100%;"></video>' },
    { name: 'colours, sizes and alignment', html: '<p style="text-align: center;"><span style="color: rgb(194, 79, 74); font-size: 18px;">红</span></p>' },
    { name: 'font of wangEditor', html: '<p><font color="#c24f4a" face="宋体" size="5">字</font></p>' },
  ])('$name', ({ html }) => {
    const norm = (s: string) => { const d = document.createElement('div'); d.innerHTML = s; return d.innerHTML; };
    expect(sanitizeHtml(html)).toBe(norm(html));
  });

  it.each([
    { name: 'https link', html: '<a href="https://shop.example/p/1">商品</a>', href: 'https://shop.example/p/1' },
    { name: 'mail link', html: '<a href="mailto:a@b.example">邮件</a>', href: 'mailto:a@b.example' },
    { name: 'telephone link', html: '<a href="tel:+8610000">电话</a>', href: 'tel:+8610000' },
  ])('$name keeps its address and opens outside without an opener', ({ html, href }) => {
    const box = document.createElement('div');
    box.innerHTML = sanitizeHtml(html);
    const a = box.querySelector('a')!;
    expect(a.getAttribute('href')).toBe(href);
    expect(a.getAttribute('target')).toBe('_blank');
    expect(a.getAttribute('rel')).toBe('noopener noreferrer');
  });

  it('drops only the lifting position of a style and keeps the rest', () => {
    expect(sanitizeHtml('<div style="position: fixed; color: red;">x</div>')).toBe('<div style="color: red;">x</div>');
    expect(sanitizeHtml('<div style="position: relative;">x</div>')).toBe('<div style="position: relative;">x</div>');
  });

  it('keeps style sheets only when asked, for sandboxed documents', () => {
    expect(sanitizeHtml('<style>h1{color:red}</style><h1>x</h1>')).toBe('<h1>x</h1>');
    expect(sanitizeHtml('<style>h1{color:red}</style><h1>x</h1>', { styleSheets: true })).toBe('<style>h1{color:red}</style><h1>x</h1>');
  });

  it.each([
    { name: 'empty', html: '', want: '' },
    { name: 'null', html: null, want: '' },
    { name: 'plain text', html: '只有文字 & 符号', want: '只有文字 & 符号' },
  ])('$name', ({ html, want }) => {
    expect(sanitizeHtml(html)).toBe(want);
  });
});
