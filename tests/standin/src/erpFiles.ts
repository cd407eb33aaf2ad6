// The ERP file library of the stand-in: files in four categories with search,
// source and sort, multipart uploads (one `cat` field and one `file` part),
// notes, rename, move, share and delete. The fixture book starts with three
// files; it lives beside the ERP book, so a reset clears it too.
import { BadRequest, fail, ok, type MultipartPart, type Req, type Reply } from './http.ts';
import { expectBody } from './backoffice.ts';
import { erpForm, nowSec, numField, type Book, type Rec } from './erpState.ts';

type Route = (req: Req, book: Book) => Reply;

const CATS = ['文件素材', '笔记', '营销素材', '合同文档'];
const MAX = 200 * 1024 * 1024;
const libs = new WeakMap<Book, Rec[]>();

export function lib(b: Book): Rec[] {
  let l = libs.get(b);
  if (!l) {
    const t = nowSec();
    l = [
      { id: 1, name: '山茶油主图.png', cat: '文件素材', ext: 'png', size: 245760, uploader: '店长', src: '商品库', updated_at: t - 3600, shared: 1, url: 'https://example.invalid/p.png', content: '' },
      { id: 2, name: '客服话术-发货', cat: '笔记', ext: '', size: 620, uploader: '店长', src: '笔记', updated_at: t - 86400 * 10, shared: 0, url: '', content: '亲，今天下单明天发货。' },
      { id: 3, name: '供货合同.pdf', cat: '合同文档', ext: 'pdf', size: 1572864, uploader: '采购', src: '上传', updated_at: t - 86400 * 400, shared: 0, url: 'javascript:alert(1)', content: '' },
    ];
    libs.set(b, l);
  }
  return l;
}

const find = (b: Book, f: Record<string, string>) => {
  const x = lib(b).find((y) => y.id === numField(f, 'id'));
  if (!x) throw new BadRequest(400, 'unknown id');
  return x;
};
const touch = (x: Rec) => { x.updated_at = nowSec(); };

export function erpFilesRoutes(): Record<string, Route> {
  return {
    'GET lib/list': (q, b) => {
      const all = lib(b);
      const cat = q.query.cat ?? 'all';
      if (cat !== 'all' && !CATS.includes(cat)) throw new BadRequest(400, 'unknown cat');
      const kw = (q.query.q ?? '').trim();
      const src = q.query.src ?? '';
      const sort = q.query.sort ?? 'time';
      if (!['time', 'name', 'size'].includes(sort)) throw new BadRequest(400, 'unknown sort');
      const list = all.filter((x) => (cat === 'all' || x.cat === cat) && (!src || x.src === src)
        && (!kw || [x.name, x.uploader, x.src].some((v) => String(v).includes(kw))));
      list.sort((a, c) => (sort === 'name' ? String(a.name).localeCompare(String(c.name)) : sort === 'size' ? Number(c.size) - Number(a.size) : Number(c.updated_at) - Number(a.updated_at)));
      const sum = (xs: Rec[]) => xs.reduce((s, x) => s + Number(x.size), 0);
      const week = nowSec() - 7 * 86400;
      return ok({
        list, list_size: sum(list), sources: [...new Set(all.map((x) => String(x.src)))],
        kpi: { files: all.length, size: sum(all), cats: CATS.length, week: all.filter((x) => Number(x.updated_at) >= week).length, shared: all.filter((x) => x.shared === 1).length },
      });
    },
    'POST lib/upload': (q, b) => {
      const parts = (expectBody(q, 'multipart') as { parts?: MultipartPart[] }).parts ?? [];
      const cat = parts.find((p) => p.name === 'cat' && p.filename === null)?.value ?? '';
      const files = parts.filter((p) => p.name === 'file' && p.filename !== null);
      if (parts.length !== 2 || files.length !== 1) throw new BadRequest(400, 'expected the parts "cat" and "file"');
      if (!CATS.includes(cat)) throw new BadRequest(400, 'unknown cat');
      const file = files[0];
      if (file.size > MAX) return fail(400, '文件超过 200 MB');
      const name = file.filename ?? '';
      const dot = name.lastIndexOf('.');
      lib(b).push({ id: b.next++, name, cat, ext: dot > 0 ? name.slice(dot + 1).toLowerCase() : '', size: file.size, uploader: '我', src: '上传', updated_at: nowSec(), shared: 0, url: '', content: '' });
      return ok({});
    },
    'POST lib/note/save': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '请填写笔记标题');
      const content = f.content ?? '';
      lib(b).push({ id: b.next++, name, cat: '笔记', ext: '', size: Buffer.byteLength(content), uploader: '我', src: '笔记', updated_at: nowSec(), shared: 0, url: '', content });
      return ok({});
    },
    'POST lib/rename': (q, b) => {
      const f = erpForm(q);
      const name = (f.name ?? '').trim();
      if (!name) return fail(400, '名称不能为空');
      const x = find(b, f);
      x.name = name;
      touch(x);
      return ok({});
    },
    'POST lib/move': (q, b) => {
      const f = erpForm(q);
      if (!CATS.includes(f.cat)) throw new BadRequest(400, 'unknown cat');
      const x = find(b, f);
      x.cat = f.cat;
      touch(x);
      return ok({});
    },
    'POST lib/share': (q, b) => {
      const f = erpForm(q);
      if (f.on !== '1' && f.on !== '0') throw new BadRequest(400, 'on must be 1 or 0');
      find(b, f).shared = Number(f.on);
      return ok({});
    },
    'POST lib/delete': (q, b) => {
      const f = erpForm(q);
      const x = find(b, f);
      libs.set(b, lib(b).filter((y) => y !== x));
      return ok({});
    },
  };
}
