import { describe, expect, it, vi } from 'vitest';
import { fireEvent, render, screen, waitFor } from '@testing-library/react';
import { RawMessageLog, RawMessageLogPage } from './RawMessageLog';
import { PanelHeaderless } from '../../core/workbench/views';

const h = vi.hoisted(() => ({
  alert: vi.fn(),
  ignored: [] as string[],
  messages: Array.from({ length: 31 }, (_, i) => ({
    id: i + 1, message_no: `M${i + 1}`, process_status: 0, conv_name: '门店群', nick: '', sender: 's', content: `第 ${i + 1} 条`, msg_time: '', created_at: '',
  })),
}));
vi.mock('../../desktop/browser', () => ({ alertBox: h.alert }));
vi.mock('./visionApi', () => ({
  VisionAgentApi: { extracts: async () => ({ items: [{ msg_id: 1 }], total: 1 }) },
  VisionConsoleApi: {
    summary: async () => ({ total: 31, today: 3, convs: 1 }),
    messages: async ({ page, limit }: { page: number; limit: number }) => ({ count: 31, list: h.messages.slice((page - 1) * limit, page * limit) }),
    toExtract: async () => true,
    ignore: async (no: string) => {
      if (no === 'M3') throw new Error('消息已被锁定');
      h.ignored.push(no);
    },
  },
}));

const state = (no: string) => document.querySelector(`tr[data-msg="${no}"] td[data-state]`)?.textContent;
const tick = (no: string) => fireEvent.click(document.querySelector(`tr[data-msg="${no}"] input[type="checkbox"]`)!);

describe('the raw message log', () => {
  it('marks extracted and ignored rows, batches in turn, and loads to the end', async () => {
    render(<RawMessageLog />);
    await waitFor(() => expect(state('M1')).toBe('已处理'));
    expect(state('M2')).toBe('未处理');

    ['M2', 'M3', 'M4'].forEach(tick);
    fireEvent.click(screen.getByText('批量忽略'));
    await waitFor(() => expect(h.alert).toHaveBeenCalledWith('批量忽略完成：成功 2/3 条。'));
    expect([h.ignored, state('M2'), state('M3'), state('M4')]).toEqual([['M2', 'M4'], '已忽略', '未处理', '已忽略']);
    expect(screen.queryByText(/^已选/)).toBeNull();

    fireEvent.click(screen.getByText('加载更多（已显示 30/31）'));
    await waitFor(() => expect(state('M31')).toBe('未处理'));
    expect(screen.queryByText(/加载更多/)).toBeNull();
  });

  it('the kb_vision_msg module keeps its head in the headerless knowledge view', async () => {
    const { container } = render(<PanelHeaderless.Provider value><RawMessageLogPage /></PanelHeaderless.Provider>);
    expect(container.querySelector('.app-panel-title')?.textContent).toBe('消息日志 · 原始消息记录');
    expect(container.querySelector('.app-panel-sub')?.textContent).toBe('视觉智能体采集的未加工原消息（OCR 原文），与「Ai 视觉订单」的加工结果分开存放，可作溯源依据');
    await waitFor(() => expect(state('M1')).toBe('已处理'));
  });
});
