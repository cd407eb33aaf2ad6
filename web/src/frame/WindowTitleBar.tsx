// The frameless main window's title bar. Its buttons come with the workbench,
// which publishes their callbacks on window.__w.
export function WindowTitleBar() {
  return <div className="window-title-bar" />;
}
