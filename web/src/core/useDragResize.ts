// A drag that resizes something: the press remembers where the pointer was and
// the size at that moment; every move while the button is held reports both
// with the move; the release anywhere in the window ends it. Sizes in CSS px.
import { useCallback, useEffect, useRef } from 'react';

export interface DragStart {
  x: number;
  y: number;
  size: number;
}

/** Returns the press handler: call it with the press event and the size at that moment. */
export function useDragResize(onMove: (start: DragStart, e: MouseEvent) => void): (e: { clientX: number; clientY: number }, size: number) => void {
  const drag = useRef<DragStart | null>(null);
  const move = useRef(onMove);
  move.current = onMove;
  useEffect(() => {
    const onMouseMove = (e: MouseEvent) => {
      if (drag.current) move.current(drag.current, e);
    };
    const up = () => (drag.current = null);
    window.addEventListener('mousemove', onMouseMove);
    window.addEventListener('mouseup', up);
    return () => {
      window.removeEventListener('mousemove', onMouseMove);
      window.removeEventListener('mouseup', up);
    };
  }, []);
  return useCallback((e, size) => {
    drag.current = { x: e.clientX, y: e.clientY, size };
  }, []);
}
