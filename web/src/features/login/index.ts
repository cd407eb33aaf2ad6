// What the login offers the other features: the slider captcha and its pass
// (the account's code button).
export { SliderCaptcha } from './SliderCaptcha';
export { captchaPassFresh, recordCaptchaPass } from './SmsRegister';
