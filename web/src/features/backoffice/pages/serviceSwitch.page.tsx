// 店员配置: the store's customer-service setting, the configuration form `mer_service_switch`.
import { ConfigForm } from '../store/ConfigForm';
import { loadConfig, saveConfig } from '../store/api';
import type { PageProps } from '../types';
import { definePage } from '../page';

const KEY = 'mer_service_switch';
const noToast = () => undefined;

function ServiceSwitchPage({ toast }: PageProps) {
  return <ConfigForm title="商户客服管理" load={() => loadConfig(KEY)} submit={(v) => saveConfig(KEY, v)} toast={toast ?? noToast} />;
}

export const serviceSwitchPage = definePage({
  key: 'serviceSwitch', label: '店员配置', routes: ['/systemForm/Basics/mer_service_switch'], titles: ['店员配置'], component: ServiceSwitchPage,
});
