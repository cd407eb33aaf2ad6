// The parts of ECharts the pages draw with, registered once. Loaded by `EChart`
// on the first chart shown, so the library stays out of the views' own chunks.
import { BarChart, LineChart, PieChart } from 'echarts/charts';
import { GridComponent, LegendComponent, TooltipComponent } from 'echarts/components';
import * as echarts from 'echarts/core';
import { CanvasRenderer } from 'echarts/renderers';

echarts.use([LineChart, BarChart, PieChart, GridComponent, LegendComponent, TooltipComponent, CanvasRenderer]);

export const init = (el: HTMLElement) => echarts.init(el);
