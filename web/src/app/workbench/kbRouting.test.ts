import { describe, expect, it } from 'vitest';
import { unmatchedKbText } from './kbRouting';

describe('unmatchedKbText', () => {
  it.each([
    ['资料库', 'kb_xyz', '未匹配到 资料库 页面：kb_xyz'],
    [undefined, 'kb_xyz', '未匹配到 知识库 页面：kb_xyz'],
    ['资料库', '', '未匹配到 资料库 页面：（无 code）'],
  ])('%s / %s', (label, code, text) => expect(unmatchedKbText(label, code)).toBe(text));
});
