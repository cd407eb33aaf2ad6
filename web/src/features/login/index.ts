// What the login offers the other features: the slider captcha and its pass
// (the account's code button), the agreement address.
export { SliderCaptcha } from './SliderCaptcha';
export { captchaPassFresh, recordCaptchaPass } from './SmsRegister';
export { agreementUrl } from './loginConfig';
