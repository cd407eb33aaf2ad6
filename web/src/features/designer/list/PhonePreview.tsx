// A phone-sized sample rendering of a page's components: the footer last,
// sticking to the bottom; hidden ones faded.
import '../editor/designer.css';
import { ComponentPreview } from '../components/renderers';
import type { DiyComponent } from '../model/types';

export function PhoneComponents({ components, empty }: { components: readonly DiyComponent[]; empty: string }) {
  const foot = components.find((c) => c.name === 'pages_foot');
  const body = components.filter((c) => c.name !== 'pages_foot');
  if (components.length === 0) return <div className="dz-phone-empty">{empty}</div>;
  return (
    <>
      {body.map((c, i) => (
        <div key={c.num ?? i} style={{ opacity: c.isHide ? 0.4 : 1 }}><ComponentPreview c={c} /></div>
      ))}
      {foot && <div className="dz-phone-foot" style={{ opacity: foot.isHide ? 0.4 : 1 }}><ComponentPreview c={foot} /></div>}
    </>
  );
}

/** The colour of a stored page background: the text itself, a record's `color`, else the fallback. */
export function backgroundColour(bg: unknown, fallback = '#f5f5f5'): string {
  if (typeof bg === 'string' && bg) return bg;
  if (bg && typeof bg === 'object' && typeof (bg as { color?: unknown }).color === 'string') return (bg as { color: string }).color;
  return fallback;
}
