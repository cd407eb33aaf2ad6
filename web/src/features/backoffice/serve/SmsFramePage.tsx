// 自有一号通: the vendor's hosted SMS page in a sandboxed frame. The frame is
// another origin, so the desktop bridge (offered to the app's own top frame
// only) is out of its reach.
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { smsPageUrl } from './serve';

const env = import.meta.env as Record<string, string | undefined>;

/** The vendor's hosted SMS page, an outside service configured with the build; only an https address is framed. */
export const SMS_VENDOR_PAGE = /^https:\/\//.test(env.VITE_SMS_VENDOR_PAGE ?? '') ? env.VITE_SMS_VENDOR_PAGE! : '';

export function SmsFramePage() {
  if (!SMS_VENDOR_PAGE) return <div className="bo-page bo-table-note">自有一号通页面未配置</div>;
  return (
    <iframe title="自有一号通" src={smsPageUrl(SMS_VENDOR_PAGE)} sandbox="allow-scripts allow-forms allow-same-origin"
      referrerPolicy="no-referrer" style={{ width: '100%', height: '100%', border: 0 }} />
  );
}
