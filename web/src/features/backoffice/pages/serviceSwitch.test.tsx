import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { ConfigForm } from '../store/ConfigForm';
import { SERVICE_SWITCH_TEXTS, serviceSwitchTitle } from './serviceSwitch.page';

const RULES = [
  {
    type: 'radio', field: 'mer_service_type', title: '客服方式', value: 1, suffix: { props: { info: '选择顾客联系商户的方式' } },
    options: [{ value: 1, label: '系统客服' }, { value: 2, label: '拨打电话' }],
    control: [{ value: 2, rule: ['mer_service_phone'] }],
  },
  { type: 'input', field: 'mer_service_phone', title: '客服电话', value: '', props: { placeholder: '请输入客服电话号码' } },
];

function mount(submit: () => Promise<unknown>, rules: unknown = RULES) {
  const toast = vi.fn();
  const view = render(<ConfigForm title="商户客服管理" load={async () => rules} submit={submit} toast={toast}
    texts={SERVICE_SWITCH_TEXTS} titleOf={serviceSwitchTitle} />);
  return { toast, ...view };
}

describe('店员配置', () => {
  it('is headed by its radio, saves on "修改" and says "修改成功"', async () => {
    let done: (v: unknown) => void = () => undefined;
    const { toast, container } = mount(() => new Promise((r) => { done = r; }));
    await screen.findByText('系统客服');
    expect(container.querySelector('.bo-page-title')?.textContent).toBe('客服方式');
    fireEvent.click(screen.getByRole('radio', { name: '拨打电话' }));
    expect(screen.getByPlaceholderText('请输入客服电话号码')).toBeTruthy();
    fireEvent.click(screen.getByText('修改'));
    expect(screen.getByText('保存中…')).toBeTruthy();
    done(null);
    await waitFor(() => expect(toast).toHaveBeenCalledWith('修改成功', 'success'));
  });

  it.each([
    { name: 'the server message', err: new Error('无权修改'), want: '修改失败：无权修改' },
    { name: 'no message', err: {}, want: '修改失败' },
  ])('a refused save shows $name', async ({ err, want }) => {
    const { toast } = mount(() => Promise.reject(err));
    fireEvent.click(await screen.findByText('修改'));
    expect(await screen.findByText(want)).toBeTruthy();
    expect(toast).not.toHaveBeenCalled();
  });

  it('falls back to "商户客服管理" when the form has no radio', async () => {
    const { container } = mount(async () => null, [RULES[1]]);
    await screen.findByText('客服电话');
    expect(container.querySelector('.bo-page-title')?.textContent).toBe('商户客服管理');
  });
});
