// The shared stores of the front end (the auth store stands beside the login).
export { SiteStore, currentStoreId, currentSite, CUR_STORE_KEY, type Site } from './siteStore';
export { ModuleStore, type ModuleRecord, type Category } from './moduleStore';
export { RailStore } from './railStore';
export { LayoutStore, layoutDefaults } from '../layoutStore';
