// The starting templates offered while a note is empty.
export interface NoteTemplate { icon: string; title: string; body: string }

export const TEMPLATES: readonly NoteTemplate[] = [
  { icon: '📒', title: '会议记录', body: '<h2>会议主题</h2><p>时间 / 地点 / 参会人：</p><h3>议题与结论</h3><ul><li></li><li></li></ul><h3>待办事项</h3><ul><li>事项 — 负责人 — 截止时间</li></ul>' },
  { icon: '📝', title: '工作周报', body: '<h2>本周工作</h2><ul><li></li><li></li></ul><h2>下周计划</h2><ul><li></li></ul><h2>问题与需协调</h2><p></p>' },
  { icon: '🎖️', title: '项目复盘', body: '<h2>项目目标</h2><p></p><h2>结果与数据</h2><p></p><h2>做得好 / 待改进</h2><ul><li>👍 </li><li>🔧 </li></ul><h2>后续动作</h2><p></p>' },
  { icon: '📖', title: '读书笔记', body: '<h2>书名 / 作者</h2><p></p><h2>核心观点</h2><blockquote>摘录原文…</blockquote><h2>我的思考</h2><p></p>' },
  { icon: '🎯', title: '个人规划', body: '<h2>本月目标</h2><ul><li></li></ul><h2>关键行动</h2><ul><li>行动 — 衡量标准</li></ul><h2>复盘时间</h2><p></p>' },
];

export type AiAction = 'polish' | 'summary' | 'continue';
export const AI_INSTRUCTIONS: Record<AiAction, string> = {
  polish: '请润色下面的笔记正文，保持原意和事实不变，只输出润色后的内容，不要解释或加额外说明：',
  summary: '请用要点形式总结下面的笔记内容，只输出总结要点，不要解释或加额外说明：',
  continue: '请基于下面的笔记内容继续补充撰写，衔接自然，只输出补充的内容，不要重复原文，不要解释：',
};
export const AI_LABELS: Record<AiAction, string> = { polish: 'AI 润色', summary: 'AI 总结', continue: 'AI 续写' };
