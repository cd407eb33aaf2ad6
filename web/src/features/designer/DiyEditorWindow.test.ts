import { describe, expect, it } from 'vitest';
import { readEditorQuery } from './DiyEditorWindow';

describe('readEditorQuery', () => {
  it.each([
    { search: '?win=diy_editor&mode=add&page_id=0&name=%E5%95%86%E6%88%B7%E9%A6%96%E9%A1%B5', want: { mode: 'add', pageId: 0, name: '商户首页' } },
    { search: '?win=diy_editor&mode=edit&page_id=7&name=', want: { mode: 'edit', pageId: 7, name: '' } },
    { search: '?win=diy_editor&mode=other', want: { mode: 'edit', pageId: 0, name: '' } },
    { search: '?win=diy_editor&mode=edit&page_id=x', want: { mode: 'edit', pageId: 0, name: '' } },
  ])('$search', ({ search, want }) => {
    expect(readEditorQuery(search)).toEqual(want);
  });
});
