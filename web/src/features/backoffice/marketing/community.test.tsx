import { render, waitFor } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { setFallbackStoreId } from '../../../list/backoffice/store';
import { COMMUNITY_CHECKS, communityBody } from './community';
import { TopicPage } from './TopicPage';

type Config = { url: string; method: string; params?: Record<string, unknown> };
const apiRequest = vi.hoisted(() => vi.fn<(c: Config) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const firstRefusal = (v: Record<string, unknown>) => COMMUNITY_CHECKS.find((c) => c.fails(v))?.text ?? null;

describe('community post', () => {
  const ok = { uid: '7', is_type: 1, image: ['a.png'], content: '好吃' };
  it.each([
    [{ ...ok, uid: '' }, '请填写作者（员工用户 UID）'],
    [{ ...ok, is_type: 2, video_link: '' }, '请填写视频链接'],
    [{ ...ok, image: ['', ' '] }, '请至少填写一张封面图 URL'],
    [{ ...ok, content: ' ' }, '请填写内容文字'],
    [{ ...ok, is_type: 2, video_link: 'v.mp4' }, null],
  ])('%o → %s', (v, want) => {
    expect(firstRefusal(v)).toBe(want);
  });

  it('sends numbers, no topic as empty text, and keeps the edited post\'s order', () => {
    expect(communityBody({ ...ok, topic_id: '', spu_id: '' }, { order_id: 9 })).toMatchObject({ uid: 7, topic_id: '', spu_id: 0, order_id: 9, image: ['a.png'] });
  });
});

describe('topic list', () => {
  beforeEach(() => {
    apiRequest.mockReset();
    setFallbackStoreId(101);
  });
  it('takes its columns from the group\'s fields and shows radio values by their text', async () => {
    apiRequest.mockImplementation(async (c) => (c.url.endsWith('group/detail/94')
      ? { fields: [{ field: 'title', name: '标题', type: 'input' }, { field: 'kind', name: '类型', type: 'radio', param: '1:秒杀\n2:新品' }] }
      : { list: [{ group_data_id: 3, value: { title: '春季', kind: '2' }, status: 1 }], count: 1 }));
    const { container } = render(<TopicPage groupId={94} toast={() => undefined} />);
    await waitFor(() => expect(container.querySelector('tr[data-id="3"]')).toBeTruthy());
    expect(Array.from(container.querySelectorAll('thead th')).map((t) => t.textContent)).toEqual(['ID', '标题', '类型', '添加时间', '是否显示', '操作']);
    expect(container.querySelector('tr[data-id="3"]')?.textContent).toContain('新品');
    expect(apiRequest.mock.calls.at(-1)?.[0].url).toBe('/api/workbench/group/data/lst/94');
  });
});
