// A picture field of the onboarding form: one picture, or up to nine. Files go
// up one after another; the size limit is checked before any request.
import { useRef, useState } from 'react';
import { message } from 'antd';
import { uploadImage } from '../../core/uploadImage';
import { MAX_PICTURES, mergePictures } from './rules';
import { reportFailure, globalToast } from '../../core/toast';

export const PICTURE_MAX_BYTES = 5 * 1024 * 1024;

export function pictureRefusal(files: Array<Pick<File, 'type' | 'size'>>): string | null {
  for (const f of files) {
    if (!f.type.startsWith('image/')) return '请选择图片文件';
    if (f.size > PICTURE_MAX_BYTES) return '图片不能超过 5MB';
  }
  return null;
}

export function ImageUploadField({ label, multiple, value, onChange }: {
  label: string; multiple?: boolean; value: string[]; onChange(next: string[]): void;
}) {
  const input = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState(false);
  const chosen = async (files: File[]) => {
    if (input.current) input.current.value = '';
    if (files.length === 0) return;
    const refused = pictureRefusal(files);
    if (refused) return void message.warning(refused);
    setBusy(true);
    const added: string[] = [];
    try {
      for (const f of multiple ? files : files.slice(0, 1)) added.push(await uploadImage(f));
    } catch (e) {
      reportFailure(globalToast, e, '上传失败');
    } finally {
      setBusy(false);
    }
    if (added.length) onChange(multiple ? mergePictures(value, added) : [added[0]]);
  };
  const canAdd = multiple ? value.length < MAX_PICTURES : value.length === 0;
  return (
    <div className="ob-pics">
      {value.map((url, i) => (
        <div className="ob-pic" key={`${url}-${i}`}>
          <img src={url} alt="" />
          <button type="button" onClick={() => onChange(value.filter((_, j) => j !== i))}>移除</button>
        </div>
      ))}
      {canAdd && (
        <button type="button" className="ob-pic-add" disabled={busy} onClick={() => input.current?.click()}>
          {busy ? '上传中…' : multiple ? '点击上传' : '点击上传图片'}
        </button>
      )}
      <input ref={input} type="file" accept="image/*" multiple={multiple} hidden aria-label={label}
        onChange={(e) => void chosen(Array.from(e.target.files ?? []))} />
    </div>
  );
}
