import { fireEvent, render, screen } from '@testing-library/react';
import { describe, expect, it, vi } from 'vitest';
import { SettingsList } from './PropertyPanel';
import { basicDefaults } from '../components/basic/defaults';

describe('the scene panels’ controls', () => {
  it.each([
    { title: '公告内容', label: '公告内容' },
    { title: undefined, label: '文本' },
  ])('a scene text labelled $label shows its val and writes value and val', ({ title, label }) => {
    const onChange = vi.fn();
    const noticeConfig = { ...(title ? { title } : {}), val: '旧公告', place: '请输入公告内容', max: 30 };
    render(<SettingsList entries={['noticeConfig']} cfg={{ noticeConfig, moduleColor: {} }} onChange={onChange} place="scene" />);
    expect(screen.getByText(label)).toBeTruthy();
    const input = screen.getByPlaceholderText('请输入公告内容') as HTMLInputElement;
    expect(input.value).toBe('旧公告');
    expect(input.maxLength).toBe(30);
    fireEvent.change(input, { target: { value: '今日满减' } });
    expect(onChange).toHaveBeenCalledWith({ noticeConfig: { ...noticeConfig, value: '今日满减', val: '今日满减' }, moduleColor: {} });
  });

  it('the slider form bounds the range by min and max (0 and 100 when absent) and writes val from either input', () => {
    const onChange = vi.fn();
    const cfg = { storeUpConfig: { title: '店铺卡上移', val: 20, max: 60 }, prConfig: { title: '左右边距', val: 0 } };
    render(<SettingsList entries={[{ key: 'storeUpConfig', control: 'slider' }, { key: 'prConfig', control: 'slider' }]} cfg={cfg} onChange={onChange} place="scene" />);
    const ranges = document.querySelectorAll<HTMLInputElement>('input[type=range]');
    expect([...ranges].map((r) => [r.min, r.max, r.value])).toEqual([['0', '60', '20'], ['0', '100', '0']]);
    fireEvent.change(ranges[0], { target: { value: '35' } });
    expect(onChange).toHaveBeenLastCalledWith({ ...cfg, storeUpConfig: { title: '店铺卡上移', val: 35, max: 60 } });
    fireEvent.change(screen.getAllByRole('spinbutton')[1], { target: { value: '12' } });
    expect(onChange).toHaveBeenLastCalledWith({ ...cfg, prConfig: { title: '左右边距', val: 12 } });
  });

  it.each([
    { name: 'a new header (options under value)', swiperStyle: basicDefaults.store_head.swiperStyle },
    { name: 'a stored page (options under val)', swiperStyle: { title: '选择风格', tabVal: 0, tabList: [{ name: '样式一', val: 0 }, { name: '样式二', val: 2 }] } },
  ])('store_head 选择风格: $name picks 样式二 as 2', ({ swiperStyle }) => {
    const onChange = vi.fn();
    render(<SettingsList entries={['swiperStyle']} cfg={{ swiperStyle }} onChange={onChange} />);
    fireEvent.click(screen.getByLabelText('样式二'));
    expect((onChange.mock.calls[0][0] as { swiperStyle: { tabVal: unknown } }).swiperStyle.tabVal).toBe(2);
  });

  it('store_head 选择风格 keeps its options under value', () => {
    expect((basicDefaults.store_head.swiperStyle as { tabList: unknown[] }).tabList).toEqual([{ name: '样式一', value: 0 }, { name: '样式二', value: 2 }]);
  });
});
