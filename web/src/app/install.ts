// Puts the features to work at start: fills the workbench registries from their
// declarations and runs each feature's set-up once.
import type { FeatureContext } from '../core/feature';
import { FEATURES } from './features';
import { buildRegistry, ViewRegistry } from './registry';

let installed = false;

export function installFeatures(ctx: FeatureContext): void {
  if (installed) return;
  installed = true;
  ViewRegistry.setState(buildRegistry(FEATURES));
  for (const f of FEATURES) f.setup?.(ctx);
}
