// One ECharts chart in a box: made on mount, given each new option, resized
// with its box and the window, disposed when the box goes. An option without
// series draws nothing. The chart library (about 500 KB) is fetched on the first
// chart drawn, after the frame that first shows the box: the box keeps its height
// meanwhile, so a view shows its figures and lists at once and its charts a moment
// later, and views without charts never load it.
import './chart.css';
import type { ECharts, EChartsCoreOption } from 'echarts/core';
import { useEffect, useRef } from 'react';

const loadCharts = () => import('./echartsCore');

/** Resolves once the frame now being prepared has been drawn: after its animation
 *  frame, in the task that follows it. */
const afterPaint = () => new Promise<void>((resolve) => {
  requestAnimationFrame(() => setTimeout(resolve, 0));
});

export type ChartOption = EChartsCoreOption & { series?: unknown[] };

export function EChart({ option, height }: { option: ChartOption; height: number }) {
  const box = useRef<HTMLDivElement>(null);
  const chart = useRef<ECharts | null>(null);
  const latest = useRef(option);
  latest.current = option;
  useEffect(() => {
    const el = box.current;
    if (!el) return;
    let gone = false;
    let stop = () => {};
    // The library is compiled and the chart made after the box's first frame: the
    // figures and lists around it are drawn without waiting on either.
    void afterPaint().then(loadCharts).then(({ init }) => {
      if (gone) return;
      const c = init(el);
      chart.current = c;
      draw(c, latest.current);
      const resize = () => c.resize();
      window.addEventListener('resize', resize);
      const seen = typeof ResizeObserver === 'function' ? new ResizeObserver(resize) : null;
      seen?.observe(el);
      stop = () => {
        window.removeEventListener('resize', resize);
        seen?.disconnect();
        c.dispose();
      };
    });
    return () => {
      gone = true;
      stop();
      chart.current = null;
    };
  }, []);
  useEffect(() => {
    if (chart.current) draw(chart.current, option);
  }, [option]);
  return <div ref={box} className="bo-chart" style={{ height }} />;
}

function draw(c: ECharts, option: ChartOption): void {
  if (!option.series || option.series.length === 0) c.clear();
  else c.setOption(option, true);
}
