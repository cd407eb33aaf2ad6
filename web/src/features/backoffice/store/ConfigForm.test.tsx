import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import type { Rule } from '../../../list/rules';
import { ConfigForm, readJson } from './ConfigForm';

const FORM: Rule[] = [
  {
    type: 'el-card', children: [
      {
        type: 'radio', field: 'mode', title: '模式', value: 1,
        options: [{ value: 1, label: '自动' }, { value: 2, label: '手动' }, { value: 3, label: '关闭' }],
        control: [
          { value: 1, rule: ['auto_minutes'] },
          { value: 2, rule: [{ type: 'input', field: 'manual_note', title: '备注' }, 'shared'] },
          { value: 1, rule: ['shared'] },
        ],
      },
      { type: 'inputNumber', field: 'auto_minutes', title: '自动时长', value: 30 },
      { type: 'input', field: 'shared', title: '共用项' },
      { type: 'input', field: 'always', title: '常显项', info: '总是显示' },
    ],
  },
  { type: 'editor', field: 'extra', title: '扩展', value: { a: 1 } },
];

function renderForm(rules: unknown = FORM) {
  const submit = vi.fn(async (_v: Record<string, unknown>) => null);
  const toast = vi.fn();
  const view = render(<ConfigForm title="店铺配置" load={async () => ({ rule: rules })} submit={submit} toast={toast} />);
  return { submit, toast, ...view };
}

const shownFields = (c: HTMLElement) => [...c.querySelectorAll('[data-field]')].map((e) => e.getAttribute('data-field'));

describe('ConfigForm', () => {
  it.each([
    { name: 'starting value shows its own fields', pick: null, want: ['mode', 'auto_minutes', 'shared', 'always', 'extra'] },
    { name: 'a control value naming a nested rule', pick: '手动', want: ['mode', 'manual_note', 'shared', 'always', 'extra'] },
    { name: 'a value whose control names nothing hides them all', pick: '关闭', want: ['mode', 'always', 'extra'] },
  ])('visibility: $name', async ({ pick, want }) => {
    const { container } = renderForm();
    await screen.findByText('模式');
    if (pick) fireEvent.click(screen.getByRole('radio', { name: pick }));
    expect(shownFields(container)).toEqual(want);
  });

  it('a broken JSON text keeps the last good value for saving', async () => {
    const { submit, toast, container } = renderForm();
    const area = (await screen.findByPlaceholderText('请输入扩展（JSON）')) as HTMLTextAreaElement;
    expect(JSON.parse(area.value)).toEqual({ a: 1 });
    fireEvent.change(area, { target: { value: '{"a": 2}' } });
    fireEvent.change(area, { target: { value: '{"a": 3' } });
    expect(screen.getByText('JSON 格式有误，保存前请修正')).toBeTruthy();
    fireEvent.click(screen.getByText('保存配置'));
    await waitFor(() => expect(toast).toHaveBeenCalledWith('已保存配置', 'success'));
    expect(submit.mock.calls[0][0]).toEqual({ mode: 1, auto_minutes: 30, manual_note: '', shared: '', always: '', extra: { a: 2 } });
    expect(container.textContent).toContain('保存成功');
  });

  it.each([
    { name: 'no fields', load: async () => ({ rule: [{ type: 'el-row', children: [{ type: 'input', title: 'no field' }] }] }), want: '该模块暂无可配置项' },
    { name: 'load failure', load: () => Promise.reject(new Error('x')), want: '配置加载失败' },
  ])('$name', async ({ load, want }) => {
    render(<ConfigForm title="t" load={load} submit={async () => null} toast={() => undefined} />);
    expect(await screen.findByText(want)).toBeTruthy();
  });

  it('a refused save shows its text with the message beside the button, and no toast', async () => {
    const toast = vi.fn();
    render(<ConfigForm title="t" load={async () => [{ type: 'switch', field: 'on', title: '开关', value: '1' }]}
      submit={() => Promise.reject(new Error('无权限'))} toast={toast} />);
    const sw = await screen.findByRole('switch');
    expect([sw.textContent, sw.parentElement?.title]).toEqual(['开启', '点击关闭']);
    fireEvent.click(screen.getByText('保存配置'));
    expect(await screen.findByText('保存失败：无权限')).toBeTruthy();
    expect(toast).not.toHaveBeenCalled();
  });
});

describe('readJson', () => {
  it.each([
    { name: 'object', text: '{"a":1}', want: { ok: true, value: { a: 1 } } },
    { name: 'blank is an empty value', text: '  ', want: { ok: true, value: '' } },
    { name: 'broken', text: '{a:1}', want: { ok: false } },
  ])('$name', ({ text, want }) => expect(readJson(text)).toEqual(want));
});
