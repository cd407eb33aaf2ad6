// Long-screenshot page of the "wx_capshoot" window (win=capshoot).
export default function CapshootPage() {
  return <div className="capshoot-page">滚动截图</div>;
}
