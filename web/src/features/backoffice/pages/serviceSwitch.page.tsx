// 店员配置: the store's customer-service setting, the configuration form `mer_service_switch`.
// Its heading is the form's first radio (the contact mode); its save reads "修改".
import { ConfigForm } from '../store/ConfigForm';
import { loadConfig, saveConfig } from '../store/api';
import type { FieldRule } from '../../../list/rules';
import type { PageProps } from '../types';
import { definePage } from '../page';

const KEY = 'mer_service_switch';
const noToast = () => undefined;

export const SERVICE_SWITCH_TEXTS = { save: '修改', saving: '保存中…', saved: '修改成功', savedToast: '修改成功', saveFailed: '修改失败' };
export const serviceSwitchTitle = (fields: FieldRule[]) => fields.find((f) => f.type === 'radio')?.title || undefined;

function ServiceSwitchPage({ toast }: PageProps) {
  return (
    <ConfigForm title="商户客服管理" load={() => loadConfig(KEY)} submit={(v) => saveConfig(KEY, v)} toast={toast ?? noToast}
      texts={SERVICE_SWITCH_TEXTS} titleOf={serviceSwitchTitle} />
  );
}

export const serviceSwitchPage = definePage({
  key: 'serviceSwitch', label: '店员配置', routes: ['/systemForm/Basics/mer_service_switch'], titles: ['店员配置'], component: ServiceSwitchPage,
});
