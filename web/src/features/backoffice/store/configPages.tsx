// The pages built on ConfigForm: three configuration keys and the one-number
// (serve) configuration of 快递配送.
import type { Values } from '../../../list/rules';
import type { PageComponent, PageProps } from '../types';
import { loadConfig, loadServeConfig, saveConfig, saveServeConfig } from './api';
import { ConfigForm } from './ConfigForm';

const noToast = () => undefined;

function configPage(name: string, title: string, load: () => Promise<unknown>, submit: (v: Values) => Promise<unknown>): PageComponent {
  const Page = ({ toast }: PageProps) => <ConfigForm title={title} load={load} submit={submit} toast={toast ?? noToast} />;
  Page.displayName = name;
  return Page;
}

const byKey = (name: string, title: string, key: string) =>
  configPage(name, title, () => loadConfig(key), (v) => saveConfig(key, v));

export const MerBasePage = byKey('MerBasePage', '店铺配置', 'mer_base');
export const PrinterConfigPage = byKey('PrinterConfigPage', '打印配置', 'printer_tabs');
export const SvipConfigPage = byKey('SvipConfigPage', '付费会员配置', 'svip');
export const ExpressConfigPage = configPage('ExpressConfigPage', '快递配送', loadServeConfig, saveServeConfig);
