// Every feature of the application, in one list. Routes, tool windows, workbench
// views, account and tool pages and frame slots are all derived from it; a new
// feature is added here once (docs/architecture.md, "How to add a page").
import type { Feature } from '../core/feature';
import { accountFeature } from '../features/account';
import { backofficeFeature } from '../features/backoffice';
import { chatFeature } from '../features/chat';
import { designerFeature } from '../features/designer';
import { erpFeature } from '../features/erp';
import { kbFeature } from '../features/kb';
import { loginFeature } from '../features/login';
import { onboardingFeature } from '../features/onboarding';
import { scrmFeature } from '../features/scrm';
import { screenFeature } from '../features/screen';
import { upgradeFeature } from '../features/upgrade';
import { visionFeature } from '../features/vision';
import { viewsFeature } from '../features/views';
import { warehouseFeature } from '../features/warehouse';
import { serviceFeature } from '../features/service';

export const FEATURES: readonly Feature[] = [
  loginFeature,
  chatFeature,
  visionFeature,
  kbFeature,
  upgradeFeature,
  accountFeature,
  onboardingFeature,
  backofficeFeature,
  screenFeature,
  designerFeature,
  scrmFeature,
  viewsFeature,
  erpFeature,
  warehouseFeature,
  serviceFeature,
];
