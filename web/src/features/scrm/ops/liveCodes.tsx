// 渠道活码: live codes with their editor and QR dialog. The scan address is
// built on the REST server's base, which a phone can reach; the page's own
// origin is the program's scheme.
import { QRCodeSVG } from 'qrcode.react';
import { phpBase } from '../../../core/serverBases';
import { openWindow } from '../../../desktop/browser';
import { ScrmApi } from '../../../list/scrm/api';
import { defineScrmPage, notBlank, type ScrmPageApi } from '../../../list/scrm/define';
import { num, splitNames, staffText, str, webAddress } from '../../../list/scrm/format';
import { LinkButton, Sheet } from '../../../list/scrm/kit';
import type { Row } from '../../../list/listCore';
import { DATA } from './paths';

const TYPES = [['channel', '渠道活码'], ['store', '门店活码'], ['link', '引流链接']] as const;
const typeLabel = (t: unknown) => (t === 'store' ? '门店活码' : t === 'link' ? '引流链接' : '渠道活码');

export function scanAddress(base: string, row: Row): string {
  return `${base.replace(/\/+$/, '')}/api/scrm/qr/${encodeURIComponent(str(row.id))}?t=${encodeURIComponent(str(row.qr_token))}`;
}

function QrDialog({ row, page }: { row: Row | null; page: ScrmPageApi }) {
  if (!row) return null;
  const address = scanAddress(phpBase(), row);
  return (
    <Sheet title={`活码二维码 · ${str(row.name)}`} width={360} onClose={page.close}>
      <div style={{ textAlign: 'center' }}>
        <QRCodeSVG value={address} size={220} fgColor="#1f2329" bgColor="#ffffff" level="M" />
        <div className="scrm-hint" style={{ wordBreak: 'break-all' }}>{'扫码地址：'}{address}</div>
        <div>{`已被扫 ${num(row.scan_count)} 次`}</div>
        <LinkButton onClick={() => { const u = webAddress(address); if (u) openWindow(u); }}>在新窗口预览落地页</LinkButton>
      </div>
    </Sheet>
  );
}

const flip = (r: Row) => (Number(r.status) === 1 ? 0 : 1);

export const liveCodesPage = defineScrmPage({
  key: 'ops_qrcode',
  title: '渠道活码',
  list: { url: `${DATA}qrcode_lst` },
  tools: [{ label: '新建活码', primary: true, run: (page) => page.edit(null) }],
  columns: [
    { title: '名称', key: 'name' },
    { title: '类型', render: (r) => typeLabel(r.type) },
    { title: '扫码数', render: (r) => String(num(r.scan_count)) },
    { title: '场景', key: 'scene' },
    { title: '状态', render: (r) => (Number(r.status) === 1 ? '启用' : '停用') },
    {
      title: '操作', render: (r, page) => (
        <>
          <LinkButton onClick={() => page.open('qr', r)}>二维码</LinkButton>
          <LinkButton onClick={() => page.edit(r)}>编辑</LinkButton>
          <LinkButton onClick={() => {
            const mer_id = page.storeId();
            if (mer_id === 0) return;
            void page.act(() => ScrmApi.post(`${DATA}qrcode_status`, { mer_id, id: r.id, status: flip(r) }), { failure: '操作失败' });
          }}>{Number(r.status) === 1 ? '停用' : '启用'}</LinkButton>
          <LinkButton danger onClick={() => {
            const mer_id = page.storeId();
            if (mer_id === 0 || !page.confirm(`确认删除活码「${str(r.name)}」？`)) return;
            void page.act(() => ScrmApi.post(`${DATA}qrcode_del`, { mer_id, id: r.id }), { done: () => '活码已删除', failure: '删除失败' });
          }}>删除</LinkButton>
        </>
      ),
    },
  ],
  empty: '暂无活码，点击右上「新建活码」生成可扫码的引流码（无需企微凭证即可本地触达）',
  dialogs: { qr: QrDialog },
  editor: {
    title: (r) => (r ? '编辑活码' : '新建活码'),
    fields: [
      { key: 'type', label: '类型', kind: 'select', options: TYPES },
      { key: 'name', label: '名称', placeholder: '活码名称' },
      { key: 'scene', label: '场景/门店标识', placeholder: '如 深圳福田店 / 抖音渠道' },
      { key: 'staff', label: '分流员工（逗号分隔，扫码按轮询归因）', placeholder: '张三,李四,王五' },
      { key: 'landing_url', label: '落地页 URL（扫码后跳转；留空则仅计数）', placeholder: 'https:// 或小程序加粉页地址' },
      { key: 'redirect_after', label: ' 扫码后跳转落地页', kind: 'check' },
      { key: 'dist_mode', label: '分流模式', kind: 'select', options: [['round', '轮询'], ['balance', '负载']] },
    ],
    note: '说明：本地模式已生成可扫二维码（编码追踪落地页，自动计数 + 多员工/门店分流）。待企业微信凭证就绪后，可将官方永久码填入「qrcode_url」即可切换为企微原生活码，二者可并存。',
    initial: (r) => (r
      ? { type: str(r.type) || 'channel', name: str(r.name), scene: str(r.scene), staff: staffText(r.staff_list), landing_url: str(r.landing_url), redirect_after: num(r.redirect_after), dist_mode: str(r.dist_mode) || 'round', status: r.status ?? 1 }
      : { type: 'channel', name: '', scene: '', staff: '', landing_url: '', redirect_after: 1, dist_mode: 'round', status: 1 }),
    needsStore: true,
    checks: [notBlank('name', '请填写活码名称')],
    send: (v, r, mer_id) => ScrmApi.post(`${DATA}qrcode_save`, {
      mer_id, ...(r ? { id: r.id } : {}), type: v.type, name: str(v.name).trim(), scene: str(v.scene), staff_list: splitNames(str(v.staff)),
      landing_url: str(v.landing_url), redirect_after: num(v.redirect_after), dist_mode: v.dist_mode, status: num(v.status),
    }),
    done: (r) => (r ? '活码已更新' : '活码已创建（可用下方二维码本地触达客户）'),
    failure: '保存失败',
  },
});
