// Stand-in for the media library's picture field until it lands: the same
// props, slots with "✕" to remove and "＋" to add an address by hand.
import { ImageSlot } from '../../../list/backoffice/basic';

export interface PictureFieldProps {
  value: string | string[];
  onChange(next: string | string[]): void;
  max: number;
  multi: boolean;
}

const listOf = (v: unknown): string[] => (Array.isArray(v) ? v.map(String) : typeof v === 'string' && v ? [v] : []);

export function PictureField({ value, onChange, max, multi }: PictureFieldProps) {
  const pics = listOf(value);
  const emit = (next: string[]) => onChange(multi ? next : next[0] ?? '');
  const add = () => {
    const src = window.prompt('图片地址')?.trim();
    if (src) emit(multi ? [...pics, src].slice(0, max) : [src]);
  };
  return (
    <span className="st-pics">
      {pics.map((src, i) => (
        <span className="st-pic" key={`${i}:${src}`}>
          <ImageSlot src={src} onClick={multi ? undefined : add} />
          <button type="button" className="st-pic-x" aria-label="remove" onClick={() => emit(pics.filter((_, k) => k !== i))}>✕</button>
        </span>
      ))}
      {pics.length < (multi ? max : 1) ? (multi ? <button type="button" className="st-pic-add" onClick={add}>＋</button> : <ImageSlot onClick={add} />) : null}
    </span>
  );
}
