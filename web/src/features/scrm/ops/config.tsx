// The generic configuration page of the menu keys in CONFIG_TABLE: the key's
// configurations with their status, summary and editor, and the welcome test,
// tagging test and loss scan of the keys that have them.
import { useState } from 'react';
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, notBlank, type ScrmFieldDef, type ScrmPageApi, type ScrmPageDef, type ScrmToolDef } from '../../../list/scrm/define';
import { listReply, parseMaybeJson, replyMessage, str, unwrap } from '../../../list/scrm/format';
import { Button, Chip, Field, LinkButton, Note, ScrmTable, Sheet } from '../../../list/scrm/kit';
import type { Row, Values } from '../../../list/listCore';
import { labelOf } from '../nav';
import { CONFIG_TABLE, configSummary, type ConfigEntry } from './configTable';
import { DATA, OPS, storeOrRefuse } from './paths';

const P = 'p:';

/** The local date of an update time (Unix seconds or a date text). */
export function localDate(v: unknown): string {
  const n = Number(v);
  if (Number.isFinite(n) && n > 0) return new Date(n * 1000).toLocaleDateString();
  return str(v).slice(0, 10) || '—';
}

const payloadOf = (row: Row | null): Record<string, unknown> => {
  const p = parseMaybeJson(row?.payload);
  return p && typeof p === 'object' && !Array.isArray(p) ? (p as Record<string, unknown>) : {};
};

/** The payload the editor's values give: every field of the entry as text. */
export function payloadFrom(entry: ConfigEntry | undefined, values: Values): Record<string, string> {
  return Object.fromEntries((entry?.fields ?? []).map((f) => [f.key, str(values[P + f.key])]));
}

function TestDialog({ page, tagging }: { page: ScrmPageApi; tagging: boolean }) {
  const [user, setUser] = useState('');
  const [tag, setTag] = useState('');
  const send = () => {
    const mer_id = storeOrRefuse(page);
    if (mer_id === null) return;
    if (user.trim() === '') return page.toast('请填写客户 external_userid', 'warning');
    if (tagging && tag.trim() === '') return page.toast('请填写企业客户标签 tag_id', 'warning');
    void page.act(() => (tagging
      ? ScrmApi.post(`${DATA}auto_tag_run`, { mer_id, to_user: user.trim(), tag_id: tag.trim() })
      : ScrmApi.post(`${DATA}welcome_send`, { mer_id, to_user: user.trim() })), {
      done: (r) => { page.close(); return replyMessage(r, '已触发'); }, failure: '执行失败', reload: false,
    });
  };
  return (
    <Sheet title={tagging ? '打标签测试' : '发送欢迎语测试'} onClose={page.close} footer={<Button primary disabled={page.busy} onClick={send}>发送</Button>}>
      <Field label="客户 external_userid"><input value={user} placeholder="企微外部联系人 userid" onChange={(e) => setUser(e.target.value)} /></Field>
      {tagging && <Field label="企业客户标签 tag_id"><input value={tag} placeholder="企微客户标签 ID" onChange={(e) => setTag(e.target.value)} /></Field>}
      <Note>说明：企微通道凭证就绪后将经绑定账号真实发送 / 打标签；当前无凭证时仅返回「待凭证」提示，不会报错。</Note>
    </Sheet>
  );
}

function ScanDialog({ row, page }: { row: Row | null; page: ScrmPageApi }) {
  const d = unwrap(row?.reply);
  const list = listReply(d).list;
  return (
    <Sheet title="流失客户扫描结果" onClose={page.close} footer={<><Button primary onClick={page.close}>知道了</Button><Button onClick={page.close}>关闭</Button></>}>
      <div>{str(d.message)}</div>
      <ScrmTable rows={list} rowKey={(r, i) => str(r.external_userid) || i} empty="无流失客户" columns={[
        { title: 'external_userid', render: (r) => str(r.external_userid) },
        { title: '归属员工', render: (r) => str(r.belong_staff) },
        { title: '关联会员 uid', render: (r) => str(r.uid) },
      ]} />
    </Sheet>
  );
}

function extraTools(key: string): ScrmToolDef[] {
  if (key === 'cv_welcome') return [{ label: '发送测试', run: (page) => page.open('test') }];
  if (key === 'cv_autotag') return [{ label: '打标签测试', run: (page) => page.open('tagTest') }];
  if (key === 'cm_loss') {
    return [{
      label: '扫描流失客户',
      run: (page) => {
        const mer_id = storeOrRefuse(page);
        if (mer_id === null) return;
        return page.act(() => ScrmApi.post(`${DATA}loss_scan`, { mer_id }).then((reply) => page.open('scan', { reply })), { failure: '扫描失败', reload: false });
      },
    }];
  }
  return [];
}

const fieldDef = (f: ConfigEntry['fields'][number]): ScrmFieldDef => ({
  key: P + f.key, label: f.label, placeholder: f.placeholder,
  kind: f.type === 'textarea' ? 'textarea' : f.type === 'number' ? 'number' : f.type === 'select' ? 'select' : 'text',
  options: f.type === 'select' ? [['', '请选择'], ...(f.options ?? []).map((o) => [o, o] as const)] : undefined,
});

/** The page of one configuration key. */
export function configPage(key: string): ScrmPageDef {
  const entry = CONFIG_TABLE[key];
  const title = labelOf(key) ?? '配置';
  const flip = (r: Row) => (Number(r.status) === 1 ? 0 : 1);
  return defineScrmPage({
    key,
    title,
    note: entry?.hint,
    showCount: false,
    list: { url: `${OPS}lst`, params: { scene: key } },
    filters: [{ key: 'keyword', search: '搜索名称' }],
    tools: [...extraTools(key), { label: '新增配置', primary: true, run: (page) => page.edit(null) }],
    pagerText: (count, page, pages) => `共 ${count} 条 · 第 ${page} / ${pages} 页`,
    columns: [
      { title: '状态', render: (r) => <Chip on={Number(r.status) === 1}>{Number(r.status) === 1 ? '启用' : '停用'}</Chip> },
      { title: '名称', key: 'name' },
      { title: '摘要', render: (r) => configSummary(entry, payloadOf(r)) },
      { title: '更新', render: (r) => localDate(r.update_time) },
      {
        title: '操作', render: (r, page) => (
          <>
            <LinkButton onClick={() => void page.act(() => ScrmApi.post(`${OPS}status`, { id: r.id, status: flip(r) }), { done: () => (flip(r) === 0 ? '已停用' : '已启用'), failure: '' })}>
              {Number(r.status) === 1 ? '停用' : '启用'}
            </LinkButton>
            <LinkButton onClick={() => page.edit(r)}>编辑</LinkButton>
            <LinkButton danger onClick={() => void page.act(() => ScrmApi.post(`${OPS}del`, { id: r.id }), { done: () => '已删除', failure: '' })}>删除</LinkButton>
          </>
        ),
      },
    ],
    empty: '暂无配置，点右上角「新增配置」创建第一条（企微通道凭证就绪后自动执行）',
    dialogs: {
      test: ({ page }) => <TestDialog page={page} tagging={false} />,
      tagTest: ({ page }) => <TestDialog page={page} tagging />,
      scan: ScanDialog,
    },
    editor: {
      title: (r) => `${r ? '编辑' : '新增'}${title}配置`,
      maskCloses: true,
      fields: [{ key: 'name', label: '名称 *', placeholder: '便于识别的配置名称' }, ...(entry?.fields ?? []).map(fieldDef)],
      initial: (r) => {
        const p = payloadOf(r);
        return { name: str(r?.name), ...Object.fromEntries((entry?.fields ?? []).map((f) => [P + f.key, str(p[f.key])])) };
      },
      checks: [notBlank('name', '请填写名称')],
      send: (v, r) => ScrmApi.post(`${OPS}save`, { id: r ? r.id : 0, scene: key, name: str(v.name), payload: payloadFrom(entry, v), status: 1 }),
      done: (r) => (r ? '已保存' : '已创建'),
      failure: '',
      firstPageAfter: true,
    },
  });
}
