// Previews of the title bar and the floating button.
import type { CSSProperties, ReactNode } from 'react';
import { isRecord } from '../../../../core/json';
import type { Rec } from '../../model/types';
import { tabOf } from '../basic/panels';
import { choiceStyle, colourOf, cornersOf, gradientOf, numberOf, shadowOf } from '../preview';

type R = (cfg: Rec) => ReactNode;
const value = (v: unknown) => (isRecord(v) && typeof v.value === 'string' ? v.value : '');

const titles: R = (cfg) => {
  const style = choiceStyle(cfg.textStyle, 'normal');
  const button = tabOf(cfg, 'buttonConfig') === 0;
  const text: CSSProperties = {
    flex: 1, color: colourOf(cfg.themeColor, '#333333'), fontSize: numberOf(cfg.fontSize, 16),
    fontStyle: style === 'italic' ? 'italic' : 'normal', fontWeight: style === 'bold' ? 'bold' : 'normal',
    textAlign: button ? 'left' : (choiceStyle(cfg.textPosition, 'left') as CSSProperties['textAlign']),
  };
  return (
    <div style={{ background: colourOf(cfg.bottomBgColor, '#fff'), marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.offsetYConfig, 0), padding: `${numberOf(cfg.topConfig, 0)}px ${numberOf(cfg.prConfig, 0)}px ${numberOf(cfg.bottomConfig, 0)}px` }}>
      <div style={{ display: 'flex', alignItems: 'center', padding: '13px 12px', background: gradientOf(cfg.titleColor, '#fff'), borderRadius: cornersOf(cfg.fillet, 0), boxShadow: shadowOf(cfg.shadowConfig) }}>
        <span style={text}>{value(cfg.titleConfig) || '标题'}</span>
        {button && <span style={{ color: colourOf(cfg.buttonColor, '#999999'), fontSize: numberOf(cfg.buttonText, 12) }}>{value(cfg.titleConfigRight) || '更多'}›</span>}
      </div>
    </div>
  );
};

const customerService: R = (cfg) => {
  const logo = isRecord(cfg.logoConfig) && typeof cfg.logoConfig.url === 'string' ? cfg.logoConfig.url : '';
  const left = tabOf(cfg, 'locationConfig') === 0;
  return (
    <div style={{ position: 'relative', height: 53 }}>
      <div style={{
        position: 'absolute', [left ? 'left' : 'right']: 10, top: 5 - numberOf(cfg.offsetYConfig, 0), width: 43, height: 43, borderRadius: '50%',
        background: '#f3f9ff', display: 'flex', alignItems: 'center', justifyContent: 'center', overflow: 'hidden', boxShadow: shadowOf(cfg.shadowConfig), fontSize: 12,
      }}>
        {logo ? <img src={logo} alt="" style={{ width: '100%', height: '100%', objectFit: 'cover' }} /> : '客服'}
      </div>
    </div>
  );
};

export const toolRenderers: Readonly<Record<string, R>> = { titles, customerService };
