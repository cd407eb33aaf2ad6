// Sales settings: payment methods (with their service-provider authorisation)
// and carriers, two lists of the ERP settings object. Every write re-reads the
// settings and changes the fresh copy.
import { useCallback, useEffect, useState } from 'react';
import { ErpApi, listOf, num, str } from '../../../list/erp/api';
import { Card, ErpDialog, ErpTable, Field, Hint, StatusChip } from '../../../list/erp/kit';
import { notice } from '../../../list/erp/notice';
import { loadSettings, putEntry, updateSettings, type ArchiveEntry, type ErpSettings } from '../../../list/erp/settings';
import { failWith, useBusy } from '../../../list/erp/useLoad';
import { PayAuthDialog } from './PayAuthDialog';

type Rec = Record<string, unknown>;
type Kind = 'pay_methods' | 'logistics';
const LABEL: Record<Kind, string> = { pay_methods: '支付方式', logistics: '物流' };
const HINT: Record<Kind, string> = { pay_methods: '销售收银开单的「收款方式」下拉选项', logistics: '销售发货 / 售后寄回的承运方式下拉选项' };
const PAY_TYPES = ['现金', '微信', '支付宝', '银行卡', '其它'];
const platformOf = (m: ArchiveEntry) => (m.type === '支付宝' ? 'alipay' : m.type === '微信' ? 'wechat_pay' : null);

export function SalesSettings() {
  const [kind, setKind] = useState<Kind>('pay_methods');
  const [settings, setSettings] = useState<ErpSettings | null>(null);
  const [auths, setAuths] = useState<Rec[]>([]);
  const [editing, setEditing] = useState<{ entry: ArchiveEntry | null; name: string; type: string; contact: string; phone: string } | null>(null);
  const [confirm, setConfirm] = useState<{ title: string; text: string; ok: string; run(): Promise<void> } | null>(null);
  const [authing, setAuthing] = useState<ArchiveEntry | null>(null);
  const { busy, run } = useBusy();

  const load = useCallback(async () => {
    try {
      setSettings(await loadSettings());
    } catch (e) {
      failWith(e, '配置加载失败', true);
    }
    void ErpApi.get('pay-auth/list').then((r) => setAuths(listOf(r)), () => setAuths([]));
  }, []);
  useEffect(() => void load(), [load]);

  const list = settings?.[kind] ?? [];
  const save = () => run(async () => {
    if (!editing) return;
    if (!editing.name.trim()) return notice.warn('请填写名称');
    if (!settings) return notice.warn('配置尚未加载完成');
    const base = editing.entry ?? { id: Date.now(), name: '' };
    const entry: ArchiveEntry = kind === 'pay_methods'
      ? { ...base, name: editing.name.trim(), status: 1, type: editing.type }
      : { ...base, name: editing.name.trim(), status: 1, contact: editing.contact.trim(), phone: editing.phone.trim() };
    try {
      setSettings(await updateSettings((s) => ({ ...s, [kind]: putEntry(s[kind], entry) })));
      notice.ok('已保存');
      setEditing(null);
      await load();
    } catch (e) {
      failWith(e, '保存失败');
    }
  });
  const askDelete = (e: ArchiveEntry) => setConfirm({
    title: `删除${LABEL[kind]}`, text: `确认删除「${e.name}」？已引用它的历史单据不受影响。`, ok: '删除',
    run: async () => {
      try {
        setSettings(await updateSettings((s) => ({ ...s, [kind]: s[kind].filter((x) => x.id !== e.id) })));
        notice.ok('已删除');
      } catch (err) {
        failWith(err, '删除失败', true);
      }
    },
  });
  const askUnbind = (m: ArchiveEntry, auth: Rec) => setConfirm({
    title: '解除授权', text: `确认解除「${m.name}」的服务商授权？解除后需重新扫码授权。`, ok: '解除',
    run: async () => {
      try {
        await ErpApi.post('pay-auth/unbind', { auth_id: auth.auth_id });
        notice.ok('已解除授权');
        await load();
      } catch (err) {
        failWith(err, '解除失败', true);
      }
    },
  });
  const authCell = (m: ArchiveEntry) => {
    const p = platformOf(m);
    if (!p) return '—';
    const a = auths.find((x) => num(x.pay_method_id) === m.id && str(x.platform) === p && num(x.auth_status) === 1);
    return a
      ? <span><StatusChip tone="ok">已授权</StatusChip><button type="button" className="erp-link" onClick={() => askUnbind(m, a)}>解除</button></span>
      : <button type="button" className="erp-link" onClick={() => setAuthing(m)}>去授权</button>;
  };
  const open = (e: ArchiveEntry | null) => setEditing({ entry: e, name: e?.name ?? '', type: str(e?.type) || '现金', contact: str(e?.contact), phone: str(e?.phone) });

  return (
    <div>
      <nav className="erp-tabs" aria-label="销售配置">
        {(Object.keys(LABEL) as Kind[]).map((k) => <button type="button" key={k} className={kind === k ? 'on' : ''} onClick={() => setKind(k)}>{LABEL[k]}</button>)}
      </nav>
      <Card title="销售字段选项" sub="销售收银 / 发货环节用到的支付方式与物流在此统一维护，新增后单据下拉即时可选" actions={<button type="button" className="erp-link" onClick={() => open(null)}>{`＋ 新增${LABEL[kind]}`}</button>}>
        <Hint>{HINT[kind]}</Hint>
        <ErpTable rows={list} rowKey={(e) => e.id} empty={`暂无${LABEL[kind]}，点右上角「新增」开始配置`} columns={[
          { title: '名称', render: (e) => e.name },
          kind === 'pay_methods' ? { title: '类型', render: (e) => str(e.type) || '—' } : { title: '联系人 / 电话', render: (e) => [str(e.contact), str(e.phone)].filter(Boolean).join(' / ') || '—' },
          { title: '状态', render: (e) => (e.status === 0 ? '停用' : '启用') },
          ...(kind === 'pay_methods' ? [{ title: '服务商授权', render: authCell }] : []),
          { title: '操作', render: (e) => (
            <span>
              <button type="button" className="erp-link" onClick={() => open(e)}>编辑</button>
              <button type="button" className="erp-link" onClick={() => askDelete(e)}>删除</button>
            </span>
          ) },
        ]} />
      </Card>
      {editing && (
        <ErpDialog open title={`${editing.entry ? '编辑' : '新增'}${LABEL[kind]}`} onClose={() => setEditing(null)} okText="保存" onOk={() => void save()} busy={busy}>
          <Field label="名称"><input value={editing.name} onChange={(e) => setEditing({ ...editing, name: e.target.value })} /></Field>
          {kind === 'pay_methods' ? (
            <Field label="类型"><select value={editing.type} onChange={(e) => setEditing({ ...editing, type: e.target.value })}>{PAY_TYPES.map((t) => <option key={t}>{t}</option>)}</select></Field>
          ) : (
            <>
              <Field label="联系人"><input value={editing.contact} onChange={(e) => setEditing({ ...editing, contact: e.target.value })} /></Field>
              <Field label="联系电话"><input value={editing.phone} onChange={(e) => setEditing({ ...editing, phone: e.target.value })} /></Field>
            </>
          )}
        </ErpDialog>
      )}
      {confirm && (
        <ErpDialog open title={confirm.title} onClose={() => setConfirm(null)} okText={confirm.ok} busy={busy} onOk={() => void run(async () => { await confirm.run(); setConfirm(null); })}>
          <p>{confirm.text}</p>
        </ErpDialog>
      )}
      {authing && <PayAuthDialog method={authing} onClose={() => setAuthing(null)} onDone={() => { setAuthing(null); void load(); }} />}
    </div>
  );
}
