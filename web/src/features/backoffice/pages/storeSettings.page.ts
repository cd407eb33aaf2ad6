// The store-settings and material pages: each is a page of its own (media/,
// store/), declared here with its registry entry.
import { MaterialPage } from '../media/MaterialPage';
import { definePage } from '../page';
import { storePages } from '../store';

export const picturePage = definePage({
  key: 'picture', label: '素材管理', routes: ['/config/picture'], titles: ['素材管理'], receives: 'selection', component: MaterialPage,
});
export const systemFormPage = definePage({
  key: 'systemForm', label: '系统表单', routes: ['/systemForm/form_list'], titles: ['系统表单'], receives: 'selection', component: storePages.systemForm,
});
export const storeInfoPage = definePage({
  key: 'storeInfo', label: '店铺信息', routes: ['/systemForm/modifyStoreInfo'], titles: ['店铺信息'], component: storePages.storeInfo,
});
export const merBasePage = definePage({
  key: 'merBase', label: '店铺配置', routes: ['/systemForm/Basics/mer_base'], titles: ['店铺配置'], component: storePages.merBase,
});
export const configSettingPage = definePage({
  key: 'configSetting', label: '配置管理', routes: ['/config/setting'], titles: ['配置管理'], receives: 'nothing', component: storePages.configSetting,
});
export const expressConfigPage = definePage({
  key: 'expressConfig', label: '快递配送', routes: ['/city'], titles: ['快递配送'], component: storePages.expressConfig,
});
export const svipConfigPage = definePage({
  key: 'svipConfig', label: '付费会员配置', routes: ['/systemForm/Basics/svip'], component: storePages.svipConfig,
});
export const printerConfigPage = definePage({
  key: 'printerConfig', label: '打印配置', routes: ['/systemForm/Basics/printer_tabs'], component: storePages.printerConfig,
});
