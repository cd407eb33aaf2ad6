// The page designer's own window "diy_editor" (win=diy_editor).
export default function DiyEditorWindow() {
  return <div className="diy-editor-page">可视化编辑</div>;
}
