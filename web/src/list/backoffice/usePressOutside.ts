// Closes a pop-up when the pointer is pressed outside its box, while it is open.
import { useEffect, type RefObject } from 'react';

export function usePressOutside(box: RefObject<HTMLElement | null>, open: boolean, close: () => void): void {
  useEffect(() => {
    if (!open) return;
    const away = (e: MouseEvent) => {
      if (box.current && !box.current.contains(e.target as Node)) close();
    };
    document.addEventListener('mousedown', away);
    return () => document.removeEventListener('mousedown', away);
    // `close` is a setter-like callback; a new one each render must not re-arm the listener.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [open, box]);
}
