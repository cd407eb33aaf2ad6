// Full-screen selection page of the "wx_mask" window (win=mask).
export default function MaskPage() {
  return <div className="mask-page">框选识别区域</div>;
}
