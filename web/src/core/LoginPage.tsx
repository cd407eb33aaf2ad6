// The element of the "/login" route; the page itself is in login/.
export { LoginPage } from '../features/login/LoginPage';
