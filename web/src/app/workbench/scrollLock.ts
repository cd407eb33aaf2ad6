// The workbench's scroll lock: while a dialog, drawer or full-window mask is
// open, the workbench's scroll containers stop scrolling, so the wheel over the
// overlay does not move the list behind it. It watches the body with one
// observer, checks at most once per animation frame, and gives every locked
// container its own overflow back when nothing is open or when it is stopped.
// What counts as an overlay and as a container is the two selector lists below.

const OVERLAYS = [
  '.ant-modal-wrap', '.ant-drawer-mask', '.ant-image-preview-mask', '.ws-dialog-mask', '.kb-mask', '.sk-mask', '.fc-mask', '.sc-mask', '.maskwin',
].join(',');

const CONTAINERS = [
  '.c1-scroll', '.nsp', '.sp-b', '.ap-b', '.c2b', '.fpb2', '.stv', '.insp-b', '.sc', '.dwb', '.mer-pop-b', '.cn', '.wh-main', '.sub-side',
  '.wh-side-b', '.kb-drawer-b', '.doc-drawer-b', '.sk-list', '.skn-shops', '.skn-knowledge', '.kd-main', '.kn-main', '.erp-shell-body',
].join(',');

const IGNORE = 'data-scroll-lock-ignore';
// Home-made masks (a fixed full-window box with a see-through colour) are
// looked for among the first elements only, so a huge page costs no more.
const SCAN_LIMIT = 4000;

function shown(el: Element): boolean {
  for (let e: Element | null = el; e; e = e.parentElement) {
    const s = getComputedStyle(e);
    if (s.display === 'none' || s.visibility === 'hidden') return false;
  }
  return true;
}

const zero = (v: string) => v === '0' || v === '0px';

/** Whether an element's own inline style makes it a full-window mask with a translucent colour. */
export function isInlineMask(el: HTMLElement): boolean {
  const s = el.style;
  if (s.position !== 'fixed') return false;
  const inset = s.getPropertyValue('inset');
  const edges = [s.top, s.left, s.bottom, s.right].every(zero) || (inset !== '' && inset.split(/\s+/).every(zero));
  if (!edges) return false;
  const bg = s.backgroundColor;
  return bg.startsWith('rgba(') || /^#[0-9a-f]{8}$/i.test(bg) || /background(?:-color)?\s*:\s*#[0-9a-f]{8}\b/i.test(el.getAttribute('style') ?? '');
}

/** Whether an overlay is open in `root`'s document. */
export function overlayOpen(root: HTMLElement): boolean {
  for (const el of root.querySelectorAll(OVERLAYS)) if (!el.hasAttribute(IGNORE) && shown(el)) return true;
  const all = root.getElementsByTagName('*');
  const n = Math.min(all.length, SCAN_LIMIT);
  for (let i = 0; i < n; i++) {
    const el = all[i] as HTMLElement;
    if (!el.hasAttribute(IGNORE) && el.style && isInlineMask(el) && shown(el)) return true;
  }
  return false;
}

/** Starts the lock on `root` (the body); the returned function stops it and restores every container. */
export function installScrollLock(root: HTMLElement = document.body): () => void {
  const locked = new Map<HTMLElement, string>();
  let frame = 0;

  const lock = () => {
    for (const el of root.querySelectorAll<HTMLElement>(CONTAINERS)) {
      if (locked.has(el)) continue;
      locked.set(el, el.style.overflowY);
      el.setAttribute(IGNORE, '1');
      el.style.overflowY = 'hidden';
    }
  };
  const unlock = () => {
    for (const [el, overflow] of locked) {
      el.style.overflowY = overflow;
      el.removeAttribute(IGNORE);
    }
    locked.clear();
  };
  const check = () => {
    frame = 0;
    if (overlayOpen(root)) lock();
    else unlock();
  };

  const observer = new MutationObserver((records) => {
    if (frame !== 0) return;
    const relevant = records.some((r) => !(r.target instanceof Element && r.target.hasAttribute(IGNORE)));
    if (relevant) frame = requestAnimationFrame(check);
  });
  check();
  observer.observe(root, { childList: true, subtree: true, attributes: true, attributeFilter: ['class', 'style'] });
  return () => {
    observer.disconnect();
    if (frame !== 0) cancelAnimationFrame(frame);
    frame = 0;
    unlock();
  };
}
