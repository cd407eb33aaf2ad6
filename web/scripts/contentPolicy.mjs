// Build step: the Content Security Policy of every page of the bundle, as a
// <meta> tag at the top of its <head>, made from the server profile the bundle
// is built for (the same variables src/core/serverBases.ts reads):
//   local: the stand-in on loopback, any port (test rigs move it with
//          "hv_standin_bases");
//   prod:  REST https://<host>, agent https://<host>:8328, push wss://<host>:8327.
// Script runs only from the bundle's own files: no inline script, no inline event
// handler, no eval. The shell's bridge (qwebchannel.js and bridge.js) is a user
// script of the engine, which no page policy governs. Styles may be inline, since
// antd writes its CSS-in-JS into <style> elements. Pictures and videos may come
// from any https host as well: server data names pictures on CDNs (product
// pictures, WeChat avatars) that no list here could hold, and a picture runs
// nothing. A cleaning mistake in server HTML thus still runs nothing.
//
// One outside script is part of the product: the map provider's GL map and its
// address lookup (JSONP) on the store's information page. Its hosts are allowed
// for script, style, connections and workers (its tiles are pictures); a script
// that innerHTML or a sanitised text could add never runs anyway, only script
// that the pages themselves create.
//
// Vite writes a script into the page now and then (the first page's preloads);
// every inline script of an HTML page is moved into a file of its own, so the
// policy needs no hash and no 'unsafe-inline' for script.
import { createHash } from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';

const origin = (u) => {
  try {
    const url = new URL(u);
    return `${url.protocol}//${url.host}`;
  } catch {
    return '';
  }
};

/** The server sources of a profile: `rest` (REST, agent), `push` (socket) and `frames`. */
export function profileSources(env) {
  const vendor = /^https:\/\//.test(env.VITE_SMS_VENDOR_PAGE ?? '') ? origin(env.VITE_SMS_VENDOR_PAGE) : '';
  if (env.VITE_HV_PROFILE === 'prod') {
    const host = String(env.VITE_HV_SERVER_HOST ?? '');
    if (!/^(?:[A-Za-z0-9-]+\.)*[A-Za-z0-9-]+$|^\[[0-9A-Fa-f:.]+\]$/.test(host)) {
      throw new Error(`contentPolicy: VITE_HV_SERVER_HOST "${host}" is not a host name`);
    }
    const rest = [`https://${host}`, `https://${host}:8328`];
    return { rest, push: [`wss://${host}:8327`], frames: [...rest, ...(vendor ? [vendor] : [])] };
  }
  const rest = ['http://127.0.0.1:*'];
  return { rest, push: ['ws://127.0.0.1:*'], frames: [...rest, ...(vendor ? [vendor] : [])] };
}

/** The map provider's hosts (src/core/mapScript.ts, src/features/backoffice/store/geocode.ts). */
export const MAP_HOSTS = ['https://map.qq.com', 'https://*.map.qq.com', 'https://mapapi.qq.com', 'https://*.gtimg.com'];

/** The policy text of a profile. */
export function contentPolicy(env) {
  const s = profileSources(env);
  const pictures = ["'self'", 'data:', 'blob:', ...s.rest, 'https:'];
  const directives = [
    ['default-src', "'self'"],
    ['script-src', "'self'", ...MAP_HOSTS],
    ['style-src', "'self'", "'unsafe-inline'", ...MAP_HOSTS],
    ['img-src', ...pictures],
    ['media-src', ...pictures],
    ['font-src', "'self'", 'data:', ...MAP_HOSTS],
    ['connect-src', "'self'", ...s.rest, ...s.push, ...MAP_HOSTS],
    ['frame-src', "'self'", ...s.frames],
    ['worker-src', "'self'", 'blob:'],
    ['object-src', "'none'"],
    ['base-uri', "'none'"],
    ['form-action', "'none'"],
  ];
  return directives.map((d) => [...new Set(d)].join(' ')).join('; ');
}

const INLINE_SCRIPT = /<script\b((?:(?!\bsrc\s*=)[^>])*)>([\s\S]*?)<\/script>/gi;
// <script type="application/json"> and the like hold data, not script.
const dataBlock = (attrs) => /\btype\s*=\s*["']?(?!module\b|text\/javascript\b)[^"'\s>]+/i.test(attrs);
const escapeAttr = (v) => v.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

/** `html` with the policy tag first in its head and each inline script moved to a file by `emit(code) → url`. */
export function securePage(html, policy, emit) {
  const moved = html.replace(INLINE_SCRIPT, (whole, attrs, code) => {
    if (!code.trim()) return whole;
    if (dataBlock(attrs)) return whole;
    return `<script${attrs} src="${emit(code)}"></script>`;
  });
  const tag = `<meta http-equiv="Content-Security-Policy" content="${escapeAttr(policy)}">`;
  if (/<meta[^>]+Content-Security-Policy/i.test(moved)) throw new Error('securePage: the page already has a policy');
  // After the charset declaration when the page has one, else first in the head.
  const charset = /<meta\s+charset\s*=[^>]*>/i;
  const withTag = charset.test(moved)
    ? moved.replace(charset, (m) => `${m}\n    ${tag}`)
    : moved.replace(/<head(\s[^>]*)?>/i, (h) => `${h}\n    ${tag}`);
  if (withTag === moved) throw new Error('securePage: the page has no <head>');
  return withTag;
}

/** What a built page must not hold: findings as texts, none when it is sound. */
export function checkPage(html) {
  const out = [];
  const policy = /<meta\s+http-equiv="Content-Security-Policy"\s+content="([^"]*)"/i.exec(html)?.[1] ?? '';
  const script = policy.split(';').map((d) => d.trim().split(/\s+/)).find((d) => d[0] === 'script-src') ?? [];
  if (!script.includes("'self'") || script.some((v) => /^(?:\*|https?:|data:|blob:|'unsafe-|'strict-dynamic')/.test(v) && !MAP_HOSTS.includes(v))) {
    out.push('no Content-Security-Policy with script-src \'self\' and the map provider alone');
  }
  for (const m of html.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/gi)) {
    if (!/\bsrc\s*=/.test(m[1]) && !dataBlock(m[1]) && m[2].trim()) out.push(`inline script: ${m[2].trim().slice(0, 60)}`);
  }
  for (const m of html.matchAll(/<[a-z][^>]*\s(on[a-z]+)\s*=/gi)) out.push(`inline handler ${m[1]}`);
  if (/(?:href|src|action)\s*=\s*["']?\s*javascript:/i.test(html)) out.push('javascript: address');
  return out;
}

/** Vite plugin: the policy of the build's profile on every HTML page, the bundle's and the public folder's. */
export function contentPolicyPlugin() {
  let env = {};
  let base = '/';
  let outDir = 'dist';
  let assetsDir = 'assets';
  const policy = () => contentPolicy(env);
  return {
    name: 'hv-content-policy',
    apply: 'build',
    configResolved(config) {
      // The VITE_ variables as the pages see them (environment and .env files).
      env = config.env;
      base = config.base;
      outDir = path.resolve(config.root, config.build.outDir);
      assetsDir = config.build.assetsDir;
    },
    generateBundle: {
      order: 'post',
      handler(_options, bundle) {
        const text = policy();
        for (const file of Object.values(bundle)) {
          if (file.type !== 'asset' || !file.fileName.endsWith('.html')) continue;
          file.source = securePage(String(file.source), text, (code) => {
            const name = `${assetsDir}/inline-${createHash('sha256').update(code).digest('hex').slice(0, 8)}.js`;
            if (!bundle[name]) this.emitFile({ type: 'asset', fileName: name, source: code });
            return base + name;
          });
        }
      },
    },
    // Pages of the public folder (print.html) are copied as they are, before this.
    writeBundle() {
      const text = policy();
      for (const name of fs.readdirSync(outDir)) {
        if (!name.endsWith('.html')) continue;
        const file = path.join(outDir, name);
        const html = fs.readFileSync(file, 'utf8');
        if (/Content-Security-Policy/i.test(html)) continue;
        fs.writeFileSync(file, securePage(html, text, () => {
          throw new Error(`contentPolicy: ${name} of the public folder has an inline script`);
        }));
      }
    },
  };
}
