// The "/login" page. The QR and code login arrive with the HTTP client's issue;
// this keeps the route.
export function LoginPage() {
  return (
    <div className="login-page">
      <h1>衡岫 Zuzu</h1>
      <p>登录</p>
    </div>
  );
}
