// The customer-service account dialogs: add/edit with the customer picker, and
// the chat history (partners, then one conversation).
import '../../../list/backoffice/backoffice.css';
import { useEffect, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog, OnOffSwitch, Pager } from '../../../list/backoffice/basic';
import { toListPage } from '../../../list/backoffice/format';
import { defineListPage, type DialogProps, type Row } from '../../../list/definePage';
import { pageCount } from '../../../list/read';
import { PickerDialog } from '../../../list/PickerDialog';
import { FormRow } from '../finance/parts';
import { accountBody, accountRefusal, chatSender, chatText, draftOf, type AccountDraft } from './service';

export const SERVICE = { admin: 'service' };
type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const customerPicker = defineListPage({
  key: 'serviceCustomers',
  list: { family: SERVICE, path: '/user_lst' },
  idKeys: ['uid'],
  pageSize: 10,
  filters: [{ kind: 'text', key: 'keyword', label: '搜索', placeholder: '搜索昵称/手机号', live: true }],
  columns: [
    { title: '头像', key: 'avatar', type: 'image' },
    { title: '昵称', render: (r) => text(r.nickname) || text(r.uid) },
    { title: 'ID', render: (r) => `ID ${text(r.uid)}` },
  ],
});

export function ServiceAccountDialog({ row, page, busy, save, close }: DialogProps) {
  const adding = !row;
  const [d, setD] = useState<AccountDraft>(() => draftOf(row));
  const [picking, setPicking] = useState(false);
  const set = <K extends keyof AccountDraft>(k: K, v: AccountDraft[K]) => setD((s) => ({ ...s, [k]: v }));
  const submit = () => {
    const refusal = accountRefusal(d, adding);
    if (refusal) return page.toast(refusal, 'warning');
    void save(accountBody(d));
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={submit}>确定</button>
    </>
  );
  return (
    <Dialog title={adding ? '添加客服' : '编辑客服'} width={480} onClose={close} footer={footer}>
      <div className="bo-form">
        <FormRow label="客服用户：" required>
          {d.customer ? <span className="bo-picked">{d.customer.avatar ? <img src={d.customer.avatar} alt="" width={24} height={24} /> : null} {d.customer.nickname || text(d.customer.uid)}</span> : <span>未选择</span>}
          <button type="button" className="bo-link" onClick={() => setPicking(true)}>选择</button>
        </FormRow>
        <FormRow label="客服名称：" required><input name="nickname" placeholder="请输入客服名称" value={d.nickname} onChange={(e) => set('nickname', e.target.value)} /></FormRow>
        <FormRow label="客服账号：" required><input name="account" placeholder="请输入登录账号" value={d.account} onChange={(e) => set('account', e.target.value)} /></FormRow>
        <FormRow label={adding ? '登录密码：' : '重置密码：'} required={adding}>
          <input name="pwd" type="password" autoComplete="new-password" placeholder={adding ? '请输入登录密码' : '留空则不修改密码'} value={d.pwd} onChange={(e) => set('pwd', e.target.value)} />
        </FormRow>
        <FormRow label="确认密码："><input name="confirm_pwd" type="password" autoComplete="new-password" placeholder="请再次输入密码" value={d.confirm} onChange={(e) => set('confirm', e.target.value)} /></FormRow>
        <FormRow label="手机号："><input name="phone" placeholder="请输入手机号" value={d.phone} onChange={(e) => set('phone', e.target.value)} /></FormRow>
        <FormRow label="账号状态："><OnOffSwitch checked={d.isOpen} onChange={(v) => set('isOpen', v)} /></FormRow>
      </div>
      {picking ? (
        <PickerDialog def={customerPicker} title="选择客服用户" width={560} single toast={page.toast} onClose={() => setPicking(false)}
          onPick={([u]) => {
            setPicking(false);
            if (!u) return;
            const picked = { uid: u.uid, avatar: text(u.avatar), nickname: text(u.nickname) };
            setD((s) => ({ ...s, customer: picked, avatar: adding ? picked.avatar : s.avatar }));
          }} />
      ) : null}
    </Dialog>
  );
}

function usePaged(load: (page: number) => Promise<unknown>, deps: unknown[]) {
  const [page, setPage] = useState(1);
  const [rows, setRows] = useState<Rec[]>([]);
  const [total, setTotal] = useState(0);
  useEffect(() => {
    let live = true;
    load(page).then((r) => {
      if (!live) return;
      const got = toListPage<Rec>(r, true);
      setRows(got.list);
      setTotal(got.count);
    }, () => live && setRows([]));
    return () => { live = false; };
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [page, ...deps]);
  const pager = <Pager total={total} page={page} pages={pageCount(total, 10)} onPrev={() => setPage((p) => Math.max(1, p - 1))} onNext={() => setPage((p) => p + 1)} />;
  return { rows, pager };
}

export function ChatHistoryDialog({ row, close }: { row: Row; close(): void }) {
  const sid = encodeURIComponent(text(row.service_id));
  const [partner, setPartner] = useState<Rec | null>(null);
  const partners = usePaged((page) => call(SERVICE, { method: 'get', path: `/${sid}/user`, params: { page, limit: 10 } }), []);
  return (
    <Dialog title={partner ? '聊天记录 · 对话' : '聊天记录'} width={640} onClose={close}>
      {partner ? <Conversation sid={sid} partner={partner} back={() => setPartner(null)} /> : (
        <>
          {partners.rows.length === 0 ? <div className="bo-table-note">暂无数据</div> : partners.rows.map((p, i) => {
            const u = (p.user && typeof p.user === 'object' ? p.user : p) as Rec;
            return (
              <div className="bo-chat-partner" key={i}>
                {u.avatar ? <img src={text(u.avatar)} alt="" width={32} height={32} /> : null}
                <span>{text(u.nickname) || '未知'}</span>
                <button type="button" className="bo-link" onClick={() => setPartner({ ...p, uid: p.uid ?? u.uid })}>查看对话</button>
              </div>
            );
          })}
          {partners.pager}
        </>
      )}
    </Dialog>
  );
}

function Conversation({ sid, partner, back }: { sid: string; partner: Rec; back(): void }) {
  const uid = encodeURIComponent(text(partner.uid));
  const lines = usePaged((page) => call(SERVICE, { method: 'get', path: `/${sid}/${uid}/lst`, params: { page, limit: 10 } }), [uid]);
  return (
    <>
      <button type="button" className="bo-link" onClick={back}>返回聊天记录</button>
      {lines.rows.map((m, i) => (
        <div className="bo-chat-line" key={i}><b>{chatSender(m)}</b> <span>{chatText(m)}</span> <span className="bo-note">{text(m.create_time)}</span></div>
      ))}
      {lines.pager}
    </>
  );
}
