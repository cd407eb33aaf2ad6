// The knowledge pages' form dialog: a list of fields (text, multi-line, file
// import, choice, check box, tip) over a copy of the initial values; the values
// go to the caller once every required field is filled.
import './kb.css';
import { Button, Checkbox, Input, Modal, Select } from 'antd';
import { useEffect, useRef, useState } from 'react';
import { fieldRows, missingField, type FieldDef, type FormValues } from './fieldForm';

export interface FieldFormDialogProps {
  open: boolean;
  title: string;
  fields: FieldDef[];
  initial: FormValues;
  onSave(values: FormValues): void | Promise<void>;
  onCancel(): void;
}

function FileLine({ field, value, onChange, onError }: { field: FieldDef; value: unknown; onChange(v: string): void; onError(t: string): void }) {
  const input = useRef<HTMLInputElement>(null);
  const [name, setName] = useState('');
  const pick = (file: File | undefined) => {
    if (!file) return;
    file.text().then((t) => { setName(file.name); onChange(t); }, () => onError(`读取文件「${file.name}」失败`));
    if (input.current) input.current.value = '';
  };
  return (
    <div className="kb-file">
      <input ref={input} type="file" hidden accept={field.accept} data-field={field.key} onChange={(e) => pick(e.target.files?.[0])} />
      <Button size="small" onClick={() => input.current?.click()}>选择文件</Button>
      <span className="kb-muted">{name ? `已选择：${name}` : '未选择任何文件'}</span>
      {name && <Input.TextArea rows={3} value={String(value ?? '')} onChange={(e) => onChange(e.target.value)} />}
    </div>
  );
}

export function FieldFormDialog({ open, title, fields, initial, onSave, onCancel }: FieldFormDialogProps) {
  const [values, setValues] = useState<FormValues>({});
  const [error, setError] = useState('');
  useEffect(() => {
    if (open) { setValues({ ...initial }); setError(''); }
  }, [open, initial]);
  const set = (k: string, v: unknown) => setValues((s) => ({ ...s, [k]: v }));
  const save = () => {
    const missing = missingField(fields, values);
    if (missing) { setError(missing); return; }
    setError('');
    void onSave(values);
  };
  const control = (f: FieldDef) => {
    const v = values[f.key];
    switch (f.type) {
      case 'textarea': return <Input.TextArea rows={f.rows ?? 4} placeholder={f.placeholder} value={String(v ?? '')} onChange={(e) => set(f.key, e.target.value)} />;
      case 'file': return <FileLine field={f} value={v} onChange={(t) => set(f.key, t)} onError={setError} />;
      case 'select': return <Select showSearch allowClear placeholder="请选择" optionFilterProp="label" options={f.options ?? []}
        value={v === undefined || v === null ? undefined : String(v)} onChange={(x) => set(f.key, x ?? '')} style={{ width: '100%' }} />;
      case 'checkbox': return <Checkbox checked={!!v} onChange={(e) => set(f.key, e.target.checked)}>{f.label}{f.hint && <span className="kb-muted">{f.hint}</span>}</Checkbox>;
      case 'tip': return <div className="kb-tip">{f.hint}</div>;
      default: return <Input placeholder={f.placeholder} value={String(v ?? '')} onChange={(e) => set(f.key, e.target.value)} />;
    }
  };
  return (
    <Modal open={open} title={title} width={620} onCancel={onCancel} destroyOnClose
      styles={{ body: { maxHeight: '74vh', overflowY: 'auto' } }}
      footer={[<Button key="c" onClick={onCancel}>取消</Button>, <Button key="s" type="primary" onClick={save}>保存</Button>]}>
      <div className="kb-form">
        {fieldRows(fields).map((row) => (
          <div key={row.map((f) => f.key).join()} className={`kb-form-row${row.length > 1 ? ' two' : ''}`}>
            {row.map((f) => (
              <div key={f.key} className="kb-form-field" data-field={f.key}>
                {f.type !== 'tip' && f.type !== 'checkbox' && (
                  <div className="kb-form-label">{f.label}{f.required && <span className="kb-req">*</span>}</div>
                )}
                {f.hint && f.type !== 'tip' && f.type !== 'checkbox' && <div className="kb-muted">{f.hint}</div>}
                {control(f)}
              </div>
            ))}
          </div>
        ))}
        {error && <div className="kb-error">{error}</div>}
      </div>
    </Modal>
  );
}
