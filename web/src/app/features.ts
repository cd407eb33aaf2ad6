// Every feature of the application, in one list. Routes, tool windows, workbench
// views, account and tool pages and frame slots are all derived from it; a new
// feature is added here once (docs/architecture.md, "How to add a page").
import type { Feature } from '../core/feature';
import { accountFeature } from '../features/account/feature';
import { backofficeFeature } from '../features/backoffice/feature';
import { chatFeature } from '../features/chat/feature';
import { designerFeature } from '../features/designer/feature';
import { erpFeature } from '../features/erp/feature';
import { kbFeature } from '../features/kb/feature';
import { loginFeature } from '../features/login/feature';
import { onboardingFeature } from '../features/onboarding/feature';
import { scrmFeature } from '../features/scrm/feature';
import { screenFeature } from '../features/screen/feature';
import { upgradeFeature } from '../features/upgrade/feature';
import { visionFeature } from '../features/vision/feature';
import { viewsFeature } from '../features/views/feature';
import { warehouseFeature } from '../features/warehouse/feature';
import { serviceFeature } from '../features/service/feature';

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
