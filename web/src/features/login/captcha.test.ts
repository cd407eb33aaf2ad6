import { describe, expect, it } from 'vitest';
import { captchaGeometry, captchaVerification, clampOffset, encryptCaptchaPoint, pointText } from './captcha';

// Vectors from `openssl enc -aes-<bits>-ecb -K <hex of the key> -base64`.
describe('encryptCaptchaPoint', () => {
  it.each([
    { name: 'the point under a 16-byte key', text: '{"x":123,"y":5}', key: 'abcdefghijklmnop', want: '4R5emye2ggAJluN+4m+2Ng==' },
    { name: 'a block-sized text gets a whole padding block', text: '0123456789abcdef', key: 'abcdefghijklmnop', want: 'dH8iUCOBo/t+sMtCy19mEo5kzoc/F027JCP82BRYDhU=' },
    { name: 'UTF-8 text under a 32-byte key', text: '中文 {"x":9,"y":5}', key: '0123456789abcdef0123456789abcdef', want: 'SRqfFspk7JEY25TMLT7PT9PnYvJlb1Y3MSAysAYhYpU=' },
  ])('$name', ({ text, key, want }) => {
    expect(encryptCaptchaPoint(text, key)).toBe(want);
  });

  it('the verification is token---point under the same key', () => {
    expect(captchaVerification('cap-1', '{"x":123,"y":5}', 'abcdefghijklmnop')).toBe('Et5grZNPwyG1u1sQYif8TkvrR6I5OnprzsVqQWAs8Ws=');
  });
});

describe('captcha geometry', () => {
  it.each([
    { name: '620 natural shown 310 doubles the offset', client: 310, natural: [620, 310], offset: 100, point: '{"x":200,"y":5}', height: 155 },
    { name: 'same size sends the offset', client: 310, natural: [310, 155], offset: 57.4, point: '{"x":57,"y":5}', height: 155 },
    { name: 'unknown sizes count 300 wide and half as high', client: 0, natural: [0, 0], offset: 10, point: '{"x":10,"y":5}', height: 150 },
  ])('$name', ({ client, natural, offset, point, height }) => {
    const g = captchaGeometry(client, natural[0], natural[1]);
    expect(pointText(offset, g)).toBe(point);
    expect(g.shownHeight).toBe(height);
  });

  it.each([
    { name: 'beyond the end stops at the greatest offset', offset: 1000, want: 310 - 47 - 2 },
    { name: 'before the start stops at 0', offset: -20, want: 0 },
    { name: 'not a number is 0', offset: NaN, want: 0 },
    { name: 'inside stays', offset: 120, want: 120 },
  ])('clamp: $name', ({ offset, want }) => {
    expect(clampOffset(offset, captchaGeometry(310, 620, 310))).toBeCloseTo(want);
  });
});
