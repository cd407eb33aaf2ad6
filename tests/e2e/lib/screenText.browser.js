// The text a region of the page shows, as a person reads it: every visible
// character inside the region (text nodes, and the values or placeholders of
// inputs), grouped into lines by their vertical extent and read left to right
// within a line; a table row comes out as one line of its cells. Runs in the
// page (plain script text for page.evaluate): window.__hvScreenText(rect).
(() => {
  const visible = (el) => {
    for (let e = el; e && e.nodeType === 1; e = e.parentElement) {
      const s = getComputedStyle(e);
      if (s.visibility === 'hidden' || s.display === 'none' || Number(s.opacity) < 0.05) return false;
    }
    return true;
  };
  const transparent = (el) => {
    const c = getComputedStyle(el).color;
    const m = /rgba\([^)]*,\s*([\d.]+)\)/.exec(c);
    return !!m && Number(m[1]) < 0.05;
  };
  // Whether the point shows `el` (or something inside it, or an ancestor that
  // takes the pointer for it), not a mask or pop-over drawn on top.
  const onTop = (el, x, y) => {
    const hit = document.elementFromPoint(x, y);
    return !!hit && (hit === el || el.contains(hit) || hit.contains(el));
  };

  // Pictures drawn from a font (emoji, dingbats) are not text to read.
  const PICTURE = /[\u{1F000}-\u{1FAFF}\u{2600}-\u{27BF}\u{FE0F}]/u;

  // Answers { region, lines }: the region shrunk so that no character is cut at
  // its right or bottom edge (a table wider than the stage, a list below the
  // window), and the lines of the characters inside it.
  window.__hvScreenText = (asked) => {
    const region = { ...asked };
    const meets = (r) => r.width > 0 && r.height > 0 && r.right > region.x && r.bottom > region.y &&
      r.left < region.x + region.width && r.top < region.y + region.height;
    const chars = [];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    const range = document.createRange();
    for (let n = walker.nextNode(); n; n = walker.nextNode()) {
      const el = n.parentElement;
      if (!el || !n.textContent.trim() || ['SCRIPT', 'STYLE', 'NOSCRIPT', 'TITLE'].includes(el.tagName)) continue;
      if (!visible(el) || transparent(el)) continue;
      const text = n.textContent;
      for (let i = 0; i < text.length; i++) {
        const cp = text.codePointAt(i);
        const len = cp > 0xffff ? 2 : 1;
        const ch = String.fromCodePoint(cp);
        if (!/\s/.test(ch) && !PICTURE.test(ch)) {
          range.setStart(n, i);
          range.setEnd(n, i + len);
          const r = range.getBoundingClientRect();
          const cx = Math.min(Math.max(r.left + r.width / 2, region.x), region.x + region.width - 1);
          const cy = Math.min(Math.max(r.top + r.height / 2, region.y), region.y + region.height - 1);
          if (meets(r) && onTop(el, cx, cy))
            chars.push({ ch, x: r.left, y: r.top, w: r.width, h: r.height, row: el.closest('tr') });
        }
        i += len - 1;
      }
    }
    // Inputs show their value, else their placeholder, as one run.
    for (const el of document.querySelectorAll('input, textarea')) {
      if (['checkbox', 'radio', 'hidden', 'file', 'range', 'color'].includes(el.type)) continue;
      const text = (el.value || el.placeholder || '').trim();
      const r = el.getBoundingClientRect();
      if (!text || !visible(el) || !meets(r) || !onTop(el, r.left + 4, r.top + r.height / 2)) continue;
      const cs = getComputedStyle(el);
      const size = parseFloat(cs.fontSize) || 14;
      const left = r.left + (parseFloat(cs.paddingLeft) || 0) + (parseFloat(cs.borderLeftWidth) || 0);
      Array.from(text).forEach((ch, k) => {
        if (!/\s/.test(ch)) chars.push({ ch, x: left + k * size * 0.6, y: r.top + (r.height - size) / 2, w: size * 0.6, h: size, row: el.closest('tr') });
      });
    }
    // Edges that cut a character move in front of it, until none is cut.
    for (let cut = true; cut;) {
      cut = false;
      const bottom = region.y + region.height, right = region.x + region.width;
      const low = chars.filter((c) => c.y + c.h > bottom + 0.5);
      if (low.length) {
        region.height = Math.max(0, Math.floor(Math.min(...low.map((c) => c.y))) - 1 - region.y);
        cut = true;
      }
      const wide = chars.filter((c) => c.x + c.w > right + 0.5);
      if (wide.length) {
        region.width = Math.max(0, Math.floor(Math.min(...wide.map((c) => c.x))) - 1 - region.x);
        cut = true;
      }
      for (let i = chars.length; i-- > 0;) {
        const c = chars[i];
        if (c.y + c.h > region.y + region.height + 0.5 || c.x + c.w > region.x + region.width + 0.5) chars.splice(i, 1);
      }
    }
    // A table row is one line: its cells left to right, a wrapped cell's lines in turn.
    const rows = new Map();
    const loose = [];
    for (const c of chars) {
      if (!c.row) { loose.push(c); continue; }
      if (!rows.has(c.row)) rows.set(c.row, []);
      rows.get(c.row).push(c);
    }
    const rowLines = [];
    for (const [tr, cs] of rows) {
      const cells = new Map();
      for (const c of cs) {
        let cell = null;
        for (const td of tr.children) if (c.x + c.w / 2 >= td.getBoundingClientRect().left && c.x + c.w / 2 < td.getBoundingClientRect().right) cell = td;
        if (!cells.has(cell)) cells.set(cell, []);
        cells.get(cell).push(c);
      }
      const parts = [...cells.values()].map((cc) => ({ left: Math.min(...cc.map((c) => c.x)), text: linesOf(cc).join(' ') }))
        .sort((a, b) => a.left - b.left);
      rowLines.push({ top: Math.min(...cs.map((c) => c.y)), text: parts.map((p) => p.text).join(' ') });
    }
    const all = [...rowLines, ...linesOf(loose, true)];
    all.sort((a, b) => a.top - b.top);
    return { region, lines: all.map((l) => l.text) };
  };

  // Lines: characters whose vertical extents overlap by more than half the
  // smaller height share a line; with `tops`, each with the top of its line.
  function linesOf(chars, tops = false) {
    chars = [...chars].sort((a, b) => a.y + a.h / 2 - (b.y + b.h / 2));
    const lines = [];
    for (const c of chars) {
      const mid = c.y + c.h / 2;
      const line = lines.find((l) => mid > l.top + Math.min(l.h, c.h) / 2 - 1 && mid < l.bottom - Math.min(l.h, c.h) / 2 + 1);
      if (line) {
        line.chars.push(c);
        line.top = Math.min(line.top, c.y);
        line.bottom = Math.max(line.bottom, c.y + c.h);
        line.h = Math.max(line.h, c.h);
      } else lines.push({ top: c.y, bottom: c.y + c.h, h: c.h, chars: [c] });
    }
    lines.sort((a, b) => a.top - b.top);
    const texts = lines.map((l) => {
      l.chars.sort((a, b) => a.x - b.x);
      let s = '';
      let right = null;
      for (const c of l.chars) {
        // a gap wider than an eighth of the line's height is a blank (a space is about a fifth)
        if (right !== null && c.x - right > l.h / 8) s += ' ';
        s += c.ch;
        right = c.x + c.w;
      }
      return s;
    });
    return tops ? texts.map((text, i) => ({ top: lines[i].top, text })) : texts;
  }
})();
