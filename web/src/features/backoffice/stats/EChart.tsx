// One ECharts chart in a box: made on mount, given each new option, resized
// with its box and the window, disposed when the box goes. An option without
// series draws nothing.
import './chart.css';
import { BarChart, LineChart, PieChart } from 'echarts/charts';
import { GridComponent, LegendComponent, TooltipComponent } from 'echarts/components';
import * as echarts from 'echarts/core';
import { CanvasRenderer } from 'echarts/renderers';
import { useEffect, useRef } from 'react';

echarts.use([LineChart, BarChart, PieChart, GridComponent, LegendComponent, TooltipComponent, CanvasRenderer]);

export type ChartOption = echarts.EChartsCoreOption & { series?: unknown[] };

export function EChart({ option, height }: { option: ChartOption; height: number }) {
  const box = useRef<HTMLDivElement>(null);
  const chart = useRef<echarts.ECharts | null>(null);
  useEffect(() => {
    const el = box.current;
    if (!el) return;
    const c = echarts.init(el);
    chart.current = c;
    const resize = () => c.resize();
    window.addEventListener('resize', resize);
    const seen = typeof ResizeObserver === 'function' ? new ResizeObserver(resize) : null;
    seen?.observe(el);
    return () => {
      window.removeEventListener('resize', resize);
      seen?.disconnect();
      c.dispose();
      chart.current = null;
    };
  }, []);
  useEffect(() => {
    const c = chart.current;
    if (!c) return;
    if (!option.series || option.series.length === 0) c.clear();
    else c.setOption(option, true);
  }, [option]);
  return <div ref={box} className="bo-chart" style={{ height }} />;
}
