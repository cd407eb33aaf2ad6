// Store onboarding: the workbench view that completes a pending store opening.
import type { Feature } from '../../core/feature';
import './onboarding.css';

export const onboardingFeature: Feature = {
  name: 'onboarding',
  views: [{ key: 'storeOnboard', load: () => import('./OnboardView').then((m) => m.OnboardView) }],
};
