import { describe, expect, it } from 'vitest';
import { fakeMedia } from './fakeMedia';
import { createMediaStore, PAGE_VIDEO_RULE, PICKER_VIDEO_RULE } from './store';

function rig(multi = true, videoRule = PAGE_VIDEO_RULE) {
  const f = fakeMedia();
  const store = createMediaStore({ api: f.api, notify: f.notify, multi, pageSize: 20, videoRule, videoDone: '视频上传成功' });
  return { ...f, store, s: () => store.getState() };
}

const file = (name: string, type = '', size = 10) => new File([new Uint8Array(size)], name, { type });

describe('media store', () => {
  it('opening clears selection, filter and rename, returns to page 1 and loads groups and items', async () => {
    const { s, api } = rig();
    await s().open();
    await s().setName('pic');
    await s().setPage(2);
    s().toggle(21);
    s().startRename(s().items[0]);
    await s().open();
    expect(s()).toMatchObject({ selection: [], name: '', renaming: null, page: 1 });
    expect(s().items.map((i) => i.attachment_id).slice(0, 2)).toEqual([1, 2]);
    expect(s().tree[0].children[0].attachment_category_name).toBe('夏季');
    expect(api.items).toHaveBeenLastCalledWith({ page: 1, limit: 20, groupId: 0, type: 'img', name: '' });
  });

  it.each([
    { name: 'choosing a group', change: (s: ReturnType<typeof rig>['s']) => s().setGroup(1) },
    { name: 'switching to videos', change: (s: ReturnType<typeof rig>['s']) => s().setType('video') },
  ])('$name clears the selection and returns to page 1', async ({ change }) => {
    const { s } = rig();
    await s().open();
    await s().setPage(2);
    s().toggle(21);
    await change(s);
    expect(s().selection).toEqual([]);
    expect(s().page).toBe(1);
  });

  it('single choice replaces the chosen item; "确定" returns it alone', async () => {
    const { s } = rig(false);
    await s().open();
    s().toggle(1);
    s().toggle(2);
    expect(s().selection).toEqual([2]);
    expect(s().confirm()).toEqual(['/u/pic2.png']);
  });

  it('"确定" with the chosen items all on another page warns and returns nothing', async () => {
    const { s, notify } = rig();
    await s().open();
    s().toggle(3);
    await s().setPage(2);
    expect(s().confirm()).toBeNull();
    expect(notify.warning).toHaveBeenCalledWith('请先选择素材');
  });

  it('deleting a group returns to 全部 with an empty selection and reloads the groups', async () => {
    const { s, api, notify } = rig();
    await s().open();
    await s().setGroup(2);
    s().toggle(2);
    s().askDelete({ kind: 'group', id: 2 });
    await s().confirmDelete();
    expect(api.removeGroup).toHaveBeenCalledWith(2);
    expect(notify.success).toHaveBeenCalledWith('删除成功');
    expect(s()).toMatchObject({ groupId: 0, selection: [], pending: null });
    expect(s().tree[0].children).toEqual([]);
  });

  it('deleting items drops only them from the selection', async () => {
    const { s, api } = rig();
    await s().open();
    [1, 2, 3].forEach((id) => s().toggle(id));
    s().askDelete({ kind: 'items', ids: [1, 3] });
    await s().confirmDelete();
    expect(api.remove).toHaveBeenCalledWith([1, 3]);
    expect(s().selection).toEqual([2]);
  });

  it('moving without a selection warns and sends nothing; with one it moves and clears', async () => {
    const { s, api, notify } = rig();
    await s().open();
    await s().move(1);
    expect(notify.warning).toHaveBeenCalledWith('请先选择图片');
    expect(api.move).not.toHaveBeenCalled();
    s().toggle(4);
    s().toggle(2);
    await s().move(1);
    expect(api.move).toHaveBeenCalledWith([4, 2], 1);
    expect(s().selection).toEqual([]);
  });

  it.each([
    { name: 'page: upper-case .MOV is taken', rule: PAGE_VIDEO_RULE, f: file('trip.MOV', 'video/quicktime'), sent: true },
    { name: 'page: .avi is refused before any request', rule: PAGE_VIDEO_RULE, f: file('trip.avi', 'video/x-msvideo'), sent: false },
    { name: 'picker: by file type, mp4 is taken', rule: PICKER_VIDEO_RULE, f: file('a.bin', 'video/mp4'), sent: true },
    { name: 'picker: by file type, webm is refused', rule: PICKER_VIDEO_RULE, f: file('a.webm', 'video/webm'), sent: false },
  ])('video upload, $name', async ({ rule, f, sent }) => {
    const { s, api, notify } = rig(true, rule);
    await s().open();
    await s().setType('video');
    const input = document.createElement('input');
    await s().upload([f], input);
    expect(api.uploadVideo).toHaveBeenCalledTimes(sent ? 1 : 0);
    if (sent) expect(notify.success).toHaveBeenCalledWith('视频上传成功');
    else expect(notify.warning).toHaveBeenCalledWith('仅支持 mp4 / mov 视频');
    expect(input.value).toBe('');
  });

  it('uploads pictures into the chosen group and goes back to page 1', async () => {
    const { s, api, notify } = rig();
    await s().open();
    await s().setGroup(1);
    await s().upload([file('a.png', 'image/png'), file('b.jpg', 'image/jpeg')]);
    expect(api.uploadImage.mock.calls.map((c) => c[0])).toEqual([1, 1]);
    expect(notify.success).toHaveBeenCalledWith('上传成功');
    expect(s().page).toBe(1);
  });

  it.each([
    { name: 'an empty name warns and keeps editing', text: '  ', warn: '请先输入图片名称', sent: false },
    { name: 'a name is saved', text: '新名', warn: null, sent: true },
  ])('rename: $name', async ({ text, warn, sent }) => {
    const { s, api, notify } = rig();
    await s().open();
    s().startRename(s().items[0]);
    s().editRename(text);
    await s().commitRename();
    if (warn) expect(notify.warning).toHaveBeenCalledWith(warn);
    expect(api.rename).toHaveBeenCalledTimes(sent ? 1 : 0);
    if (sent) expect(notify.success).toHaveBeenCalledWith('修改成功');
    expect(s().renaming === null).toBe(sent);
  });

  it('the group dialog needs a name, then creates under its parent or renames', async () => {
    const { s, api, notify } = rig();
    s().openGroupDialog({ id: null, pid: 1, name: '' });
    expect(s().groupDialog?.title).toBe('新建子分类');
    await s().saveGroup();
    expect(notify.warning).toHaveBeenCalledWith('请输入分类名称');
    s().editGroupName('秋季');
    await s().saveGroup();
    expect(api.createGroup).toHaveBeenCalledWith('秋季', 1);
    expect(s().groupDialog).toBeNull();
    s().openGroupDialog({ id: 2, pid: 1, name: '夏季' });
    expect(s().groupDialog?.title).toBe('编辑分类');
    s().editGroupName('盛夏');
    await s().saveGroup();
    expect(api.renameGroup).toHaveBeenCalledWith(2, '盛夏');
  });

  it('keeps only the reply of the latest request when an older one arrives last', async () => {
    const { s, api, store } = rig();
    let release: () => void = () => undefined;
    const slow = api.items.getMockImplementation()!;
    api.items.mockImplementationOnce((q) => new Promise((r) => {
      release = () => r(slow(q));
    }));
    const first = s().setName('pic');
    await s().setName('pic13');
    release();
    await first;
    expect(store.getState().items.map((i) => i.attachment_name)).toEqual(['pic13']);
  });
});
