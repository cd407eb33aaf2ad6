// The text of a knowledge-space module whose code has no page.
export function unmatchedKbText(sectionLabel: string | undefined, code: string | undefined): string {
  return `未匹配到 ${sectionLabel || '知识库'} 页面：${code ? code : '（无 code）'}`;
}
