/** The toast of entries whose work is done in the merchant's web back office. */
export const WEB_BACKOFFICE_POINTER = '请前往商家网页后台操作';
