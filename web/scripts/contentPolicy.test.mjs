import { describe, expect, it } from 'vitest';
import { checkPage, contentPolicy, MAP_HOSTS, securePage } from './contentPolicy.mjs';

const directive = (policy, name) => policy.split('; ').find((d) => d.startsWith(`${name} `))?.split(' ').slice(1) ?? null;

describe('the pages\' content policy', () => {
  it.each([
    {
      name: 'local profile: the stand-in on any loopback port',
      env: {},
      connect: ["'self'", 'http://127.0.0.1:*', 'ws://127.0.0.1:*', ...MAP_HOSTS],
      frame: ["'self'", 'http://127.0.0.1:*'],
    },
    {
      name: 'production profile: the configured host only',
      env: { VITE_HV_PROFILE: 'prod', VITE_HV_SERVER_HOST: 'api.example.com' },
      connect: ["'self'", 'https://api.example.com', 'https://api.example.com:8328', 'wss://api.example.com:8327', ...MAP_HOSTS],
      frame: ["'self'", 'https://api.example.com', 'https://api.example.com:8328'],
    },
    {
      name: 'the SMS vendor page is framed, by its origin',
      env: { VITE_HV_PROFILE: 'prod', VITE_HV_SERVER_HOST: 'api.example.com', VITE_SMS_VENDOR_PAGE: 'https://sms.example.net/page?a=1' },
      connect: ["'self'", 'https://api.example.com', 'https://api.example.com:8328', 'wss://api.example.com:8327', ...MAP_HOSTS],
      frame: ["'self'", 'https://api.example.com', 'https://api.example.com:8328', 'https://sms.example.net'],
    },
  ])('$name', ({ env, connect, frame }) => {
    const p = contentPolicy(env);
    // The bundle's own files, and the map provider the store page loads.
    expect(directive(p, 'script-src')).toEqual(["'self'", ...MAP_HOSTS]);
    expect(directive(p, 'script-src').some((v) => /^(?:https?:|\*|'unsafe|data:|blob:|http:\/\/127)/.test(v) && !MAP_HOSTS.includes(v))).toBe(false);
    expect(directive(p, 'object-src')).toEqual(["'none'"]);
    expect(directive(p, 'base-uri')).toEqual(["'none'"]);
    expect(directive(p, 'style-src')).toEqual(["'self'", "'unsafe-inline'", ...MAP_HOSTS]);
    expect(directive(p, 'connect-src')).toEqual(connect);
    expect(directive(p, 'frame-src')).toEqual(frame);
    expect(directive(p, 'img-src')).toEqual(expect.arrayContaining(["'self'", 'data:', 'blob:']));
    expect(p).not.toMatch(/unsafe-eval|script-src[^;]*unsafe/);
  });

  it.each(['', 'evil.example;script-src *', 'a b', 'host:443'])('refuses the production host %j', (host) => {
    expect(() => contentPolicy({ VITE_HV_PROFILE: 'prod', VITE_HV_SERVER_HOST: host })).toThrow(/not a host name/);
  });

  it('puts the policy after the charset and moves inline scripts into files', () => {
    const files = [];
    const page = securePage(
      '<!doctype html><html><head><meta charset="UTF-8" /><script>preload()</script><script type="module" src="/a.js"></script>'
        + '<script type="application/json">{"a":1}</script></head><body></body></html>',
      "script-src 'self'",
      (code) => { files.push(code); return `/assets/inline-${files.length}.js`; },
    );
    expect(files).toEqual(['preload()']);
    expect(page).toContain('<meta charset="UTF-8" />\n    <meta http-equiv="Content-Security-Policy" content="script-src \'self\'">');
    expect(page).toContain('<script src="/assets/inline-1.js"></script>');
    expect(page).toContain('<script type="module" src="/a.js"></script>');
    expect(checkPage(page)).toEqual([]);
    expect(checkPage(securePage('<html><head></head></html>', contentPolicy({}), () => ''))).toEqual([]);
  });

  it.each([
    { name: 'no policy', html: '<html><head></head><body></body></html>', want: /no Content-Security-Policy/ },
    { name: 'a policy that lets any script in', html: `<head><meta http-equiv="Content-Security-Policy" content="script-src 'self' 'unsafe-inline'"></head>`, want: /no Content-Security-Policy/ },
    { name: 'inline script', html: `<head><meta http-equiv="Content-Security-Policy" content="script-src 'self'"><script>x()</script></head>`, want: /inline script/ },
    { name: 'inline handler', html: `<head><meta http-equiv="Content-Security-Policy" content="script-src 'self'"></head><body onload="x()">`, want: /inline handler onload/ },
    { name: 'javascript: link', html: `<head><meta http-equiv="Content-Security-Policy" content="script-src 'self'"></head><a href="javascript:x()">`, want: /javascript:/ },
  ])('the build check finds $name', ({ html, want }) => {
    expect(checkPage(html).join('\n')).toMatch(want);
  });
});
