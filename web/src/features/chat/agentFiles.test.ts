import { beforeEach, describe, expect, it } from 'vitest';
import { installFakeIpc } from '../../test/fakeIpc';
import { clearSavedFiles, folderOf, plainFileName, saveAgentFileToWorkspace, saveListedFiles, workspaceFilePath } from './agentFiles';
import { fileCards, isDocumentUrl } from './docLinks';

describe('file names and paths', () => {
  it.each([
    { name: 'plain name', folder: '/home/u/衡岫资料/a', file: 'report.csv', want: '/home/u/衡岫资料/a/report.csv' },
    { name: 'trailing separators dropped', folder: '/ws//', file: 'r.csv', want: '/ws/r.csv' },
    { name: 'folder parts of the name dropped', folder: '/ws', file: '../../etc/passwd', want: '/ws/passwd' },
    { name: 'backslash parts dropped', folder: '/ws', file: 'a\\b\\c.xlsx', want: '/ws/c.xlsx' },
    { name: 'drive letter folder', folder: 'D:', file: 'r.csv', want: 'D:\\r.csv' },
    { name: 'backslash folder', folder: 'C:\\Users\\me\\ws\\', file: 'x/y.pdf', want: 'C:\\Users\\me\\ws\\y.pdf' },
    { name: 'empty name', folder: '/ws', file: '', want: '/ws/export.bin' },
    { name: 'dot dot name', folder: '/ws', file: 'a/..', want: '/ws/export.bin' },
    { name: 'dot name', folder: '/ws', file: '.', want: '/ws/export.bin' },
  ])('$name', ({ folder, file, want }) => {
    expect(workspaceFilePath(folder, file)).toBe(want);
  });

  it.each([
    { path: '/ws/a/r.csv', want: '/ws/a' },
    { path: 'C:\\ws\\r.csv', want: 'C:\\ws' },
    { path: '/r.csv', want: '/r.csv' },
    { path: 'r.csv', want: 'r.csv' },
  ])('folder of $path', ({ path, want }) => {
    expect(folderOf(path)).toBe(want);
  });

  it('plain names keep dots inside', () => expect(plainFileName('a.b.c')).toBe('a.b.c'));
});

describe('saving into the workspace', () => {
  beforeEach(() => clearSavedFiles());

  function shell(ws: string | null, fail = false) {
    return installFakeIpc({
      setting_get: ({ section }) => (section === 'system' ? (ws === null ? {} : { ws_current: ws }) : null),
      agent_file_save: ({ path }) => {
        if (fail) throw '下载失败: 404';
        return path;
      },
    });
  }

  it('downloads once per URL, with the agent base in front', async () => {
    const ipc = shell('/ws');
    expect(await saveAgentFileToWorkspace('/v1/export/file/a.csv', 'sub/a.csv')).toBe('/ws/a.csv');
    expect(await saveAgentFileToWorkspace('/v1/export/file/a.csv', 'a.csv')).toBe('/ws/a.csv');
    const saves = ipc.calls.filter((c) => c.cmd === 'agent_file_save');
    expect(saves).toHaveLength(1);
    expect(saves[0].args.url).toMatch(/^http:\/\/127\.0\.0\.1:\d+\/v1\/export\/file\/a\.csv$/);
  });

  it.each([
    { name: 'no workspace chosen', ws: null, fail: false },
    { name: 'download failed', ws: '/ws', fail: true },
  ])('$name: announced, path stays empty', async ({ ws, fail }) => {
    shell(ws, fail);
    const notices: string[] = [];
    const local: string[] = [];
    await saveListedFiles([{ name: 'a.csv', url: '/v1/export/file/a.csv' }], (t) => notices.push(t), (_u, p) => local.push(p));
    expect(notices).toEqual(['文档「a.csv」未能下载到工作空间（未选择工作空间或下载失败）']);
    expect(local).toEqual([]);
  });

  it('outside the desktop shell nothing is saved', async () => {
    expect(await saveAgentFileToWorkspace('/v1/export/file/a.csv', 'a.csv')).toBe('');
  });
});

describe('document links', () => {
  it.each([
    { name: 'markdown link to a sheet', text: '表格见 [下载](/v1/export/file/%E6%8A%A5%E8%A1%A8.xlsx)。', cards: ['报表.xlsx'], shown: '表格见。' },
    { name: 'full-width parentheses and spaces', text: '见[文件]（ https://x.cn/a.pdf ）', cards: ['a.pdf'], shown: '见' },
    { name: 'non-document link stays', text: '看 [官网](https://x.cn/page)', cards: [], shown: '看 [官网](https://x.cn/page)' },
    { name: 'bare URL with punctuation', text: '下载 https://x.cn/r.CSV?x=1，谢谢', cards: ['r.CSV'], shown: '下载，谢谢' },
    { name: 'bare export path without extension stays in text', text: '文件 /v1/export/file/abc', cards: ['abc'], shown: '文件 /v1/export/file/abc' },
    { name: 'same URL once', text: '[a](/v1/export/file/a.zip) [b](/v1/export/file/a.zip)', cards: ['a.zip'], shown: '' },
    { name: 'bare URLs give no card when links exist, yet leave the text', text: '[a](/x/a.doc) 另见 https://x.cn/b.pdf', cards: ['a.doc'], shown: '另见' },
  ])('$name', ({ text, cards, shown }) => {
    const r = fileCards(text, []);
    expect(r.cards.map((c) => c.name)).toEqual(cards);
    expect(r.text).toBe(shown);
  });

  it('a message file is not repeated by its link', () => {
    const r = fileCards('[r](/v1/export/file/r.csv)', [{ name: 'r.csv', url: '/v1/export/file/r.csv' }]);
    expect(r.cards).toHaveLength(1);
  });

  it.each([
    { url: 'https://x.cn/a.DOCX', want: true },
    { url: 'https://x.cn/a.xlsx?sig=1', want: true },
    { url: 'https://x.cn/a.xlsx.html', want: false },
    { url: '/v1/export/file/abc', want: true },
  ])('document: $url', ({ url, want }) => expect(isDocumentUrl(url)).toBe(want));
});
