// The task center: the running tasks, then the others with their time and state.
import './chat.css';
import '../../ui/appPanel.css';
import type { TaskEntry } from '../../core/workbench/tasks';

const STATE_WORDS: Record<string, string> = { run: '运行中', ok: '成功', fail: '失败' };

function Chip({ st }: { st: string }) {
  return <span className={`task-chip st-${st}`}>{STATE_WORDS[st] ?? st}</span>;
}

export function TaskCenter({ tasks, onOpenTask }: { tasks: TaskEntry[]; onOpenTask(key: string): void }) {
  const running = tasks.filter((t) => t.st === 'run');
  const others = tasks.filter((t) => t.st !== 'run');
  return (
    <div>
      <section className="app-section">
        <div className="app-section-h">运行中<span className="app-section-note">{running.length} 个任务正在执行</span></div>
        {running.map((t) => (
          <div key={t.k} className="task-row" data-key={t.k} onClick={() => onOpenTask(t.k)}>
            <span className="task-title">{t.n}</span>
            <Chip st="run" />
          </div>
        ))}
      </section>
      <section className="app-section">
        <div className="app-section-h">历史任务<span className="app-section-note">近 7 天 · 点开可看执行明细与产出</span></div>
        {others.map((t) => (
          <div key={t.k} className="task-row" data-key={t.k} onClick={() => onOpenTask(t.k)}>
            <span className="task-icon">{t.st === 'ok' ? '✓' : '!'}</span>
            <span className="task-title">{t.n}</span>
            <span className="task-time">{t.tm}</span>
            <Chip st={t.st} />
          </div>
        ))}
      </section>
    </div>
  );
}
