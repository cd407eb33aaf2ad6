// The customer card shown in a WeCom sidebar (win=scrm_sidebar).
export default function SidebarCustomerCard() {
  return <div className="scrm-sidebar-page">客户名片</div>;
}
