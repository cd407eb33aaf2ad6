// Hides stray size labels ("1920 px × 1080 px") in the main window. A size label
// is the whole text of an element without child elements.

export const SIZE_LABEL = /^\s*\d{2,5}\s*px\s*[×xX]\s*\d{2,5}\s*px\s*$/;

export function isSizeLabel(text: string | null | undefined): boolean {
  return text != null && SIZE_LABEL.test(text);
}

function hideIfLabel(el: Element): void {
  if (el.childElementCount === 0 && isSizeLabel(el.textContent) && el instanceof HTMLElement) {
    el.style.setProperty('display', 'none', 'important');
    el.setAttribute('data-hv-size-hidden', '1');
  }
}

/** The element itself and every leaf element below it. */
export function scanForSizeLabels(root: Element): void {
  hideIfLabel(root);
  root.querySelectorAll('*').forEach(hideIfLabel);
}

/** Scans the document once it is ready, then everything added later. */
export function startSizeLabelHiding(doc: Document = document): MutationObserver {
  const observer = new MutationObserver((records) => {
    for (const r of records) {
      r.addedNodes.forEach((node) => {
        if (node.nodeType === Node.ELEMENT_NODE) scanForSizeLabels(node as Element);
        else if (node.nodeType === Node.TEXT_NODE && node.parentElement) scanForSizeLabels(node.parentElement);
      });
    }
  });
  const begin = () => {
    scanForSizeLabels(doc.documentElement);
    observer.observe(doc.documentElement, { childList: true, subtree: true });
  };
  if (doc.readyState === 'loading') doc.addEventListener('DOMContentLoaded', begin, { once: true });
  else begin();
  return observer;
}
