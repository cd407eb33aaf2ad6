// The canvas previews of the component types, and the one entry that draws any
// instance (a type without a renderer gets the placeholder box).
import '../editor/designer.css';
import type { ReactNode } from 'react';
import { isRecord } from '../../../core/json';
import type { DiyComponent, Rec } from '../model/types';
import { bandStyle, choiceStyle, colourOf, cornersOf, numberOf, shadowOf } from './preview';
import { RichText } from './RichText';
import { basicRenderers } from './basic/renderers';
import { marketingRenderers } from './marketing/renderers';
import { componentRegistry } from './registry';
import { sceneRenderers } from './scenes/renderers';
import { toolRenderers } from './tools/renderers';

export type Renderer = (cfg: Rec, c: DiyComponent) => ReactNode;

export const componentRenderers: Readonly<Record<string, Renderer>> = {
  ...basicRenderers,
  ...marketingRenderers,
  ...toolRenderers,
  ...sceneRenderers,
  guide: (cfg) => (
    <div style={{
      background: colourOf(cfg.lineBgColor, '#E93323'),
      marginTop: numberOf(cfg.mbConfig, 10) + numberOf(cfg.offsetYConfig, 0),
      padding: `${numberOf(cfg.topConfig, 6)}px ${numberOf(cfg.lrEdge, 0)}px ${numberOf(cfg.bottomConfig, 6)}px`,
    }}>
      <div style={{ borderTop: `1px ${choiceStyle(cfg.lineStyle, 'solid')} ${colourOf(cfg.lineColor, '#f5f5f5')}` }} />
    </div>
  ),
  blankPage: (cfg) => (
    <div style={{ ...bandStyle(cfg, '#E93323'), marginTop: numberOf(cfg.offsetYConfig, 0), paddingLeft: numberOf(cfg.lrEdge, 0), paddingRight: numberOf(cfg.lrEdge, 0) }}>
      <div style={{ height: numberOf(cfg.heightConfig, 10), background: colourOf(cfg.bgColor, '#f5f5f5'), borderRadius: cornersOf(cfg.fillet, 0) }} />
    </div>
  ),
  richText: (cfg) => {
    const html = typeof (cfg.richText as Rec | undefined)?.val === 'string' ? String((cfg.richText as Rec).val) : '';
    return (
      <div style={{
        background: colourOf(cfg.bottomBgColor, '#E93323'),
        marginTop: numberOf(cfg.udConfig, 10) + numberOf(cfg.offsetYConfig, 0),
        padding: `${numberOf(cfg.topConfig, 0)}px ${numberOf(cfg.lrConfig, 0)}px ${numberOf(cfg.bottomConfig, 0)}px`,
        boxShadow: shadowOf(cfg.shadowConfig),
      }}>
        <div style={{ minHeight: 42, padding: 10, background: colourOf(cfg.bgColor, '#fff'), borderRadius: cornersOf(cfg.fillet, 8), overflowWrap: 'anywhere', wordBreak: 'break-all' }}>
          {html ? <RichText html={html} style="font-family:sans-serif;font-size:14px;color:#333333;line-height:1.5" /> : '富文本内容'}
        </div>
      </div>
    );
  },
};

function Unrendered({ c }: { c: DiyComponent }) {
  const entry = componentRegistry[c.name];
  if (entry?.type === 1) {
    return (
      <div className="dz-sample-cards">
        {[0, 1, 2].map((i) => <div key={i} className="dz-sample-card">示例商品</div>)}
      </div>
    );
  }
  return (
    <div className="dz-unrendered">
      <span className="dz-unrendered-icon">🧩</span>
      <span>{entry?.cname ?? c.cname ?? c.name}</span>
      <span className="dz-unrendered-hint">真实效果在 C端/app 生效</span>
    </div>
  );
}

/** One instance as the canvas and the previews draw it, isolated from the designer's own styles. */
export function ComponentPreview({ c }: { c: DiyComponent }) {
  const render = componentRenderers[c.name];
  const cfg = isRecord(c.configObj) ? c.configObj : {};
  return <div className="dz-preview">{render ? render(cfg, c) : <Unrendered c={c} />}</div>;
}
