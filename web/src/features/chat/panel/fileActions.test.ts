import { beforeEach, describe, expect, it, vi } from 'vitest';

const shell = vi.hoisted(() => ({
  invoke: vi.fn(), isDesktopShell: vi.fn(() => true), openDirInExplorer: vi.fn(async (_path: string) => true), openExternal: vi.fn(async (_target: string) => true),
}));
vi.mock('../../../desktop/bridge', () => shell);

import { runFileAction } from './fileActions';

describe('file card actions', () => {
  let open: ReturnType<typeof vi.fn>;
  const deps = { notice: vi.fn(), quote: vi.fn() };
  beforeEach(() => {
    vi.clearAllMocks();
    open = vi.fn();
    vi.stubGlobal('open', open);
  });

  it.each([
    { name: 'a document opens with its program', file: 'a.docx', path: '/cache/a.docx', external: ['/cache/a.docx'], folder: [], win: 0 },
    { name: 'a program is never started; its folder opens', file: 'setup.exe', path: '/cache/setup.exe', external: [], folder: ['/cache'], win: 0 },
    { name: 'a renamed program by its cached path is not started', file: 'report', path: '/cache/report.sh', external: [], folder: ['/cache'], win: 0 },
    { name: 'no local copy opens the address', file: 'a.docx', path: '', external: [], folder: [], win: 1 },
  ])('default program: $name', async ({ file, path, external, folder, win }) => {
    shell.invoke.mockResolvedValueOnce(path);
    await runFileAction('default', { name: file, url: 'http://h/v1/export/file/x' }, deps);
    expect(shell.invoke).toHaveBeenCalledWith('agent_file_prepare', { url: 'http://h/v1/export/file/x', name: file });
    expect(shell.openExternal.mock.calls.map((c) => c[0])).toEqual(external);
    expect(shell.openDirInExplorer.mock.calls.map((c) => c[0])).toEqual(folder);
    expect(open).toHaveBeenCalledTimes(win);
  });

  it.each([
    { name: 'a chosen target is saved', target: '/home/u/a.docx', saved: 1, notice: '已保存到：/home/u/a.docx' },
    { name: 'a cancelled dialog ends the action', target: null, saved: 0, notice: null },
  ])('save as: $name', async ({ target, saved, notice }) => {
    shell.invoke.mockImplementation(async (cmd: string, args: { path?: string }) => (cmd === 'dialog.save' ? target : args.path));
    await runFileAction('save', { name: 'a.docx', url: 'http://h/v1/export/file/a.docx' }, deps);
    expect(shell.invoke.mock.calls.filter((c) => c[0] === 'agent_file_save')).toHaveLength(saved);
    if (notice) expect(deps.notice).toHaveBeenCalledWith(notice, 'success');
    else expect(deps.notice).not.toHaveBeenCalled();
    expect(open).not.toHaveBeenCalled();
  });

  it('adding to the conversation quotes the file', async () => {
    await runFileAction('chat', { name: '周报.csv', url: '/v1/export/file/r.csv' }, deps);
    expect(deps.quote).toHaveBeenCalledWith('请基于文件《周报.csv》继续处理');
    expect(deps.notice).toHaveBeenCalledWith('已添加到对话框', 'success');
  });
});
