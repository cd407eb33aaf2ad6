// Applies the stored appearance settings (theme, density, brand colour) to the
// document before the first render. The appearance page owns the stored values;
// until it exists there is nothing stored to apply.
export function applyStoredAppearance(): void {
  /* no stored appearance yet */
}
