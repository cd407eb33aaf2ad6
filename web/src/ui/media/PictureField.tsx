// Picture fields of the back-office forms: one picture slot, or a row of
// pictures with "✕" and "＋", each choosing through `MediaLibrary`.
import { useState } from 'react';
import { ImageSlot } from '../../list/backoffice/basic';
import { MediaLibrary } from './MediaLibrary';

export interface PictureFieldProps {
  /** One URL (single), or the list of URLs (multi). */
  value: string | string[] | null | undefined;
  onChange(next: string | string[]): void;
  /** The most pictures a multi field holds; no limit when missing. */
  max?: number;
  /** Several pictures; by default when `max` is above 1 or the value is a list. */
  multi?: boolean;
}

const listOf = (v: PictureFieldProps['value']): string[] =>
  Array.isArray(v) ? v.filter((s) => typeof s === 'string' && s !== '') : typeof v === 'string' && v ? [v] : [];

export function PictureField({ value, onChange, max, multi }: PictureFieldProps) {
  const [open, setOpen] = useState(false);
  const several = multi ?? ((max ?? 1) > 1 || Array.isArray(value));
  const pics = listOf(value);
  const room = max === undefined || max <= 0 ? Infinity : max - pics.length;

  const picked = (urls: string[]) => {
    setOpen(false);
    if (!several) {
      if (urls[0]) onChange(urls[0]);
      return;
    }
    onChange([...pics, ...urls].slice(0, max && max > 0 ? max : undefined));
  };

  return (
    <div className="bo-picture-field">
      {several ? (
        <>
          {pics.map((src, i) => (
            <span className="bo-picture-item" key={`${i}:${src}`}>
              <img src={src} alt="" />
              <button type="button" className="bo-picture-del" onClick={() => onChange(pics.filter((_, j) => j !== i))}>✕</button>
            </span>
          ))}
          {room > 0 ? <button type="button" className="bo-picture-add" onClick={() => setOpen(true)}>＋</button> : null}
        </>
      ) : (
        <ImageSlot src={pics[0]} onClick={() => setOpen(true)} />
      )}
      <MediaLibrary open={open} multi={several} onClose={() => setOpen(false)} onConfirm={picked} />
    </div>
  );
}
