// 外观: theme, density and brand colour of this computer; every change is
// stored, applied here and followed by the other windows.
import '../account.css';
import { useState } from 'react';
import { Segmented } from 'antd';
import type { AccountPageProps } from '../../../core/workbench/views';
import { readAppearance, saveAppearance, type Appearance, type Theme } from '../../../core/appearance';
import { SettingsRow, SettingsSection, SettingsSwitch } from '../../../ui/Settings';

export const BRAND_SWATCHES = ['#01CBA9', '#2D7FF9', '#7C5CFF', '#FF8A3D', '#F5455C'];
const DEFAULT_CUSTOM = '#01CBA9';

export function AppearancePage({ toast }: AccountPageProps) {
  const [a, setA] = useState<Appearance>(() => readAppearance());
  const [custom, setCustom] = useState<string | null>(null);
  const change = (patch: Partial<Appearance>) => {
    const next = { ...a, ...patch };
    setA(next);
    saveAppearance(next);
    toast('外观已保存', 'success');
  };
  const customValue = custom ?? a.brand ?? DEFAULT_CUSTOM;
  return (
    <div className="acc-page">
      <SettingsSection title="主题" desc="外观设置仅影响本机，重启后仍生效">
        <SettingsRow title="明暗模式" desc="浅色 / 深色 / 跟随系统（实时监听系统切换）"
          right={<Segmented value={a.theme} onChange={(v) => change({ theme: v as Theme })}
            options={[{ label: '浅色', value: 'light' }, { label: '深色', value: 'dark' }, { label: '跟随系统', value: 'auto' }]} />} />
        <SettingsRow title="紧凑模式" desc="缩小行高与间距，一屏显示更多内容"
          right={<SettingsSwitch on={a.compact} onChange={(on) => change({ compact: on })} />} />
      </SettingsSection>
      <SettingsSection title="主题色" desc="取自当前商户后台的主题色，与小程序 / PC 后台保持一致">
        <div className="acc-swatches">
          <button type="button" className={`acc-swatch def${a.brand === null ? ' on' : ''}`} onClick={() => change({ brand: null })}>默</button>
          {BRAND_SWATCHES.map((c) => (
            <button key={c} type="button" title={c} aria-label={c} className={`acc-swatch${a.brand === c ? ' on' : ''}`}
              style={{ background: c }} onClick={() => change({ brand: c })} />
          ))}
          <label className="acc-swatch-custom">自定义
            <input type="color" value={customValue.toLowerCase()} aria-label="自定义"
              onChange={(e) => { setCustom(e.target.value); change({ brand: e.target.value }); }} />
          </label>
        </div>
      </SettingsSection>
    </div>
  );
}
