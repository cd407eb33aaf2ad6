// Region-OCR tool page of the "wx_pick" window (win=snapshot).
export default function SnapshotPage() {
  return <div className="pick-page">区域订单识别</div>;
}
