import { fireEvent, render, screen } from '@testing-library/react';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { ModuleStore } from '../../core/stores/moduleStore';
import { AppCatalogue } from './AppCatalogue';
import { ExpertPage } from './ExpertPages';
import { TaskCenter } from './TaskCenter';

const ops = { id: 3, code: 'expert_ops', name: '运营专家', category: 'expert', description: '店铺运营' };
const poster = { id: 8, code: 'plugin_poster', name: '海报生成', category: 'plugin', description: '活动海报' };

describe('catalogue, expert page and task center', () => {
  beforeEach(() => ModuleStore.setState({ appsByCat: { expert: [ops], plugin: [poster], kb: [] } }));

  it.each([
    { name: 'plug-ins start on the skills tab', cat: 'plugin' as const, heading: '技能', card: '海报生成', button: '进入' },
    { name: 'experts start on the experts tab', cat: 'expert' as const, heading: '专家', card: '运营专家', button: '召唤' },
  ])('$name', ({ cat, heading, card, button }) => {
    render(<AppCatalogue cat={cat} title="" onClose={() => undefined} onOpen={() => undefined} onSummon={() => undefined} />);
    expect(screen.getByRole('tab', { selected: true }).textContent).toBe(heading);
    expect(screen.getByText(`共 1 个${heading}`)).toBeTruthy();
    expect(screen.getByText(card)).toBeTruthy();
    expect(screen.getByText(button)).toBeTruthy();
  });

  it('switching tabs lists the other category; an expert is summoned from its dialog', () => {
    const onSummon = vi.fn();
    render(<AppCatalogue cat="plugin" title="" onClose={() => undefined} onOpen={() => undefined} onSummon={onSummon} />);
    fireEvent.click(screen.getByRole('tab', { name: '专家' }));
    fireEvent.click(screen.getByText('召唤'));
    fireEvent.click(screen.getAllByText('召唤').at(-1)!);
    expect(onSummon).toHaveBeenCalledWith(ops);
  });

  it('an empty category says so', () => {
    render(<AppCatalogue cat="kb" title="资料库" onClose={() => undefined} onOpen={() => undefined} onSummon={() => undefined} />);
    expect(screen.getByText('该分类暂无应用')).toBeTruthy();
  });

  it('an unknown expert is unavailable', () => {
    render(<ExpertPage module={undefined} onClose={() => undefined} onChat={() => undefined} />);
    expect(screen.getByText('该专家暂不可用')).toBeTruthy();
  });

  it('running tasks only under 运行中, failed ones in the history with their chip', () => {
    const { container } = render(
      <TaskCenter onOpenTask={() => undefined} tasks={[
        { k: 'wt-1', n: '跑着', st: 'run', tm: '刚刚' },
        { k: 'wt-2', n: '坏了', st: 'fail', tm: '1小时前' },
      ]} />,
    );
    const [running, history] = [...container.querySelectorAll('section')];
    expect(running.textContent).toContain('1 个任务正在执行');
    expect(running.textContent).toContain('跑着');
    expect(running.textContent).not.toContain('坏了');
    expect(history.textContent).toContain('坏了');
    expect(history.textContent).toContain('失败');
    expect(history.textContent).not.toContain('跑着');
  });
});
