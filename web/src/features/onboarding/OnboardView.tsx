// The workbench view `storeOnboard`: the form for the opening the view names.
import type { ViewProps } from '../../core/workbench/views';
import { StoreOnboardingForm } from './StoreOnboardingForm';

export function OnboardView({ view, toast, close }: ViewProps<'storeOnboard'>) {
  return <StoreOnboardingForm key={String(view.openOrderId)} openOrderId={view.openOrderId} merName={view.merName} toast={toast} back={close} done={close} />;
}
