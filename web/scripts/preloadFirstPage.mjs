// Build step: the main window's first page (the login view, which every start
// without a token shows) is fetched and compiled beside the entry bundle instead
// of after the boot. A small script in the entry page adds the module preloads
// for the view's chunk and the chunks it imports, in the main window only: tool
// windows (`?win=`) never show it. The content policy's build step moves that
// script into a file of its own (contentPolicy.mjs): pages run no inline script.

/** The chunk files `fileName` needs, itself first, without the entry's own. */
export function chunkClosure(bundle, fileName) {
  const out = [];
  const seen = new Set();
  const visit = (name) => {
    const chunk = bundle[name];
    if (!chunk || chunk.type !== 'chunk' || chunk.isEntry || seen.has(name)) return;
    seen.add(name);
    out.push(name);
    for (const dep of chunk.imports) visit(dep);
  };
  visit(fileName);
  return out;
}

/** The inline script that preloads `files` when the page has no `win` query. */
export function preloadScript(base, files) {
  const hrefs = JSON.stringify(files.map((f) => base + f));
  return `(function(){if(/[?&]win=/.test(location.search))return;${hrefs}.forEach(function(h){` +
    `var l=document.createElement('link');l.rel='modulepreload';l.href=h;document.head.appendChild(l);});})();`;
}

/** Vite plugin: preloads the chunk whose module id ends with `moduleSuffix`. */
export function preloadFirstPage(moduleSuffix) {
  let base = '/';
  return {
    name: 'hv-preload-first-page',
    apply: 'build',
    configResolved(config) {
      base = config.base;
    },
    transformIndexHtml: {
      order: 'post',
      handler(html, ctx) {
        if (!ctx.bundle) return html;
        const chunk = Object.values(ctx.bundle).find((c) => c.type === 'chunk' && c.facadeModuleId?.endsWith(moduleSuffix));
        if (!chunk) throw new Error(`preloadFirstPage: no chunk for ${moduleSuffix}`);
        return [{ tag: 'script', children: preloadScript(base, chunkClosure(ctx.bundle, chunk.fileName)), injectTo: 'head' }];
      },
    },
  };
}
