// The rules tab: figures, the rule table and the rule dialog.
import { Button, Modal, Tag } from 'antd';
import { useCallback, useEffect, useMemo, useState } from 'react';
import { wasShown } from '../../core/http';
import { StatusWord } from './DocsTab';
import { FieldFormDialog } from './FieldFormDialog';
import type { FieldDef, FormValues } from './fieldForm';
import { KbApi, type Option } from './kbApi';
import { splitSimilar, type KbRule } from './kbModel';
import { Figures } from './parts';
import type { ToastKind } from '../../core/toast';

function ruleFields(actions: Option[], stores: Option[]): FieldDef[] {
  return [
    { key: 'question', label: '问题 / 意图', type: 'text', required: true, placeholder: '如：西门塘店 / 靓仔盐焗鸡35只' },
    { key: 'answer', label: '标准答案', type: 'textarea', rows: 4, required: true, placeholder: 'AI 命中该规则时给出的标准回答 / 话术' },
    { key: 'similar', label: '相似问（逗号分隔，覆盖口语化表达）', type: 'text', placeholder: '西门塘，盐焗鸡，盘货' },
    { key: 'action_code', label: '命中后事务', type: 'select', half: true, hint: '命中该规则后执行的事务', options: [{ label: '仅话术（不触发事务）', value: '' }, ...actions] },
    { key: 'mer_id', label: '店铺参数', type: 'select', half: true, hint: '事务作用的店铺（可选）', options: [{ label: '不指定', value: '0' }, ...stores] },
    { key: 'status', label: '状态', type: 'select', options: [{ label: '已启用', value: '已启用' }, { label: '已停用', value: '已停用' }] },
    { key: 'refuse_transfer', label: '拒答转人工', type: 'checkbox', hint: '命中后不自动回复，转接人工客服' },
  ];
}

/** The body of a rule save from the dialog's values. */
export function ruleBody(kbId: number, editing: KbRule | null, v: FormValues): Record<string, unknown> {
  const body: Record<string, unknown> = {
    kb_id: kbId, question: String(v.question ?? '').trim(), answer: String(v.answer ?? ''), similar: splitSimilar(String(v.similar ?? '')),
    status: v.status === '已停用' ? 0 : 1, action_code: String(v.action_code ?? ''), mer_id: Number(v.mer_id) || 0, refuse_transfer: v.refuse_transfer ? 1 : 0,
  };
  return editing ? { id: editing.id, ...body } : body;
}

export function RulesTab({ kbId, toast }: { kbId: number; toast(t: string, kind?: ToastKind): void }) {
  const [rules, setRules] = useState<KbRule[]>([]);
  const [actions, setActions] = useState<Option[]>([]);
  const [stores, setStores] = useState<Option[]>([]);
  const [form, setForm] = useState<{ editing: KbRule | null; initial: FormValues } | null>(null);

  const reload = useCallback(async () => {
    if (!kbId) return;
    try {
      const [r] = await Promise.all([KbApi.rules({ kb_id: kbId }), KbApi.shops(kbId)]);
      setRules(r);
    } catch { /* the table stays as it was */ }
  }, [kbId]);
  useEffect(() => { void reload(); }, [reload]);
  useEffect(() => {
    KbApi.actions().then(setActions, () => undefined);
    KbApi.myStores().then(setStores, () => undefined);
  }, []);
  const fields = useMemo(() => ruleFields(actions, stores), [actions, stores]);

  const remove = (r: KbRule) => Modal.confirm({
    title: `删除规则「${r.question}」？`, content: '删除后该规则不再参与 AI 检索，不可恢复。', okText: '删除', okButtonProps: { danger: true }, cancelText: '取消',
    onOk: async () => {
      try { await KbApi.deleteRule(kbId, r.id); await reload(); toast('已删除', 'success'); } catch (e) { if (!wasShown(e)) toast(String(e), 'error'); }
    },
  });
  const save = async (v: FormValues) => {
    if (!form) return;
    if (!String(v.question ?? '').trim()) { toast('请填写问题', 'warning'); return; }
    try {
      await KbApi.saveRule(ruleBody(kbId, form.editing, v));
      await reload();
      setForm(null);
      toast('已保存', 'success');
    } catch (e) { if (!wasShown(e)) toast(String(e), 'error'); }
  };
  const actionLabel = (code: string) => (code ? actions.find((a) => a.value === code)?.label ?? code : '仅话术');
  const storeLabel = (id: number) => stores.find((s) => s.value === String(id))?.label ?? `店#${id}`;

  return (
    <div className="kb-rules">
      <Figures items={[
        ['规则 / 问答对', rules.length, '结构化的「问题-标准答案」'],
        ['相似问', rules.reduce((s, r) => s + r.similar.length, 0), '覆盖口语化表达'],
        ['拒答转人工', rules.filter((r) => r.refuseTransfer).length, '命中后转人工'],
        ['近 7 日命中', rules.reduce((s, r) => s + r.hit7d, 0), '次'],
      ]} />
      <div className="kb-panel">
        <div className="kb-panel-head">
          <div><div className="kb-panel-title">规则库 / 问答对</div>
            <div className="kb-muted">每套规则含一个标准问题、标准答案、多个相似问；可设置命中后拒答转人工</div></div>
          <Button type="primary" onClick={() => setForm({ editing: null, initial: { question: '', answer: '', similar: '', status: '已启用', refuse_transfer: false, action_code: '', mer_id: '0' } })}>新增规则</Button>
        </div>
        <table className="kb-table" data-table="rules">
          <thead><tr><th>问题（意图）</th><th>标准答案</th><th>相似问</th><th>命中事务 / 店铺</th><th>状态</th><th>近7日命中</th><th>操作</th></tr></thead>
          <tbody>
            {rules.length === 0 && <tr><td colSpan={7} className="kb-empty">没有匹配的规则</td></tr>}
            {rules.map((r) => (
              <tr key={r.id} data-rule={r.id}>
                <td>{r.question}</td>
                <td className="kb-text">{r.answer}</td>
                <td>{r.similar.map((s) => <Tag key={s}>{s}</Tag>)}</td>
                <td>{actionLabel(r.actionCode)}{r.merId > 0 && <div className="kb-muted">{storeLabel(r.merId)}</div>}</td>
                <td><StatusWord status={r.status} />{r.refuseTransfer && <Tag color="orange">拒转人工</Tag>}</td>
                <td>{r.hit7d}</td>
                <td className="kb-ops">
                  <a onClick={() => setForm({ editing: r, initial: {
                    question: r.question, answer: r.answer, similar: r.similar.join('，'), status: r.status, refuse_transfer: r.refuseTransfer,
                    action_code: r.actionCode, mer_id: String(r.merId),
                  } })}>编辑</a>
                  <a className="danger" onClick={() => remove(r)}>删除</a>
                </td>
              </tr>
            ))}
          </tbody>
        </table>
        <div className="kb-footer"><span>{`共 ${rules.length} 条规则`}</span></div>
      </div>
      <FieldFormDialog open={!!form} title={form?.editing ? `编辑规则·${form.editing.question}` : '新增规则'} fields={fields}
        initial={form?.initial ?? {}} onSave={save} onCancel={() => setForm(null)} />
    </div>
  );
}
