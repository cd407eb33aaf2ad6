import { render, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { RailStore } from '../../../core/stores/railStore';
import { ChatStore, resetChatForTests } from '../chatController';
import { InsightStore, previewFile } from './insights';
import { SidePanel } from './SidePanel';

describe('side panel', () => {
  beforeEach(() => {
    resetChatForTests();
    InsightStore.setState({ insights: [], selected: null });
    RailStore.getState().setAiInsightOpen(false);
  });
  afterEach(() => vi.unstubAllGlobals());

  it('opening the same file twice selects the existing insight', () => {
    previewFile({ name: 'a.docx', url: '/v1/export/file/a.docx' });
    previewFile({ name: 'b.docx', url: '/v1/export/file/b.docx' });
    previewFile({ name: 'a.docx', url: '/v1/export/file/a.docx' });
    const s = InsightStore.getState();
    expect(s.insights.map((x) => x.title)).toEqual(['b.docx', 'a.docx']);
    expect(s.selected).toBe(s.insights[1].id);
    expect(RailStore.getState().aiInsightOpen).toBe(true);
  });

  it('a new conversation empties the inspector', () => {
    ChatStore.setState({ messages: [{ id: 'm1', role: 'user', name: '', avatar: '', bubble: 'x', files: [] }] });
    previewFile({ name: 'a.docx', url: '/v1/export/file/a.docx' });
    ChatStore.setState({ messages: [] });
    expect(InsightStore.getState().insights).toEqual([]);
  });

  it.each([
    { name: 'a fetched preview is a script-free document', reply: () => new Response('<p>hi</p><script>parent.x=1</script>'), doc: true },
    { name: 'a failed fetch loads the preview address, still sandboxed', reply: () => new Response('', { status: 500 }), doc: false },
  ])('$name', async ({ reply, doc }) => {
    const fetchMock = vi.fn(async (_url: string) => reply());
    vi.stubGlobal('fetch', fetchMock);
    previewFile({ name: 'a.docx', url: 'http://agent.test/v1/export/file/a.docx' });
    const { container } = render(<SidePanel />);
    const frame = await waitFor(() => {
      const f = container.querySelector('iframe')!;
      expect(doc ? f.getAttribute('srcdoc') : f.getAttribute('src')).toBeTruthy();
      return f;
    });
    expect(fetchMock.mock.calls[0][0]).toBe('http://agent.test/v1/export/preview/a.docx');
    expect(frame.getAttribute('sandbox')).toBe('allow-same-origin');
    if (doc) expect(frame.getAttribute('srcdoc')).toContain("default-src 'none'");
    else expect(frame.getAttribute('src')).toBe('http://agent.test/v1/export/preview/a.docx');
  });
});
