// The sweep's look at one page, run inside the page (plain script text, so the
// test runner's transpiler adds nothing the page lacks). It installs
// `window.__hvAudit` with:
//   prepare(sheets, hooks)     takes every built style sheet ({name, text}) and
//                              indexes its rules by class;
//   run()                      the faults of what is on screen now, as
//                              [{kind, el, text, detail}].
// Kinds: "style not loaded" (a built rule for the element is in a sheet this
// window has not loaded), "no rule" (a class no sheet styles), "word broken"
// (a label, header or tag wrapped inside a word), "overflow" (a one-line text
// wider than its box), "contrast" (text under 3:1 against what is behind it),
// "no mask" (a dialog drawn without its mask), "garbled text" (a doubled colon, a spaced-out
// two-character label).
(() => {
  if (window.__hvAudit) return;
  // The page's own requests in flight (the request wrapper goes through XMLHttpRequest, the
  // agent calls through fetch), by start time: one still open after 4 s is a long poll.
  const open = new Map();
  let seq = 0;
  const started = () => { const id = ++seq; open.set(id, Date.now()); return () => open.delete(id); };
  const send = XMLHttpRequest.prototype.send;
  XMLHttpRequest.prototype.send = function (...args) {
    const done = started();
    this.addEventListener('loadend', done, { once: true });
    try { return send.apply(this, args); } catch (e) { done(); throw e; }
  };
  const fetchFn = window.fetch;
  window.fetch = function (...args) {
    const done = started();
    try { return fetchFn.apply(this, args).finally(done); } catch (e) { done(); throw e; }
  };
  const requestsOpen = () => { const now = Date.now(); let n = 0; for (const t of open.values()) if (now - t < 4000) n++; return n; };
  const CJK = /[\u3400-\u9fff\uf900-\ufaff]/;
  const WORDCH = /[A-Za-z0-9]/;
  const state = { built: new Map(), sheets: [], hooks: new Set(), popovers: '' };

  // Top-level commas only: ":is(.a, .b) .c" stays one selector.
  function splitSelectors(text) {
    const out = [];
    let depth = 0, cur = '';
    for (const ch of text) {
      if (ch === '(' || ch === '[') depth++;
      else if (ch === ')' || ch === ']') depth--;
      if (ch === ',' && depth === 0) { out.push(cur.trim()); cur = ''; } else cur += ch;
    }
    if (cur.trim()) out.push(cur.trim());
    return out;
  }
  const classesOf = (sel) => {
    const out = new Set();
    for (const m of sel.matchAll(/\.((?:[A-Za-z_-]|\\.)(?:[\w-]|\\.)*)/g)) out.add(m[1].replace(/\\(.)/g, '$1'));
    return out;
  };
  function* styleRules(list) {
    for (const r of Array.from(list)) {
      if (r.selectorText !== undefined) yield r;
      if (r.cssRules) yield* styleRules(r.cssRules);
    }
  }

  function prepare(built, hooks, popovers) {
    state.hooks = new Set(hooks);
    state.popovers = popovers.join(', ');
    state.built = new Map();
    state.sheets = [];
    for (const { name, text } of built) {
      const sheet = new CSSStyleSheet();
      sheet.replaceSync(text);
      state.sheets.push(name);
      for (const r of styleRules(sheet.cssRules)) {
        for (const sel of splitSelectors(r.selectorText)) {
          for (const c of classesOf(sel)) {
            if (!state.built.has(c)) state.built.set(c, []);
            state.built.get(c).push({ sheet: name, sel });
          }
        }
      }
    }
    return { sheets: state.sheets.length, classes: state.built.size };
  }

  // What this window has: the built files it linked, every selector and class of every sheet in it.
  function loaded() {
    const files = new Set(), selectors = new Set(), classes = new Set();
    let antd = false;
    for (const s of Array.from(document.styleSheets)) {
      if (s.href) files.add(s.href.split('?')[0].split('/').pop());
      let rules;
      try { rules = s.cssRules; } catch { continue; }
      for (const r of styleRules(rules)) {
        for (const sel of splitSelectors(r.selectorText)) {
          selectors.add(sel);
          for (const c of classesOf(sel)) {
            classes.add(c);
            if (c.startsWith('ant-')) antd = true;
          }
        }
      }
    }
    return { files, selectors, classes, antd };
  }

  // Would `sel` style `el` in some state? Pseudo-elements and interaction states are dropped.
  function applies(el, sel) {
    const plain = sel
      .replace(/::?(before|after|placeholder|selection|marker|first-line|first-letter|backdrop|file-selector-button)\b/g, '')
      .replace(/::-(webkit|moz)-[\w-]+(\([^)]*\))?/g, '')
      .replace(/:(hover|focus|focus-visible|focus-within|active|visited|link|checked|disabled|enabled|placeholder-shown|indeterminate|invalid|valid|empty|read-only)\b/g, '')
      .trim();
    if (!plain) return true;
    try { return el.matches(plain) || !!el.querySelector(plain); } catch { return true; }
  }

  const visible = (el) => {
    if (!el.getClientRects().length) return false;
    const cs = getComputedStyle(el);
    return cs.visibility !== 'hidden' && cs.display !== 'none';
  };
  const describe = (el) => {
    const cls = Array.from(el.classList).slice(0, 3).join('.');
    return el.tagName.toLowerCase() + (cls ? `.${cls}` : '');
  };
  const textOf = (el) => (el.textContent || '').replace(/\s+/g, ' ').trim().slice(0, 40);

  function parseColour(s) {
    const m = s.match(/rgba?\(([^)]+)\)/);
    if (!m) return null;
    const p = m[1].split(/[\s,/]+/).filter(Boolean).map(Number);
    return { r: p[0], g: p[1], b: p[2], a: p.length > 3 ? p[3] : 1 };
  }
  const over = (top, under) => {
    const a = top.a + under.a * (1 - top.a);
    if (a === 0) return { r: 0, g: 0, b: 0, a: 0 };
    const mix = (k) => (top[k] * top.a + under[k] * under.a * (1 - top.a)) / a;
    return { r: mix('r'), g: mix('g'), b: mix('b'), a };
  };
  const lum = (c) => {
    const ch = (v) => { v /= 255; return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4; };
    return 0.2126 * ch(c.r) + 0.7152 * ch(c.g) + 0.0722 * ch(c.b);
  };
  const ratio = (a, b) => { const x = lum(a), y = lum(b); return (Math.max(x, y) + 0.05) / (Math.min(x, y) + 0.05); };

  // The colour behind `el`: its own and its ancestors' backgrounds blended from
  // the page's white up; null where a picture or gradient is behind it.
  function backdrop(el) {
    const layers = [];
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const cs = getComputedStyle(e);
      if (cs.backgroundImage && cs.backgroundImage !== 'none') return null;
      if (e.tagName === 'IMG' || e.tagName === 'VIDEO' || e.tagName === 'CANVAS') return null;
      const c = parseColour(cs.backgroundColor);
      if (c && c.a > 0) {
        layers.push(c);
        if (c.a >= 1) break;
      }
    }
    let bg = { r: 255, g: 255, b: 255, a: 1 };
    for (let i = layers.length - 1; i >= 0; i--) bg = over(layers[i], bg);
    return bg;
  }
  // The opacity text is drawn with; null while a fade on the way is still running (a notice coming or going).
  const opacityOf = (el) => {
    let o = 1;
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const v = Number(getComputedStyle(e).opacity);
      if (v < 1 && e.getAnimations && e.getAnimations().length) return null;
      o *= v;
    }
    return o;
  };
  const disabled = (el) => !!el.closest(':disabled, [aria-disabled="true"], [class*="-disabled"], .disabled, [disabled]');

  // The lines each character of `el`'s text sits on (by the top of its box).
  function lineBreaks(el) {
    const chars = [];
    const walker = document.createTreeWalker(el, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    let node = 0;
    for (let n = walker.nextNode(); n; n = walker.nextNode(), node++) {
      const t = n.nodeValue || '';
      for (let i = 0; i < t.length && chars.length < 80; i++) {
        if (/\s/.test(t[i])) { chars.push({ ch: ' ', top: null }); continue; }
        range.setStart(n, i);
        range.setEnd(n, i + 1);
        const r = range.getClientRects()[0];
        if (r && r.width > 0) chars.push({ ch: t[i], top: r.top, h: r.height, node });
      }
      chars.push({ ch: ' ', top: null });
    }
    // A wrap is a new line inside one text; separate texts on lines of their own are the layout's.
    const breaks = [];
    let prev = null;
    for (let i = 0; i < chars.length; i++) {
      const c = chars[i];
      if (c.top === null) { prev = null; continue; }
      if (prev && prev.node === c.node && c.top > prev.top + prev.h / 2) breaks.push(i);
      prev = c;
    }
    return { chars: chars.map((c) => c.ch).join(''), breaks };
  }
  // A break inside a run of letters or digits, or inside a CJK word of up to 4 characters.
  function brokenWord(text, breaks) {
    for (const i of breaks) {
      const a = text[i - 1] || '', b = text[i] || '';
      if (WORDCH.test(a) && WORDCH.test(b)) return true;
      if (CJK.test(a) && CJK.test(b)) {
        let s = i - 1, e = i;
        while (s > 0 && CJK.test(text[s - 1])) s--;
        while (e < text.length - 1 && CJK.test(text[e + 1])) e++;
        if (e - s + 1 <= 4) return true;
      }
    }
    return false;
  }

  const LABELS = 'button, a, th, [role="button"], [role="tab"]';
  const isTag = (el) => Array.from(el.classList).some((c) => /(^|-)(tag|badge|chip)$/.test(c));

  function maskFor(dialog) {
    const r = dialog.getBoundingClientRect();
    const pts = [[r.left - 12, r.top + r.height / 2], [r.right + 12, r.top + r.height / 2], [r.left + r.width / 2, r.top - 12], [r.left + r.width / 2, r.bottom + 12]]
      .filter(([x, y]) => x > 0 && y > 0 && x < innerWidth && y < innerHeight);
    if (!pts.length) return true; // fills the window
    for (const [x, y] of pts) {
      for (const e of document.elementsFromPoint(x, y)) {
        if (dialog.contains(e) || e.contains(dialog) && e !== document.body && e !== document.documentElement && getComputedStyle(e).position === 'fixed') {
          const c = parseColour(getComputedStyle(e).backgroundColor);
          if (c && c.a > 0 && !dialog.contains(e)) return true;
          continue;
        }
        const cs = getComputedStyle(e);
        const c = parseColour(cs.backgroundColor);
        if ((cs.position === 'fixed' || cs.position === 'absolute') && c && c.a > 0 && c.a < 1 || /mask|overlay|backdrop/.test(String(e.className))) return true;
        break;
      }
    }
    return false;
  }

  function run(scope) {
    const root = scope ? document.querySelector(scope) || document.body : document.body;
    const L = loaded();
    const faults = [];
    const byKey = new Map();
    // Class faults once per class (with how many elements carry it), the others once per element and text.
    const add = (kind, el, detail, key) => {
      const f = { kind, el: describe(el), text: textOf(el), detail, count: 1 };
      const k = key || `${f.kind}|${f.el}|${f.text}|${detail}`;
      if (byKey.has(k)) { byKey.get(k).count++; return; }
      byKey.set(k, f);
      faults.push(f);
    };
    const all = [root, ...root.querySelectorAll('*')].filter((e) => e.classList && visible(e));
    // Dialogs anywhere in the document count, wherever the page mounted them.
    const portals = Array.from(document.querySelectorAll('.ant-modal-root, .ant-drawer, [role="dialog"], .ant-popover, .ant-dropdown, .ant-select-dropdown'))
      .filter((e) => !root.contains(e))
      .flatMap((d) => [d, ...d.querySelectorAll('*')])
      .filter((e) => e.classList && visible(e));
    const els = [...all, ...portals];

    for (const el of els) {
      for (const c of Array.from(el.classList)) {
        if (state.hooks.has(c)) continue;
        const entries = state.built.get(c) || [];
        const missing = entries.filter((e) => !L.files.has(e.sheet) && !L.selectors.has(e.sel) && applies(el, e.sel));
        if (missing.length) add('style not loaded', el, `.${c} in ${[...new Set(missing.map((m) => m.sheet))].join(', ')}`, `nl|${c}`);
        else if (!entries.length && !L.classes.has(c) && !(L.antd && /^(ant-|anticon)/.test(c))) add('no rule', el, `.${c}`, `nr|${c}`);
      }
    }

    for (const el of els) {
      if (!(el.matches(LABELS) || isTag(el)) || disabled(el)) continue;
      if (!(el.textContent || '').trim()) continue;
      const cs = getComputedStyle(el);
      const { chars, breaks } = lineBreaks(el);
      if (breaks.length) {
        const short = !/\s/.test(chars.trim()) && chars.trim().length <= 8;
        if (brokenWord(chars, breaks) || (short && (el.matches('button, [role="button"]') || isTag(el))))
          add('word broken', el, `${breaks.length + 1} lines`);
      }
      if (cs.display !== 'inline' && (cs.whiteSpace === 'nowrap' || cs.whiteSpace === 'pre') && el.scrollWidth > el.clientWidth + 1
          && !(cs.textOverflow === 'ellipsis' && el.title))
        add('overflow', el, `${el.scrollWidth} > ${el.clientWidth}`);
    }
    // Texts the kit or the engine garbled: a label's colon doubled ("名称：:"), a two-character
    // label spaced out by the kit ("导 出"). Only the kit's buttons: a label our own buttons
    // write spaced ("提 交") is the system's own text.
    for (const el of els) {
      for (const n of Array.from(el.childNodes)) {
        if (n.nodeType !== 3) continue;
        const t = (n.nodeValue || '').trim();
        if (/[：:]\s*[：:]/.test(t)) add('garbled text', el, 'doubled colon');
      }
      if (el.matches('.ant-btn') && /^[\u4e00-\u9fff]\s+[\u4e00-\u9fff]$/.test((el.textContent || '').trim()))
        add('garbled text', el, 'two-character label spaced out');
    }
    // Placeholders cut by their field.
    const ctx = document.createElement('canvas').getContext('2d');
    for (const el of els) {
      if (!(el instanceof HTMLInputElement) || !el.placeholder || el.value || disabled(el)) continue;
      const cs = getComputedStyle(el);
      ctx.font = `${cs.fontStyle} ${cs.fontWeight} ${cs.fontSize} ${cs.fontFamily}`;
      const room = el.clientWidth - parseFloat(cs.paddingLeft) - parseFloat(cs.paddingRight);
      const need = ctx.measureText(el.placeholder).width;
      if (room > 0 && need > room + 1) { const f = { kind: 'overflow', el: describe(el), text: el.placeholder, detail: `placeholder ${Math.ceil(need)} > ${Math.floor(room)}` }; faults.push(f); }
    }

    for (const el of els) {
      const own = Array.from(el.childNodes).some((n) => n.nodeType === 3 && n.nodeValue.trim());
      // Placeholders are hints in the UI kit's own grey (a field's placeholder is not checked either).
      if (!own || disabled(el) || el.matches('.ant-select-selection-placeholder')) continue;
      // Colour emoji ignore the text colour.
      if (/^[\p{Extended_Pictographic}\uFE0F\u200D\s]+$/u.test(el.textContent || '')) continue;
      const cs = getComputedStyle(el);
      const fg = parseColour(cs.color);
      const bg = backdrop(el);
      if (!fg || !bg) continue;
      const o = opacityOf(el);
      if (o === null || o < 0.05) continue;
      const eff = over({ ...fg, a: fg.a * o }, bg);
      const r = ratio(eff, bg);
      if (r < 3) add('contrast', el, `${r.toFixed(2)}:1 (${cs.color} on rgb(${Math.round(bg.r)}, ${Math.round(bg.g)}, ${Math.round(bg.b)}))`);
    }

    const dialogs = new Set();
    for (const r of document.querySelectorAll('.ant-modal-root')) {
      const wrap = r.querySelector('.ant-modal-wrap');
      if (!wrap || !visible(wrap)) continue;
      dialogs.add(r.querySelector('.ant-modal'));
      if (!r.querySelector('.ant-modal-mask')) add('no mask', r.querySelector('.ant-modal') || r, 'antd modal without .ant-modal-mask');
    }
    for (const d of document.querySelectorAll('.ant-drawer.ant-drawer-open, .ant-drawer-open')) {
      const box = d.querySelector('.ant-drawer-content-wrapper');
      if (!box || !visible(box)) continue;
      dialogs.add(box);
      if (!d.querySelector('.ant-drawer-mask')) add('no mask', box, 'antd drawer without .ant-drawer-mask');
    }
    for (const d of document.querySelectorAll('[role="dialog"], [aria-modal="true"]')) {
      if (!visible(d) || d.closest('.ant-modal-root, .ant-drawer, .ant-popover, .ant-dropdown, .ant-picker-dropdown')) continue;
      if (state.popovers && d.matches(state.popovers)) continue;
      if (!maskFor(d)) add('no mask', d, 'dialog drawn without a mask behind it');
    }
    return faults;
  }

  // Whether the page is still loading: a request of its own, an empty card, a list's "加载中", a spinner, a skeleton.
  function busy() {
    if (requestsOpen() > 0) return true;
    // A lazily loaded page draws nothing until its chunk is there.
    const card = document.querySelector('.wb-card');
    if (card && !card.firstElementChild) return true;
    const spin = Array.from(document.querySelectorAll('.ant-spin-spinning, .ant-skeleton-active, .bo-loading, [aria-busy="true"]')).some(visible);
    if (spin) return true;
    const w = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let n = w.nextNode(); n; n = w.nextNode()) {
      if (/加载中/.test(n.nodeValue || '') && n.parentElement && visible(n.parentElement)) return true;
    }
    return false;
  }

  window.__hvAudit = { prepare, run, busy, get ready() { return state.sheets.length > 0; } };
})();
