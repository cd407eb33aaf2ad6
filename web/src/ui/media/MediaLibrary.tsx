// The picker dialog over the store's material library (20 a page): the caller
// gets the chosen items' URLs in selection order. The library itself is the
// shared store; this view adds the title and the "取消"/"确定" footer.
import { useEffect, useMemo } from 'react';
import { Dialog } from '../../list/backoffice/basic';
import { attachmentApi, type MediaApi } from './api';
import { antdNotify } from './notify';
import { Footer, GroupColumn, ItemGrid, ItemList, Overlays, Toolbar, useMedia } from './parts';
import { createMediaStore, PICKER_VIDEO_RULE, type Notify } from './store';
import { PICKER_TEXTS } from './texts';

export const PICKER_PAGE_SIZE = 20;

export interface MediaLibraryProps {
  open: boolean;
  /** Several items may be chosen; otherwise a new choice replaces the old one. */
  multi?: boolean;
  onClose(): void;
  onConfirm(urls: string[]): void;
  /** Tests give their own requests and messages. */
  api?: MediaApi;
  notify?: Notify;
}

export function MediaLibrary({ open, multi = false, onClose, onConfirm, api = attachmentApi, notify = antdNotify }: MediaLibraryProps) {
  const store = useMemo(
    () => createMediaStore({ api, notify, multi, pageSize: PICKER_PAGE_SIZE, videoRule: PICKER_VIDEO_RULE, videoDone: '上传成功' }),
    [api, notify, multi],
  );
  useEffect(() => {
    if (open) void store.getState().open();
  }, [open, store]);
  const type = useMedia(store, (s) => s.type);
  const view = useMedia(store, (s) => s.view);
  const chosen = useMedia(store, (s) => s.selection.length);
  if (!open) return null;

  const confirm = () => {
    const urls = store.getState().confirm();
    if (!urls) return;
    onConfirm(urls);
    onClose();
  };

  return (
    <Dialog title={`选择${type === 'img' ? '图片' : '视频'}：${multi ? '' : '（单选）'}`} width={980} onClose={onClose}>
      <div className="md-body">
        <GroupColumn store={store} texts={PICKER_TEXTS} />
        <div className="md-main">
          <Toolbar store={store} texts={PICKER_TEXTS} />
          {view === 'grid' ? <ItemGrid store={store} texts={PICKER_TEXTS} /> : <ItemList store={store} texts={PICKER_TEXTS} />}
          <Footer store={store}>
            <button type="button" onClick={onClose}>取消</button>
            <button type="button" className="md-primary" disabled={chosen === 0} onClick={confirm}>
              确定{chosen > 0 ? `（${chosen}）` : ''}
            </button>
          </Footer>
        </div>
      </div>
      <Overlays store={store} texts={PICKER_TEXTS} />
    </Dialog>
  );
}
