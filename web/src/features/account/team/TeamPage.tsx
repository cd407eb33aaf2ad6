// 团队管理: members with role sets, departments, roles and their permission
// matrix. Only the store's owner changes anything; anyone else reads.
import '../account.css';
import { useCallback, useEffect, useState } from 'react';
import { Button, Input, Modal, Radio, Select, Tag, message } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import { showFailure, warn } from '../feedback';
import { SettingsRow, SettingsSection } from '../../../ui/Settings';
import { TeamApi, type Snapshot } from './api';
import { PermMatrix } from './PermMatrix';
import { CATEGORY_LABELS, changedRoleIds, type Perm } from './perms';

type Rec = Record<string, unknown>;
const str = (v: unknown) => (typeof v === 'string' ? v : typeof v === 'number' ? String(v) : '');
const roleIdsOf = (m: Rec): number[] => (Array.isArray(m.roles) ? m.roles.map((r) => Number((r as Rec).id)) : []);
const memberName = (m: Rec) => str(m.nickname) || `UID ${str(m.uid)}`;

function confirm(title: string, content: string | undefined, okText: string, run: () => Promise<void>) {
  Modal.confirm({ title, content, okText, okButtonProps: { danger: true }, cancelText: '取消', onOk: () => void run() });
}

function AddMemberDialog({ open, snap, onClose, onAdded }: { open: boolean; snap: Snapshot; onClose(): void; onAdded(): void }) {
  const [keyword, setKeyword] = useState('');
  const [found, setFound] = useState<Rec[] | null>(null);
  const [picked, setPicked] = useState<string | null>(null);
  const [dept, setDept] = useState(0);
  const [roles, setRoles] = useState<number[]>([]);
  useEffect(() => {
    if (!open) return;
    setKeyword('');
    setFound(null);
    setPicked(null);
    setDept(0);
    setRoles([]);
  }, [open]);
  const search = async () => {
    const k = keyword.trim();
    if (!k) return;
    try {
      setFound(await TeamApi.searchUsers(k));
      setPicked(null);
    } catch (e) {
      showFailure(e, '搜索失败');
    }
  };
  const add = async () => {
    if (picked === null) return warn('请先搜索并选择一个用户');
    try {
      await TeamApi.addMember({ uid: picked, dept_id: dept, role_ids: roles });
      void message.success('已添加成员');
      onAdded();
      onClose();
    } catch (e) {
      showFailure(e, '添加失败');
    }
  };
  return (
    <Modal open={open} title="添加成员" okText="添加" cancelText="取消" okButtonProps={{ disabled: picked === null }}
      onOk={() => void add()} onCancel={onClose}>
      <Input.Search placeholder="输入手机号或昵称搜索平台用户" enterButton="搜索" value={keyword}
        onChange={(e) => setKeyword(e.target.value)} onSearch={() => void search()} />
      {found !== null && found.length === 0 && <div className="acc-empty">未找到匹配用户</div>}
      {found !== null && found.length > 0 && (
        <>
          <Radio.Group className="team-found" value={picked} onChange={(e) => setPicked(e.target.value as string)}>
            {found.map((u) => (
              <Radio key={str(u.uid)} value={str(u.uid)}>
                <span className="team-initial">{[...str(u.nickname)][0] ?? 'U'}</span>
                {str(u.nickname) || `UID ${str(u.uid)}`}
                <span className="acc-note"> {str(u.phone_mask)} · UID {str(u.uid)}</span>
              </Radio>
            ))}
          </Radio.Group>
          <div className="acc-field"><label>所属部门</label>
            <Select value={dept} onChange={setDept}
              options={[{ label: '未分组', value: 0 }, ...snap.depts.map((d) => ({ label: str(d.name), value: Number(d.id) }))]} /></div>
          <div className="acc-field"><label>绑定角色</label>
            <Select mode="multiple" placeholder="可稍后在成员列表绑定" value={roles} onChange={setRoles}
              options={snap.roles.map((r) => ({ label: str(r.name), value: Number(r.id) }))} /></div>
        </>
      )}
    </Modal>
  );
}

function NameDialog({ open, title, fields, onClose, onSave }: {
  open: boolean; title: string;
  fields: Array<{ key: string; label: string; placeholder: string; value: string }>;
  onClose(): void; onSave(values: Record<string, string>): Promise<void>;
}) {
  const [values, setValues] = useState<Record<string, string>>({});
  useEffect(() => {
    if (open) setValues(Object.fromEntries(fields.map((f) => [f.key, f.value])));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the fields' values are read when the dialog opens
  }, [open]);
  return (
    <Modal open={open} title={title} okText="保存" cancelText="取消" onOk={() => void onSave(values)} onCancel={onClose}>
      {fields.map((f) => (
        <div className="acc-field" key={f.key}><label>{f.label}</label>
          <Input placeholder={f.placeholder} value={values[f.key] ?? ''} onChange={(e) => setValues((v) => ({ ...v, [f.key]: e.target.value }))} /></div>
      ))}
    </Modal>
  );
}

function RolePerms({ role, snap, onSaved }: { role: Rec; snap: Snapshot; onSaved(): void }) {
  const [perms, setPerms] = useState<Perm[]>([]);
  const [changed, setChanged] = useState(false);
  useEffect(() => {
    let live = true;
    setChanged(false);
    TeamApi.rolePerms(role.id).then((p) => live && setPerms(p), (e) => showFailure(e, '权限加载失败'));
    return () => {
      live = false;
    };
  }, [role.id]);
  const change = (next: Perm[]) => {
    setPerms(next);
    setChanged(true);
  };
  const save = async () => {
    try {
      await TeamApi.savePerms(role.id, perms);
      void message.success('权限已保存');
      setChanged(false);
      onSaved();
    } catch (e) {
      showFailure(e, '保存失败');
    }
  };
  const work = snap.catalog.work.map((a) => ({
    key: str(a.app_key), label: `${str(a.label)} ${CATEGORY_LABELS[str(a.category)] ?? str(a.category)}`.trim(),
  }));
  const erp = snap.catalog.erp.map((a) => ({ key: str(a.app_key) || str(a.key), label: str(a.label) }));
  return (
    <div className="team-perms">
      <div className="acc-note">勾选该角色在各应用内可执行的操作，成员绑定后自动继承。</div>
      <PermMatrix title="Zuzu 应用" type="work" rows={work} actions={snap.catalog.actions} perms={perms} editable={snap.is_owner} onChange={change} />
      <PermMatrix title="进销 ERP 模块" type="erp" rows={erp} actions={snap.catalog.actions} perms={perms} editable={snap.is_owner} onChange={change} />
      {snap.is_owner && <Button type="primary" disabled={!changed} onClick={() => void save()}>保存权限</Button>}
    </div>
  );
}

type Dialog = null | { kind: 'member' } | { kind: 'dept'; dept: Rec | null } | { kind: 'role'; role: Rec | null };

export function TeamPage(_props: AccountPageProps) {
  const [snap, setSnap] = useState<Snapshot | null>(null);
  const [dialog, setDialog] = useState<Dialog>(null);
  const [open, setOpen] = useState<string | null>(null);
  // The first load's failure replaces the loading line; a later one keeps the last snapshot.
  const [failed, setFailed] = useState(false);
  const load = useCallback(async () => {
    try {
      setSnap(await TeamApi.bootstrap());
      setFailed(false);
    } catch (e) {
      setFailed(true);
      showFailure(e, '团队数据加载失败');
    }
  }, []);
  useEffect(() => void load(), [load]);
  if (!snap) return <div className="acc-page"><div className="acc-empty">{failed ? '团队数据加载失败' : '团队数据加载中…'}</div></div>;
  const owner = snap.is_owner;
  const act = async (run: () => Promise<unknown>, ok: string, fallback: string) => {
    try {
      await run();
      if (ok) void message.success(ok);
      await load();
    } catch (e) {
      showFailure(e, fallback);
    }
  };

  const setRoles = (m: Rec, picked: number[]) => {
    const ids = changedRoleIds(roleIdsOf(m), picked);
    if (ids) void act(() => TeamApi.updateMember({ id: m.id, role_ids: ids }), '', '操作失败');
  };
  const saveDept = async (v: Record<string, string>, d: Rec | null) => {
    const name = (v.name ?? '').trim();
    if (!name) return warn('请输入部门名称');
    const body = d ? { id: d.id, name, pid: d.pid ?? 0, sort: d.sort ?? 0 } : { name, pid: 0, sort: 0 };
    try {
      await TeamApi.saveDept(body);
      void message.success('已保存');
      setDialog(null);
      await load();
    } catch (e) {
      showFailure(e, '保存失败');
    }
  };
  const saveRole = async (v: Record<string, string>, r: Rec | null) => {
    const name = (v.name ?? '').trim();
    if (!name) return warn('请输入角色名称');
    try {
      const id = await TeamApi.saveRole(r ? { id: r.id, name, remark: v.remark ?? '' } : { name, remark: v.remark ?? '' });
      void message.success('已保存');
      setDialog(null);
      await load();
      if (!r && id !== null) setOpen(String(id));
    } catch (e) {
      showFailure(e, '保存失败');
    }
  };

  return (
    <div className="acc-page">
      {!owner && <div className="acc-card team-readonly">你不是店铺所有者，团队设置只读。如需调整成员或权限，请联系所有者。</div>}
      <SettingsSection title="团队成员" desc="按手机号添加成员，绑定角色后获得对应应用权限"
        extra={owner ? <Button size="small" onClick={() => setDialog({ kind: 'member' })}>添加成员</Button> : undefined}>
        <SettingsRow title="所有者" desc={`UID ${str(snap.owner_uid) || '1'} · 拥有全部应用全部权限，不可移除`} right={<Tag color="green">全部权限</Tag>} />
        {snap.members.length === 0 && <SettingsRow title="还没有成员" desc="点右上角「添加成员」按手机号邀请" />}
        {snap.members.map((m) => {
          const stopped = Number(m.status) === 0;
          const roleNames = Array.isArray(m.roles) ? m.roles.map((r) => str((r as Rec).name)).filter(Boolean) : [];
          const desc = [str(m.dept_name) || '未分组', ...roleNames, ...(stopped ? ['已停用'] : [])].join(' · ') + ` · UID ${str(m.uid)}`;
          return (
            <SettingsRow key={str(m.id)} title={`${memberName(m)} ${str(m.phone_mask) || str(m.phone)}`.trim()} desc={desc}
              right={owner ? (
                <span className="team-member-actions">
                  <Select mode="multiple" size="small" placeholder="绑定角色" aria-label={`${memberName(m)} 的角色`} value={roleIdsOf(m)}
                    className="team-role-select" onChange={(v: number[]) => setRoles(m, v)}
                    options={snap.roles.map((r) => ({ label: str(r.name), value: Number(r.id) }))} />
                  <a onClick={() => void act(() => TeamApi.updateMember({ id: m.id, status: stopped ? 1 : 0 }), '', '操作失败')}>{stopped ? '启用' : '停用'}</a>
                  <a className="acc-danger" onClick={() => confirm(`移除成员「${memberName(m)}」？`, '移除后该成员将失去本店全部应用权限，可随时重新添加。', '确认移除',
                    () => act(() => TeamApi.removeMember(m.id), '已移除', '操作失败'))}>移除</a>
                </span>
              ) : <Tag>{stopped ? '停用' : '正常'}</Tag>} />
          );
        })}
      </SettingsSection>

      <SettingsSection title="部门" desc="用于归类成员，可按部门筛选"
        extra={owner ? <Button size="small" onClick={() => setDialog({ kind: 'dept', dept: null })}>新建部门</Button> : undefined}>
        {snap.depts.length === 0 && <SettingsRow title="还没有部门" desc="可按需新建，如采购部、财务部" />}
        {snap.depts.map((d) => (
          <SettingsRow key={str(d.id)} title={str(d.name)}
            desc={`${snap.members.filter((m) => str(m.dept_id) === str(d.id)).length} 名成员`}
            right={owner ? (
              <span className="team-member-actions">
                <a onClick={() => setDialog({ kind: 'dept', dept: d })}>改名</a>
                <a className="acc-danger" onClick={() => confirm(`删除部门「${str(d.name)}」？`, undefined, '删除',
                  () => act(() => TeamApi.deleteDept(d.id), '已删除', '删除失败'))}>删除</a>
              </span>
            ) : undefined} />
        ))}
      </SettingsSection>

      <SettingsSection title="角色与权限" desc="点角色展开应用权限；所有者不在此列，默认拥有全部权限"
        extra={owner ? <Button size="small" onClick={() => setDialog({ kind: 'role', role: null })}>新建角色</Button> : undefined}>
        {snap.roles.length === 0 && <SettingsRow title="还没有角色" desc="点右上角「新建角色」，再为角色分配应用权限" />}
        {snap.roles.map((r) => {
          const id = str(r.id);
          return (
            <div key={id} className="team-role">
              <SettingsRow title={str(r.name)} onClick={() => setOpen((o) => (o === id ? null : id))}
                desc={`${str(r.remark) || '无说明'} · ${str(r.member_count) || '0'} 名成员 · ${str(r.perm_count) || '0'} 项权限`}
                right={owner ? (
                  <span className="team-member-actions" onClick={(e) => e.stopPropagation()}>
                    <a onClick={() => setDialog({ kind: 'role', role: r })}>编辑</a>
                    <a className="acc-danger" onClick={() => confirm(`删除角色「${str(r.name)}」？`, `该角色下 ${str(r.member_count) || '0'} 名成员将失去由此角色授予的权限。`, '删除',
                      () => act(async () => {
                        await TeamApi.deleteRole(r.id);
                        setOpen((o) => (o === id ? null : o));
                      }, '已删除', '删除失败'))}>删除</a>
                  </span>
                ) : undefined} />
              {open === id && <RolePerms role={r} snap={snap} onSaved={() => void load()} />}
            </div>
          );
        })}
      </SettingsSection>

      <AddMemberDialog open={dialog?.kind === 'member'} snap={snap} onClose={() => setDialog(null)} onAdded={() => void load()} />
      <NameDialog open={dialog?.kind === 'dept'} title={dialog?.kind === 'dept' && dialog.dept ? '编辑部门' : '新建部门'}
        fields={[{ key: 'name', label: '部门名称', placeholder: '如：采购部', value: dialog?.kind === 'dept' ? str(dialog.dept?.name) : '' }]}
        onClose={() => setDialog(null)} onSave={(v) => saveDept(v, dialog?.kind === 'dept' ? dialog.dept : null)} />
      <NameDialog open={dialog?.kind === 'role'} title={dialog?.kind === 'role' && dialog.role ? '编辑角色' : '新建角色'}
        fields={[
          { key: 'name', label: '角色名称', placeholder: '如：采购主管', value: dialog?.kind === 'role' ? str(dialog.role?.name) : '' },
          { key: 'remark', label: '说明', placeholder: '这个角色负责什么', value: dialog?.kind === 'role' ? str(dialog.role?.remark) : '' },
        ]}
        onClose={() => setDialog(null)} onSave={(v) => saveRole(v, dialog?.kind === 'role' ? dialog.role : null)} />
    </div>
  );
}
