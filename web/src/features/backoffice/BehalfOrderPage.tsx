// Order on behalf of a customer, in the "behalf_order" window (win=behalf).
export default function BehalfOrderPage() {
  return <div className="behalf-page">代客下单</div>;
}
