// The one agent dialog, laid out by the kind's definition: a name or a store,
// the prompt with its templates, on/off, whether it replies, and pick cards for
// documents and rules. The kind turns the draft into its save body.
import '../kb.css';
import { Button, Input, Modal, Radio, Select } from 'antd';
import { useEffect, useState } from 'react';
import { failText, pickedName, type AgentDraft, type PickSources, type PromptTemplate } from './agentModel';
import { PickDialog, TemplateDialog } from './PickDialogs';
import type { ToastKind } from '../../../core/toast';

export interface CardDef {
  field: 'kb_ids' | 'rule_ids';
  title: string;
  hint?: string;
  addText: string;
  pickTitle: string;
  idLabel(id: number): string;
  /** Shown only when this holds for the draft. */
  when?(d: AgentDraft): boolean;
}

export type Section =
  | { kind: 'name'; label: string; placeholder: string }
  | { kind: 'store'; options: Array<{ value: number; label: string }> }
  | { kind: 'prompt'; hint?: string; placeholder: string; counter: boolean }
  | { kind: 'status' }
  | { kind: 'needReply' }
  | { kind: 'card'; card: CardDef };

export interface AgentDialogDef {
  width: number;
  pickWidth: number;
  titles: { edit: string; add: string };
  templates: PromptTemplate[];
  sections: Section[];
  /** The first reason the draft cannot be saved, or null. */
  check(d: AgentDraft): string | null;
  body(d: AgentDraft): Record<string, unknown>;
}

export interface AgentDialogProps {
  def: AgentDialogDef;
  draft: AgentDraft | null;
  sources: PickSources;
  save(body: Record<string, unknown>): Promise<void>;
  onSaved(text: string): void;
  onClose(): void;
  toast(t: string, kind?: ToastKind): void;
}

export function AgentDialog({ def, draft, sources, save, onSaved, onClose, toast }: AgentDialogProps) {
  const [d, setD] = useState<AgentDraft | null>(draft);
  const [picking, setPicking] = useState<CardDef | null>(null);
  const [templates, setTemplates] = useState(false);
  const [saving, setSaving] = useState(false);
  const [error, setError] = useState('');
  useEffect(() => { setD(draft); setError(''); }, [draft]);
  if (!d) return null;
  const set = (patch: Partial<AgentDraft>) => setD({ ...d, ...patch });
  const submit = async () => {
    const reason = def.check(d);
    if (reason) { toast(reason, 'warning'); return; }
    setSaving(true);
    setError('');
    try {
      await save(def.body(d));
      onSaved(d.id ? '已保存智能体' : '已新建智能体');
    } catch (e) {
      // The server's refusal stays in the dialog, which stays open.
      setError(failText('保存失败', e));
    } finally {
      setSaving(false);
    }
  };
  const section = (s: Section, i: number) => {
    switch (s.kind) {
      case 'name': return (
        <div key={i} className="kb-form-field"><div className="kb-form-label">{s.label}</div>
          <Input placeholder={s.placeholder} value={d.name} onChange={(e) => set({ name: e.target.value })} /></div>);
      case 'store': return (
        <div key={i} className="kb-form-field"><div className="kb-form-label">选择店铺</div><div className="kb-muted">这个智能体为哪家店铺服务</div>
          <Select style={{ width: '100%' }} value={d.mer_id} onChange={(v) => set({ mer_id: v })} options={[{ value: 0, label: '请选择店铺' }, ...s.options]} /></div>);
      case 'prompt': return (
        <div key={i} className="kb-form-field">
          <div className="kb-form-label">提示词 <Button size="small" onClick={() => setTemplates(true)}>任务提示词模板</Button></div>
          {s.hint && <div className="kb-muted">{s.hint}</div>}
          <Input.TextArea rows={6} placeholder={s.placeholder} value={d.system_prompt} onChange={(e) => set({ system_prompt: e.target.value })} />
          {s.counter && <div className="kb-muted kb-counter"><span>越具体，AI 回答越稳定</span><span>{`${d.system_prompt.length} 字`}</span></div>}
        </div>);
      case 'status': return (
        <div key={i} className="kb-form-field"><div className="kb-form-label">开启状态</div>
          <Radio.Group value={d.status} onChange={(e) => set({ status: e.target.value as number })} options={[{ value: 1, label: '开启' }, { value: 0, label: '关闭' }]} /></div>);
      case 'needReply': return (
        <div key={i} className="kb-form-field"><div className="kb-form-label">是否需要回复</div>
          <Radio.Group value={d.need_reply} onChange={(e) => set({ need_reply: e.target.value as number })} options={[{ value: 0, label: '不需要回复' }, { value: 1, label: '需要回复' }]} /></div>);
      case 'card': {
        const c = s.card;
        if (c.when && !c.when(d)) return null;
        const items = c.field === 'kb_ids' ? sources.docs : sources.rules;
        return (
          <div key={i} className="kb-card" data-card={c.field}>
            <div className="kb-card-head"><b>{c.title}</b>{c.hint && <span className="kb-muted">{c.hint}</span>}
              <Button size="small" onClick={() => setPicking(c)}>{c.addText}</Button></div>
            {d[c.field].length === 0 ? <div className="kb-muted">{`未添加${c.title}`}</div>
              : d[c.field].map((id) => (
                <span key={id} className="kb-chip" data-chosen={id}>{pickedName(items, id, c.idLabel)}
                  <a title="移除" onClick={() => set({ [c.field]: d[c.field].filter((x) => x !== id) })}>✕</a></span>
              ))}
          </div>);
      }
    }
  };
  return (
    <Modal open width={def.width} title={d.id ? def.titles.edit : def.titles.add} onCancel={onClose} maskClosable={false} className="kb-agent-dialog"
      footer={[<Button key="c" onClick={onClose}>取消</Button>, <Button key="s" type="primary" disabled={saving} onClick={() => void submit()}>{saving ? '保存中…' : '保存'}</Button>]}>
      <div className="kb-form">
        {def.sections.map(section)}
        {error && <div className="kb-error">{error}</div>}
      </div>
      <PickDialog open={!!picking} width={def.pickWidth} title={picking?.pickTitle ?? ''} kind={picking?.field === 'kb_ids' ? 'doc' : 'rule'}
        items={picking?.field === 'kb_ids' ? sources.docs : sources.rules} chosen={picking ? d[picking.field] : []}
        onOk={(ids) => { if (picking) set({ [picking.field]: ids }); setPicking(null); }} onCancel={() => setPicking(null)} />
      <TemplateDialog open={templates} templates={def.templates} onCancel={() => setTemplates(false)}
        onApply={(t) => { set({ system_prompt: t.text }); setTemplates(false); toast(`已应用「${t.name}」模板，可继续修改`, 'success'); }} />
    </Modal>
  );
}
