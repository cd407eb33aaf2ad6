// The server-rule form: a configuration page whose fields come from the server's
// rule list (read by list/rules.ts). It loads once, shows each visible field with
// the editor its type asks for, and posts every value on "保存配置" (or the page's own button text). What to load
// and where to post are the page's (`load`, `submit`).
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { useEffect, useMemo, useState, type ReactNode } from 'react';
import { CheckBox, OnOffSwitch } from '../../../list/backoffice/basic';
import { DropdownSelect } from '../../../list/backoffice/DropdownSelect';
import {
  editorKind, flattenRules, imageLimit, initialValues, rulesOf, switchOn, visibility,
  type FieldRule, type RuleOption, type Values,
} from '../../../list/rules';
import { PictureField } from '../../../ui/media/PictureField';
import './store.css';
import { failureToast, reportFailure, type ToastKind } from '../../../core/toast';

export const CONFIG_TEXTS = {
  loading: '加载中…',
  loadFailed: '配置加载失败',
  noFields: '该模块暂无可配置项',
  badJson: 'JSON 格式有误，保存前请修正',
  save: '保存配置',
  saving: '保存中…',
  saved: '保存成功',
  savedToast: '已保存配置',
  saveFailed: '保存失败',
  choose: '请选择',
  on: '开启',
  off: '关闭',
  tipOff: '点击关闭',
  tipOn: '点击开启',
  defaultColor: '#ffffff',
};

export interface ConfigFormProps {
  title: string;
  /** A reply whose `rule` is the rule list, or the list itself. */
  load(): Promise<unknown>;
  submit(values: Values): Promise<unknown>;
  toast(text: string, kind?: ToastKind): void;
  /** A page's own wording of the save button and its outcome (店员配置 says "修改"). */
  texts?: Partial<Pick<typeof CONFIG_TEXTS, 'save' | 'saving' | 'saved' | 'savedToast' | 'saveFailed'>>;
  /** The heading from the loaded fields (the first radio's title), else `title`. */
  titleOf?(fields: FieldRule[]): string | undefined;
}

/** The text a JSON field starts with. */
export const jsonDraft = (v: unknown): string => (typeof v === 'string' ? v : JSON.stringify(v ?? null, null, 2));

/** A JSON field's text read back: blank is an empty value; broken text is not a value. */
export function readJson(text: string): { ok: true; value: unknown } | { ok: false } {
  if (text.trim() === '') return { ok: true, value: '' };
  try {
    return { ok: true, value: JSON.parse(text) };
  } catch {
    return { ok: false };
  }
}

const str = (v: unknown) => (v === undefined || v === null ? '' : String(v));
const same = (a: unknown, b: unknown) => str(a) === str(b);

function JsonField({ f, value, set }: { f: FieldRule; value: unknown; set(v: unknown): void }) {
  const [text, setText] = useState(() => jsonDraft(value));
  const [bad, setBad] = useState(false);
  return (
    <>
      <textarea className="st-json" rows={6} name={f.field} value={text} placeholder={`请输入${f.title}（JSON）`}
        onChange={(e) => {
          setText(e.target.value);
          const r = readJson(e.target.value);
          setBad(!r.ok);
          if (r.ok) set(r.value);
        }} />
      {bad ? <div className="st-error">{CONFIG_TEXTS.badJson}</div> : null}
    </>
  );
}

function Choices({ options, value, set }: { options: RuleOption[]; value: unknown; set(v: unknown): void }) {
  return (
    <span className="st-segmented" role="radiogroup">
      {options.map((o) => (
        <button type="button" role="radio" aria-checked={same(o.value, value)} key={str(o.value)}
          className={`st-seg${same(o.value, value) ? ' on' : ''}`} onClick={() => set(o.value)}>{o.label}</button>
      ))}
    </span>
  );
}

function TimeField({ f, value, set }: { f: FieldRule; value: unknown; set(v: unknown): void }) {
  if (Array.isArray(value)) {
    const pair = [str(value[0]), str(value[1])];
    return (
      <span className="st-time-pair">
        <input type="time" name={`${f.field}[0]`} value={pair[0]} onChange={(e) => set([e.target.value, pair[1]])} />
        <span>至</span>
        <input type="time" name={`${f.field}[1]`} value={pair[1]} onChange={(e) => set([pair[0], e.target.value])} />
      </span>
    );
  }
  return <input type="time" name={f.field} value={str(value)} onChange={(e) => set(e.target.value)} />;
}

function Editor({ f, value, set }: { f: FieldRule; value: unknown; set(v: unknown): void }): ReactNode {
  const kind = editorKind({ type: f.type, value: f.value });
  const own = f.props?.placeholder;
  const placeholder = typeof own === 'string' && own ? own : `请输入${f.title}`;
  switch (kind) {
    case 'json':
      return <JsonField f={f} value={value} set={set} />;
    case 'password':
      return <input type="password" name={f.field} autoComplete="new-password" value={str(value)} placeholder={placeholder} onChange={(e) => set(e.target.value)} />;
    case 'number':
      return <input type="number" name={f.field} value={str(value)} placeholder={placeholder}
        onChange={(e) => set(e.target.value === '' ? '' : Number(e.target.value))} />;
    case 'textarea':
      return <textarea name={f.field} rows={4} value={str(value)} placeholder={placeholder} onChange={(e) => set(e.target.value)} />;
    case 'switch': {
      const on = switchOn(value);
      return (
        <span title={on ? CONFIG_TEXTS.tipOff : CONFIG_TEXTS.tipOn}>
          <OnOffSwitch checked={on} labels={[CONFIG_TEXTS.on, CONFIG_TEXTS.off]} onChange={(next) => set(next ? 1 : 0)} />
        </span>
      );
    }
    case 'radio':
      return <Choices options={f.options} value={value} set={set} />;
    case 'checkbox': {
      const list = Array.isArray(value) ? value : [];
      return (
        <span className="st-checks">
          {f.options.map((o) => {
            const on = list.some((v) => same(v, o.value));
            return (
              <CheckBox key={str(o.value)} checked={on}
                onChange={(next) => set(next ? [...list, o.value] : list.filter((v) => !same(v, o.value)))}>{o.label}</CheckBox>
            );
          })}
        </span>
      );
    }
    case 'select':
      return (
        <DropdownSelect name={f.field} value={str(value)}
          onChange={(e) => set(f.options.find((o) => str(o.value) === e.target.value)?.value ?? '')}>
          <option value="">{CONFIG_TEXTS.choose}</option>
          {f.options.map((o) => <option key={str(o.value)} value={str(o.value)}>{o.label}</option>)}
        </DropdownSelect>
      );
    case 'images': {
      const { max, multi } = imageLimit(f);
      return <PictureField value={Array.isArray(value) ? value.map(String) : str(value)} max={max} multi={multi} onChange={set} />;
    }
    case 'time':
      return <TimeField f={f} value={value} set={set} />;
    case 'color':
      return <input type="color" name={f.field} value={str(value) || CONFIG_TEXTS.defaultColor} onChange={(e) => set(e.target.value)} />;
    default:
      return <input name={f.field} value={str(value)} placeholder={placeholder} onChange={(e) => set(e.target.value)} />;
  }
}

type Phase = { at: 'loading' } | { at: 'failed' } | { at: 'ready'; fields: FieldRule[] };

export function ConfigForm({ title, load, submit, toast, texts: own, titleOf }: ConfigFormProps) {
  const texts = { ...CONFIG_TEXTS, ...own };
  const [phase, setPhase] = useState<Phase>({ at: 'loading' });
  const [values, setValues] = useState<Values>({});
  const [saving, setSaving] = useState(false);
  const [outcome, setOutcome] = useState<{ ok: boolean; text: string } | null>(null);

  useEffect(() => {
    let live = true;
    load().then(
      (reply) => {
        if (!live) return;
        const fields = flattenRules(rulesOf(reply));
        setValues(initialValues(fields));
        setPhase({ at: 'ready', fields });
      },
      (e) => {
        if (!live) return;
        setPhase({ at: 'failed' });
        reportFailure(toast, e, CONFIG_TEXTS.loadFailed);
      },
    );
    return () => {
      live = false;
    };
    // Loaded once per page; the page's `load` is a fixed request.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  const fields = useMemo(() => (phase.at === 'ready' ? phase.fields : []), [phase]);
  const shown = useMemo(() => visibility(fields, values), [fields, values]);

  const save = async () => {
    setSaving(true);
    setOutcome(null);
    try {
      await submit(values);
      setOutcome({ ok: true, text: texts.saved });
      toast(texts.savedToast, 'success');
    } catch (e) {
      // The outcome line beside the button is the one message: it takes over the request's own toast.
      const text = failureToast(e, texts.saveFailed);
      setOutcome(text ? { ok: false, text } : null);
    } finally {
      setSaving(false);
    }
  };

  let body: ReactNode;
  if (phase.at === 'loading') body = <div className="st-note">{CONFIG_TEXTS.loading}</div>;
  else if (phase.at === 'failed') body = <div className="st-note">{CONFIG_TEXTS.loadFailed}</div>;
  else if (fields.length === 0) body = <div className="st-note">{CONFIG_TEXTS.noFields}</div>;
  else {
    body = (
      <>
        {fields.filter((f) => shown(f.field)).map((f) => (
          <div className="st-row" key={f.field} data-field={f.field}>
            <div className="st-row-label">{f.title}</div>
            <div className="st-row-field">
              <Editor f={f} value={values[f.field]} set={(v) => setValues((old) => ({ ...old, [f.field]: v }))} />
              {f.hint ? <div className="st-hint">{f.hint}</div> : null}
            </div>
          </div>
        ))}
        <div className="st-actions">
          <button type="button" className="bo-btn primary" disabled={saving} onClick={() => void save()}>
            {saving ? texts.saving : texts.save}
          </button>
          {outcome ? <span className={outcome.ok ? 'st-ok' : 'st-error'}>{outcome.text}</span> : null}
        </div>
      </>
    );
  }
  const heading = (titleOf && fields.length ? titleOf(fields) : undefined) || title;
  return (
    <div className="bo-page" data-config={title}>
      <div className="bo-page-title">{heading}</div>
      {body}
    </div>
  );
}
