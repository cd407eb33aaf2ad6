// Injected by the shell into the top frame of every page on the app's own origin,
// after qwebchannel.js. Defines window.__HV_IPC__ (see docs/ipc.md) and the page
// conveniences the shell provides: Notification, and web/mail/telephone links
// opened in the system's programs. alert/confirm/prompt stay the engine's own
// (synchronous, answered by the shell's native boxes).
(function () {
  'use strict';
  if (window.__HV_IPC__ || window.top !== window) return;
  if (location.protocol !== 'hv:' || location.host !== 'app') return;

  var LABEL = __HV_LABEL__;
  var pending = new Map();
  var handlers = new Map(); // event name -> Map(id -> handler)
  var nextId = 1;
  var nextHandler = 1;
  var bridge = null;
  var resolveReady;
  var ready = new Promise(function (r) { resolveReady = r; });

  // Calls whose text is at least CARRY_MIN characters are kept here under a token
  // and read by the shell straight from the page (one read, then gone), instead of
  // being escaped once more by the channel. A text the shell never read is dropped
  // after CARRY_LIFE_MS and its call fails.
  var CARRY_MIN = 65536;
  var CARRY_LIFE_MS = 10000;
  var carried = new Map();
  Object.defineProperty(window, '__hvCarried__', {
    value: function (token) {
      var text = carried.get(token);
      carried.delete(token);
      return text === undefined ? null : text;
    }
  });

  function newToken() {
    var b = new Uint8Array(16);
    crypto.getRandomValues(b);
    var s = '';
    for (var i = 0; i < b.length; i++) s += (b[i] < 16 ? '0' : '') + b[i].toString(16);
    return s;
  }

  function fail(id, text) {
    var p = pending.get(id);
    if (!p) return;
    pending.delete(id);
    p.reject(text);
  }

  // A large answer comes as {id, via}: its text waits in the shell for one GET of
  // this page on the app's own scheme.
  function fetchAnswer(id, token) {
    if (!pending.has(id)) return;
    var x = new XMLHttpRequest();
    x.open('GET', '/.hv/answer/' + token);
    x.responseType = 'json';
    x.onload = function () {
      var msg = x.response;
      if (x.status === 200 && msg && msg.id === id) settle(msg);
      else fail(id, 'the answer could not be read');
    };
    x.onerror = function () { fail(id, 'the answer could not be read'); };
    x.send();
  }

  function onReply(text) {
    var msg;
    try { msg = JSON.parse(text); } catch (e) { return; }
    if (msg && typeof msg.via === 'string') fetchAnswer(msg.id, msg.via);
    else if (msg) settle(msg);
  }

  function settle(msg) {
    var p = pending.get(msg.id);
    if (!p) return;
    pending.delete(msg.id);
    if (msg.ok) p.resolve(msg.value === undefined ? null : msg.value);
    else p.reject(typeof msg.error === 'string' ? msg.error : String(msg.error));
  }

  function onEvent(name, payloadText) {
    var set = handlers.get(name);
    if (!set) return;
    var payload = null;
    try { payload = JSON.parse(payloadText); } catch (e) { payload = null; }
    Array.from(set.values()).forEach(function (h) {
      try { h(payload, name); } catch (e) { console.error('[hv-ipc] listener for ' + name + ' failed:', e); }
    });
  }

  // The reads every window's boot makes one after the other (token, account
  // section, remembered name, device facts, version), asked all at once as soon as
  // the channel is up, while the page's bundle still loads. Each answer serves the
  // first identical call, once; a write to the same credential or section drops
  // it, and whatever the start did not use is dropped after EARLY_LIFE_MS, so an
  // answer is never older than the start of the page.
  var EARLY_READS = [
    ['credential_get', { key: 'auth_token' }],
    ['setting_get', { section: 'account' }],
    ['credential_get', { key: 'remember_account' }],
    ['device_mac', {}],
    ['device_info', {}],
    ['app.version', {}]
  ];
  var EARLY_LIFE_MS = 3000;
  var early = new Map(); // cmd + ' ' + JSON of args -> promise of the answer

  function earlyKey(cmd, argsText) { return cmd + ' ' + argsText; }

  function askEarly() {
    EARLY_READS.forEach(function (r) {
      var p = send(r[0], r[1]);
      p.catch(function () {}); // a rejection belongs to the call it serves
      early.set(earlyKey(r[0], JSON.stringify(r[1])), p);
    });
    setTimeout(function () { early.clear(); }, EARLY_LIFE_MS);
  }

  function dropEarlyFor(cmd, args) {
    var a = args && typeof args === 'object' ? args : {};
    if (cmd === 'credential_set' || cmd === 'credential_delete')
      early.delete(earlyKey('credential_get', JSON.stringify({ key: a.key })));
    else if (cmd === 'setting_set')
      early.delete(earlyKey('setting_get', JSON.stringify({ section: a.section })));
  }

  function connect() {
    if (typeof qt === 'undefined' || !qt.webChannelTransport || typeof QWebChannel === 'undefined') {
      setTimeout(connect, 2);
      return;
    }
    new QWebChannel(qt.webChannelTransport, function (channel) {
      bridge = channel.objects.hvBridge;
      bridge.reply.connect(onReply);
      bridge.event.connect(onEvent);
      askEarly();
      resolveReady();
    });
  }
  connect();

  function send(cmd, args) {
    var id = nextId++;
    var body = JSON.stringify({ id: id, cmd: cmd, args: args });
    return new Promise(function (resolve, reject) {
      pending.set(id, { resolve: resolve, reject: reject });
      var go = function () {
        if (body.length < CARRY_MIN) {
          bridge.call(body, function (answer) { if (answer) onReply(answer); });
          return;
        }
        var token = newToken();
        carried.set(token, body);
        setTimeout(function () { if (carried.delete(token)) fail(id, 'the call was not taken'); }, CARRY_LIFE_MS);
        bridge.carry(token);
      };
      if (bridge) go();
      else ready.then(go);
    });
  }

  function invoke(cmd, args) {
    cmd = String(cmd);
    if (args === undefined) args = {};
    if (early.size > 0) {
      var key = earlyKey(cmd, JSON.stringify(args));
      var p = early.get(key);
      if (p) {
        early.delete(key);
        return p;
      }
      dropEarlyFor(cmd, args);
    }
    return send(cmd, args);
  }

  function listen(event, handler) {
    var name = String(event);
    var set = handlers.get(name);
    var first = !set;
    if (!set) { set = new Map(); handlers.set(name, set); }
    var hid = nextHandler++;
    set.set(hid, handler);
    var unlisten = function () {
      var s = handlers.get(name);
      if (!s || !s.delete(hid)) return;
      if (s.size === 0) {
        handlers.delete(name);
        invoke('event.unlisten', { event: name }).catch(function () {});
      }
    };
    if (!first) return Promise.resolve(unlisten);
    return invoke('event.listen', { event: name }).then(function () { return unlisten; }, function (err) {
      set.delete(hid);
      if (set.size === 0) handlers.delete(name);
      throw err;
    });
  }

  var ipc = {
    label: LABEL,
    ready: ready,
    invoke: invoke,
    listen: listen,
    emit: function (event, payload) {
      return invoke('event.emit', { event: String(event), payload: payload === undefined ? null : payload });
    },
    emitTo: function (label, event, payload) {
      return invoke('event.emit_to', { target: String(label), event: String(event), payload: payload === undefined ? null : payload });
    }
  };
  Object.defineProperty(window, '__HV_IPC__', { value: Object.freeze(ipc), writable: false, configurable: false });

  function HvNotification(title, options) {
    var body = options && options.body !== undefined ? String(options.body) : '';
    this.title = String(title);
    this.body = body;
    invoke('notification.notify', { title: this.title, body: body }).catch(function () {});
  }
  HvNotification.permission = 'granted';
  HvNotification.requestPermission = function (cb) {
    if (typeof cb === 'function') cb('granted');
    return Promise.resolve('granted');
  };
  HvNotification.prototype.close = function () {};
  window.Notification = HvNotification;

  // Web, mail and telephone links that leave the page (target _blank, directly or
  // through <base target>, or Ctrl/Shift-click) open in the system's programs, once.
  var EXTERNAL = /^(https?:|mailto:|tel:)/i;
  document.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.altKey) return;
    var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;
    if (!a) return;
    var href = a.href;
    if (!EXTERNAL.test(href)) return;
    var base = document.querySelector('base[target]');
    var target = a.getAttribute('target') || (base ? base.getAttribute('target') : '');
    if (target !== '_blank' && !e.ctrlKey && !e.shiftKey) return;
    e.preventDefault();
    invoke('opener.open_url', { url: href }).catch(function (err) { console.warn('[hv-ipc] open failed:', err); });
  }, true);
})();
