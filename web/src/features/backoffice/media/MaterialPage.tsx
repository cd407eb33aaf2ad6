// The 素材管理 page: the material library in full (24 a page) with the
// selection bar that hands the count to the workbench's ask-AI action.
import { useEffect, useMemo } from 'react';
import type { PageProps } from '../types';
import { attachmentApi, type MediaApi } from '../../../ui/media/api';
import { antdNotify } from '../../../ui/media/notify';
import { Footer, GroupColumn, ItemGrid, ItemList, Overlays, Toolbar, useMedia } from '../../../ui/media/parts';
import { createMediaStore, PAGE_VIDEO_RULE, type MediaStore, type Notify } from '../../../ui/media/store';
import { PAGE_TEXTS } from '../../../ui/media/texts';
import type { ToastKind } from '../../../core/toast';

export const MATERIAL_PAGE_SIZE = 24;

/** The console pointer of the selection bar: batch work on materials is done on the web. */
export const WEB_CONSOLE_POINTER = '更多批量操作请前往网页版商家后台';

function SelectionBar({ store, onAskAi, toast }: { store: MediaStore; onAskAi?(n: number): void; toast?(t: string, kind?: ToastKind): void }) {
  const n = useMedia(store, (s) => s.selection.length);
  if (n === 0) return null;
  return (
    <div className="md-selbar">
      <span>已选图片 {n} 张</span>
      <button type="button" className="md-primary" onClick={() => onAskAi?.(n)}>让 AI 处理选中</button>
      <button type="button" onClick={() => toast?.(WEB_CONSOLE_POINTER)}>网页后台处理</button>
      <button type="button" aria-label="clear" onClick={() => store.getState().clearSelection()}>×</button>
    </div>
  );
}

export function MaterialPage(p: PageProps & { api?: MediaApi; notify?: Notify }) {
  const { api = attachmentApi, notify = antdNotify } = p;
  const store = useMemo(
    () => createMediaStore({ api, notify, multi: true, pageSize: MATERIAL_PAGE_SIZE, videoRule: PAGE_VIDEO_RULE, videoDone: '视频上传成功' }),
    [api, notify],
  );
  useEffect(() => {
    void store.getState().open();
  }, [store]);
  const view = useMedia(store, (s) => s.view);
  const title = useMedia(store, (s) => (s.type === 'video' ? '视频列表' : s.groupId === 0 ? '全部图片' : '图片列表'));

  return (
    <div className="md-page">
      <div className="md-body">
        <GroupColumn store={store} texts={PAGE_TEXTS} />
        <div className="md-main">
          <div className="md-panel-title">{title}</div>
          <Toolbar store={store} texts={PAGE_TEXTS} />
          <SelectionBar store={store} onAskAi={p.onAskAi} toast={p.toast} />
          {view === 'grid' ? <ItemGrid store={store} texts={PAGE_TEXTS} /> : <ItemList store={store} texts={PAGE_TEXTS} thumb={44} />}
          <Footer store={store} />
        </div>
      </div>
      <Overlays store={store} texts={PAGE_TEXTS} />
    </div>
  );
}
