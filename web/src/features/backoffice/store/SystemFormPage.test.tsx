import { fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { describe, expect, it, vi } from 'vitest';
import { SystemFormPage } from './SystemFormPage';

const apiRequest = vi.hoisted(() => vi.fn<(c: { url: string; method: string; params?: Record<string, unknown> }) => Promise<unknown>>());
vi.mock('../../../core/http', () => ({ apiRequest }));

const ROWS = [{ form_id: 4, name: '报名表', create_time: 1714530000, update_time: '2024-05-02 10:20:33' }, { form_id: 5, name: '问卷', create_time: '' }];

function Host({ onAskAi }: { onAskAi(n: number): void }) {
  const [sel, setSel] = useState<Set<number>>(new Set());
  return <SystemFormPage selected={sel} setSelected={(u) => setSel(u)} onAskAi={onAskAi} onClearSel={() => setSel(new Set())} toast={() => undefined} />;
}

describe('SystemFormPage', () => {
  it('selects into the workbench set, shows a form\'s fields and deletes after the question', async () => {
    apiRequest.mockImplementation(async (c) => {
      if (c.url.includes('/form/lst')) return { list: ROWS, count: 2 };
      if (c.url.includes('/form/detail/4')) return { form_id: 4, name: '报名表', fields: [{ title: '姓名', type: 'input', required: 1 }, { name: '备注', type: 'textarea' }] };
      return null;
    });
    const ask = vi.fn();
    render(<Host onAskAi={ask} />);
    await screen.findByText('报名表');
    expect(screen.getByText('共 2 个表单')).toBeTruthy();
    expect(screen.getByText('2024-05-02 10:20')).toBeTruthy();
    fireEvent.click(screen.getByLabelText('all'));
    expect(screen.getByText('已选 2 项')).toBeTruthy();
    fireEvent.click(screen.getByText('让 AI 处理选中'));
    expect(ask).toHaveBeenCalledWith(2);

    fireEvent.click(screen.getAllByText('详情')[0]);
    const dialog = await screen.findByRole('dialog');
    await within(dialog).findByText('姓名（input）');
    expect(dialog.textContent).toContain('字段（2）：');
    expect(within(dialog).getAllByText('必填')).toHaveLength(1);

    const confirm = vi.spyOn(window, 'confirm').mockReturnValueOnce(false).mockReturnValueOnce(true);
    fireEvent.click(screen.getAllByText('删除')[0]);
    expect(apiRequest.mock.calls.some(([c]) => c.method === 'delete')).toBe(false);
    fireEvent.click(screen.getAllByText('删除')[0]);
    await waitFor(() => expect(apiRequest.mock.calls.some(([c]) => c.method === 'delete' && c.url.endsWith('/form/delete/4'))).toBe(true));
    expect(confirm).toHaveBeenCalledWith('确认删除该表单？');
    await waitFor(() => expect(screen.getByText('已选 1 项')).toBeTruthy());
  });

});
