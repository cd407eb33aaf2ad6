// The distribution pages' own dialogs: the level form (numbers clamped while
// typing, the icon uploaded), the poster form, and the gift-bag product picker.
import '../../../list/backoffice/backoffice.css';
import { useMemo, useRef, useState } from 'react';
import { call } from '../../../list/backoffice/api';
import { Dialog, OnOffSwitch } from '../../../list/backoffice/basic';
import { listPage, type DialogProps, type PageApi, type Row } from '../../../list/definePage';
import { ListView, useListPage } from '../../../list/ListPage';
import { filesOf, uploadAll, uploadPicture } from '../../../list/upload';
import { LEVEL_RANGES, TASK_RANGE, clampTyped, levelBody, levelValues } from './promoter';
import { reportFailure, type ToastKind } from '../../../core/toast';

type Rec = Record<string, unknown>;
const text = (v: unknown) => (v === undefined || v === null ? '' : String(v));

export const PICTURE_RULE = { maxBytes: 5 * 1024 * 1024, tooLarge: '图片不能超过 5MB', fallback: '上传失败' };

/** A picture tile that opens a file choice; a file over 5 MB is refused before any request. */
export function UploadTile({ value, set, toast, hint, busyText = '上传中…' }: { value: unknown; set(url: string): void; toast(t: string, kind?: ToastKind): void; hint?: string; busyText?: string }) {
  const input = useRef<HTMLInputElement>(null);
  const [busy, setBusy] = useState(false);
  const chosen = async () => {
    const files = filesOf(input.current).slice(0, 1);
    if (files.length === 0) return;
    setBusy(true);
    const got = await uploadAll(files, uploadPicture, PICTURE_RULE, input.current);
    setBusy(false);
    if (got.ok) {
      set(got.values[0]);
      toast('上传成功', 'success');
    } else if (!got.shown) toast(got.error, got.failed ? 'error' : 'warning');
  };
  return (
    <span className="bo-upload">
      <button type="button" className="bo-tile" style={{ width: 64, height: 64 }} onClick={() => input.current?.click()}>
        {value ? <img src={text(value)} alt="" style={{ width: 64, height: 64 }} /> : '＋'}
      </button>
      <input ref={input} type="file" accept="image/*" hidden onChange={() => void chosen()} />
      {busy ? <span>{busyText}</span> : null}
      {hint ? <div className="bo-hint">{hint}</div> : null}
    </span>
  );
}

function Num({ name, value, range, set }: { name: string; value: unknown; range: [number, number]; set(v: number): void }) {
  return <input name={name} inputMode="numeric" value={text(value)} onChange={(e) => set(clampTyped(e.target.value, ...range))} />;
}

/** 添加/编辑分销等级; an edit is given the level's detail as its row. */
export function LevelForm({ row, page, close, ruleFields }: DialogProps & { ruleFields: Record<string, string> }) {
  const [v, setV] = useState<Rec>(() => levelValues(row, ruleFields));
  const [busy, setBusy] = useState(false);
  const set = (k: string, x: unknown) => setV((s) => ({ ...s, [k]: x }));
  const rule = (v.rule ?? {}) as Record<string, number>;
  const save = async () => {
    if (!String(v.name ?? '').trim()) return page.toast('请输入等级名称', 'warning');
    setBusy(true);
    try {
      const path = row ? `brokerage_level/update/${encodeURIComponent(text(row.id))}` : 'brokerage_level/create';
      await call('promoter', { method: 'post', path, body: levelBody(v), encoding: 'flat' });
      page.toast('保存成功', 'success');
      close();
      await page.reload();
    } catch {
      // The request function has shown why.
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save()}>确定</button>
    </>
  );
  const row2 = (label: string, field: string, body: React.ReactNode, hint?: string) => (
    <div className="bo-form-row" data-field={field}>
      <span className="bo-form-label">{label}</span>
      <span className="bo-form-field">{body}{hint ? <div className="bo-hint">{hint}</div> : null}</span>
    </div>
  );
  return (
    <Dialog title={row ? '编辑分销等级' : '添加分销等级'} width={600} onClose={close} footer={footer}>
      <div className="bo-form">
        {row2('等级名称', 'name', <input name="name" placeholder="如：金牌推广员" value={text(v.name)} onChange={(e) => set('name', e.target.value)} />)}
        {row2('等级号', 'level', <Num name="level" value={v.level} range={LEVEL_RANGES.level} set={(x) => set('level', x)} />, '同一等级号不可重复，数值越大等级越高')}
        {row2('等级图标', 'icon', <UploadTile value={v.icon} set={(u) => set('icon', u)} toast={page.toast} hint="建议 200×200 正方形图片" />)}
        {row2('升级任务', 'rule', (
          <>
            {Object.entries(ruleFields).map(([k, label]) => (
              <label key={k} className="bo-task">{label} <Num name={`rule.${k}`} value={rule[k] ?? 0} range={TASK_RANGE} set={(x) => set('rule', { ...rule, [k]: x })} /></label>
            ))}
          </>
        ), '填 0 表示不作为升级条件')}
        {row2('一级返佣上浮', 'extension_one', <><Num name="extension_one" value={v.extension_one} range={LEVEL_RANGES.extension_one} set={(x) => set('extension_one', x)} />%</>, '在该等级基础佣金比例上上浮')}
        {row2('二级返佣上浮', 'extension_two', <><Num name="extension_two" value={v.extension_two} range={LEVEL_RANGES.extension_two} set={(x) => set('extension_two', x)} />%</>)}
        {row2('排序', 'sort', <Num name="sort" value={v.sort} range={LEVEL_RANGES.sort} set={(x) => set('sort', x)} />, '数值越大越靠前')}
        {row2('状态', 'status', <OnOffSwitch checked={Number(v.status) === 1} labels={['开', '关']} onChange={(on) => set('status', on ? 1 : 0)} />)}
      </div>
    </Dialog>
  );
}

const POSTER_DEFAULTS: Rec = { title: '', bg_image: '', slogan: '', avatar_show: 1, nickname_show: 1, qr_show: 1, text_color: '#333333', sort: 0, is_default: 0, status: 1 };

/** 添加/编辑海报. */
export function PosterForm({ row, page, close }: DialogProps) {
  const [v, setV] = useState<Rec>(() => Object.fromEntries(Object.keys(POSTER_DEFAULTS).map((k) => [k, row?.[k] ?? POSTER_DEFAULTS[k]])));
  const [busy, setBusy] = useState(false);
  const set = (k: string, x: unknown) => setV((s) => ({ ...s, [k]: x }));
  const save = async () => {
    if (!String(v.title ?? '').trim()) return page.toast('请输入海报名称', 'warning');
    setBusy(true);
    try {
      const path = row ? `brokerage_poster/update/${encodeURIComponent(text(row.id))}` : 'brokerage_poster/create';
      const body = Object.fromEntries(Object.keys(POSTER_DEFAULTS).map((k) => [k, v[k]]));
      await call('promoter', { method: 'post', path, body: { ...body, title: String(v.title).trim(), sort: clampTyped(v.sort, 0, 100) }, encoding: 'flat' });
      page.toast('保存成功', 'success');
      close();
      await page.reload();
    } catch {
      // The request function has shown why.
    } finally {
      setBusy(false);
    }
  };
  const footer = (
    <>
      <button type="button" className="bo-btn" disabled={busy} onClick={close}>取消</button>
      <button type="button" className="bo-btn primary" disabled={busy} onClick={() => void save()}>确定</button>
    </>
  );
  const check = (k: string, label: string) => (
    <label key={k}><input type="checkbox" name={k} checked={Number(v[k]) === 1} onChange={(e) => set(k, e.target.checked ? 1 : 0)} />{label}</label>
  );
  return (
    <Dialog title={row ? '编辑海报' : '添加海报'} width={600} onClose={close} footer={footer}>
      <div className="bo-form">
        <div className="bo-form-row" data-field="title"><span className="bo-form-label">海报名称</span><span className="bo-form-field"><input name="title" placeholder="如：开店有礼" value={text(v.title)} onChange={(e) => set('title', e.target.value)} /></span></div>
        <div className="bo-form-row" data-field="bg_image"><span className="bo-form-label">背景图</span><span className="bo-form-field"><UploadTile value={v.bg_image} set={(u) => set('bg_image', u)} toast={page.toast} hint="建议 750×1334 竖版图片" busyText="（上传中…）" /></span></div>
        <div className="bo-form-row" data-field="slogan"><span className="bo-form-label">宣传语</span><span className="bo-form-field"><input name="slogan" placeholder="如：扫码成为推广员，自购省钱分享赚钱" value={text(v.slogan)} onChange={(e) => set('slogan', e.target.value)} /></span></div>
        <div className="bo-form-row" data-field="show"><span className="bo-form-label">显示元素</span><span className="bo-form-field">{check('avatar_show', '头像')}{check('nickname_show', '昵称')}{check('qr_show', '二维码')}</span></div>
        <div className="bo-form-row" data-field="text_color"><span className="bo-form-label">文字颜色</span><span className="bo-form-field"><input type="color" name="text_color" value={text(v.text_color) || '#333333'} onChange={(e) => set('text_color', e.target.value)} /></span></div>
        <div className="bo-form-row" data-field="sort"><span className="bo-form-label">排序</span><span className="bo-form-field"><input name="sort" value={text(v.sort)} onChange={(e) => set('sort', clampTyped(e.target.value, 0, 100))} /><div className="bo-hint">数值越大越靠前</div></span></div>
        <div className="bo-form-row" data-field="is_default"><span className="bo-form-label">设为默认</span><span className="bo-form-field">{check('is_default', '设为默认海报')}<div className="bo-hint">推广员生成海报时默认使用该样式</div></span></div>
      </div>
    </Dialog>
  );
}

/** 选择商品设为分销礼包: products not yet gift bags, 20 a page; "设为礼包" switches one on. */
export function GiftPicker({ page, close }: DialogProps & { page: PageApi }) {
  const def = useMemo(() => listPage({
    key: 'promoterGiftPicker',
    list: { family: 'promoter', path: 'store/product/lst' },
    staticParams: { is_gift_bag: 0 },
    idKeys: ['product_id'],
    pageSize: 20,
    fields: [
      { key: 'keyword', label: '商品名称', placeholder: '搜索商品名称', inTable: false, search: true },
      { key: 'product_id', label: 'ID' },
      { key: 'image', label: '商品图', type: 'image' },
      { key: 'store_name', label: '商品名称' },
      { key: 'price', label: '售价' },
      { key: 'stock', label: '库存' },
    ],
    rowActions: [{
      label: '设为礼包',
      run: async (r: Row) => {
        try {
          await call('promoter', { method: 'post', path: `store/product/set_gift_bag/${encodeURIComponent(text(r.product_id))}`, body: { is_gift_bag: 1 }, encoding: 'flat' });
        } catch (e) {
          reportFailure(page.toast, e, '操作失败');
          return;
        }
        page.toast('已设为分销礼包', 'success');
        close();
        await page.reload();
      },
    }],
  }), [page, close]);
  const picker = useListPage(def, { toast: page.toast, confirm: () => false });
  return (
    <Dialog title="选择商品设为分销礼包" width={800} onClose={close}>
      <ListView page={picker} />
    </Dialog>
  );
}
