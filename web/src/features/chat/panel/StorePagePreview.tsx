// The side panel's live phone preview of the store's first page, or of the
// store-page draft the assistant made, with the draft's tools.
import './panel.css';
import { useEffect, useState } from 'react';
import { isRecord } from '../../../core/json';
import { dataOf, diyApi, normalisePage, PhoneComponents, type DiyComponent } from '../../designer';
import { workbenchGlobal } from '../../../core/workbench/globalW';
import { confirmAgentDraft } from '../agentChat';
import { ChatStore } from '../chatController';
import { draftComponents, previewScale } from './storePage';
import { reportFailure, type ToastKind } from '../../../core/toast';

const notice = (text: string, kind?: ToastKind) => workbenchGlobal()?.toast(text, kind);

interface Loaded { diyId: number; name: string; components: DiyComponent[] }

async function loadFirstPage(): Promise<Loaded> {
  const reply = dataOf(await diyApi.list({ page: 1, limit: 20 }));
  const list = isRecord(reply) && Array.isArray(reply.list) ? reply.list : Array.isArray(reply) ? reply : [];
  const first = list.find((x): x is Record<string, unknown> => isRecord(x) && !!x.id);
  if (!first) return { diyId: 0, name: '', components: [] };
  const page = normalisePage(await diyApi.detail(Number(first.id)));
  return { diyId: Number(first.id), name: page.name || String(first.name ?? '') || '店铺首页', components: page.components };
}

export function StorePagePreview({ width }: { width: number }) {
  const draft = ChatStore((s) => s.diyDraft);
  const [page, setPage] = useState<Loaded | null>(null);
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  const [reload, setReload] = useState(0);

  useEffect(() => {
    let live = true;
    setLoading(true);
    loadFirstPage().then((p) => live && setPage(p), (e) => {
      if (!live) return;
      setPage(null);
      reportFailure(notice, e, '读取店铺装修失败');
    }).finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, [reload]);

  useEffect(() => {
    if (draft?.action !== 'diy' || draft.status !== 'confirmed') return;
    notice('店铺装修方案已保存生效', 'success');
    setReload((n) => n + 1);
    ChatStore.setState({ diyDraft: null });
  }, [draft]);

  const drop = () => ChatStore.setState({ diyDraft: null });
  const save = async () => {
    if (!draft) return;
    setSaving(true);
    try {
      const result = await confirmAgentDraft(draft.draft_id, '', 'diy');
      ChatStore.setState((s) => (s.diyDraft && s.diyDraft.draft_id === draft.draft_id ? { diyDraft: { ...s.diyDraft, status: 'confirmed', result } } : {}));
    } catch (e) {
      reportFailure(notice, e, '保存失败，请重试');
    } finally {
      setSaving(false);
    }
  };

  const drafted = draftComponents(draft);
  const components = drafted ?? page?.components ?? [];
  const name = page?.name || '店铺首页';
  const scale = previewScale(width);
  return (
    <div className="sp-store" data-panel="store-page">
      <div className="sp-store-head">
        <span className="sp-store-name">{name}</span>
        {drafted && <span className="sp-store-tag">AI 方案预览</span>}
        <span className="sp-store-tools">
          <button type="button" onClick={drop}>返回</button>
          <button type="button" onClick={drop}>撤销</button>
          <button type="button" disabled={saving || !draft} style={{ cursor: saving ? 'wait' : undefined }} onClick={() => void save()}>保存</button>
          <button type="button" onClick={() => { drop(); setReload((n) => n + 1); }}>重置</button>
        </span>
      </div>
      <div className="sp-store-canvas">
        <div className="sp-store-phone" style={{ transform: `scale(${scale})` }}>
          <div className="sp-store-status"><span>📶</span><span>9:41 AM</span><span>100% ▮</span></div>
          <div className="sp-store-title">{page?.name || '商户首页'}</div>
          {loading ? <div className="dz-phone-empty">加载中…</div> : <PhoneComponents components={components} empty="暂无装修内容，可在左侧直接描述想要的页面效果。" />}
        </div>
      </div>
    </div>
  );
}
