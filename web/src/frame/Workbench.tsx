// The workbench of the main window. Its rail and centre views arrive with their
// own issue; this keeps the route.
export function Workbench() {
  return <div className="workbench">工作台</div>;
}
