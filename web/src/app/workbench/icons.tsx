// Icons of the frame. Menus and records name their icons by icon-font class
// ("icontongji") or give an emoji; the class names draw the glyphs of
// core/icons.ts, an emoji is shown as it is, and anything else gets the fallback glyph.
import './workbench.css';
import { ICON_FONT_MAP, iconGlyph } from '../../core/icons';

export { ICON_FONT_MAP };

export const FALLBACK_GLYPH = '·';

export type IconKind = 'font' | 'emoji' | 'fallback';

/** How a menu icon name is drawn: a mapped icon-font class, an emoji, or the fallback. */
export function iconKind(name: string | undefined): IconKind {
  const n = (name ?? '').trim();
  if (n.startsWith('icon') || n.startsWith('#icon')) return iconGlyph(n) ? 'font' : 'fallback';
  if (n && /\p{Extended_Pictographic}/u.test(n)) return 'emoji';
  return 'fallback';
}

export function MenuIcon({ name, size = 16, className }: { name?: string; size?: number; className?: string }) {
  const n = (name ?? '').trim();
  const kind = iconKind(n);
  const cls = `wb-icon${className ? ` ${className}` : ''}`;
  if (kind === 'font') {
    const Icon = iconGlyph(n)!;
    return <Icon size={size} className={cls} />;
  }
  return (
    <span className={cls} style={{ fontSize: size * 0.9, width: size, display: 'inline-block', textAlign: 'center' }} aria-hidden>
      {kind === 'emoji' ? n : FALLBACK_GLYPH}
    </span>
  );
}
