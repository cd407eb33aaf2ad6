import { describe, expect, it } from 'vitest';
import { addUbo, blankApplication, blankUbo, buildPayload, mergeInto, prune, withContactType, withSubjectType, type Rec } from './payload';

/** The defaults with some paths set: "a.b.c" → value. */
function form(set: Record<string, unknown>, base: Rec = blankApplication()): Rec {
  const out = structuredClone(base);
  for (const [path, v] of Object.entries(set)) {
    const keys = path.split('.');
    let cur = out as Rec;
    for (const k of keys.slice(0, -1)) cur = cur[k] as Rec;
    cur[keys[keys.length - 1]] = v;
  }
  return out;
}
const keysOf = (v: unknown) => Object.keys((v ?? {}) as Rec).sort();
const sub = (p: Rec) => p.subject_info as Rec;

describe('applyment payload', () => {
  it.each([
    {
      name: 'an enterprise sends its licence, no certificate, and its owners without empty ones',
      f: form({ 'subject_info.business_license_info.license_number': '9131', 'subject_info.certificate_info.cert_number': 'C1', 'subject_info.ubo_info_list': [{ ...blankUbo(), ubo_id_doc_name: '甲' }, blankUbo()] }),
      check: (p: Rec) => [keysOf(sub(p)), (sub(p).ubo_info_list as Rec[]).length],
      want: [['business_license_info', 'finance_institution', 'identity_info', 'subject_type', 'ubo_info_list'], 1],
    },
    {
      name: 'an institution drops what the enterprise entered and sends its certificate and letter',
      f: form({ 'subject_info.certificate_info.cert_number': 'C1', 'subject_info.certificate_letter_copy': { dir: '/l.png' } }, withSubjectType(form({ 'subject_info.business_license_info.license_number': '9131' }), 'SUBJECT_TYPE_INSTITUTIONS')),
      check: (p: Rec) => [keysOf(sub(p)), (sub(p).certificate_info as Rec).cert_number],
      want: [['certificate_info', 'certificate_letter_copy', 'finance_institution', 'identity_info', 'subject_type'], 'C1'],
    },
    {
      name: 'a long-term licence sends period_end 长期',
      f: form({ 'subject_info.business_license_info.period_begin': '2020-01-01' }),
      check: (p: Rec) => (sub(p).business_license_info as Rec),
      want: { period_begin: '2020-01-01', period_longterm: true, period_end: '长期' },
    },
    {
      name: 'a long-term SUPER contact sends no contact_period_end',
      f: form({ 'contact_info.contact_period_longterm': true, 'contact_info.contact_period_end': '2030-01-01', 'contact_info.contact_id_number': '110' }, withContactType(blankApplication(), 'SUPER')),
      check: (p: Rec) => p.contact_info,
      want: { contact_type: 'SUPER', contact_id_number: '110', contact_period_longterm: true },
    },
    {
      name: 'a LEGAL contact sends no document fields',
      f: form({ 'contact_info.contact_name': '张三', 'contact_info.contact_id_number': '110' }),
      check: (p: Rec) => p.contact_info,
      want: { contact_type: 'LEGAL', contact_name: '张三' },
    },
    {
      name: 'store and web scenes give only those objects; wework_info is never sent',
      f: form({
        'business_info.sales_info.sales_scenes_type': ['SALES_SCENES_STORE', 'SALES_SCENES_WEB'],
        'business_info.sales_info.biz_store_info.biz_store_name': '城南店', 'business_info.sales_info.web_info.domain': 'shop.example.com',
        'business_info.sales_info.mp_info.mp_appid': 'wx1', 'business_info.sales_info.wework_info.sub_corp_id': 'corp1',
      }),
      check: (p: Rec) => keysOf((p.business_info as Rec).sales_info),
      want: ['biz_store_info', 'sales_scenes_type', 'web_info'],
    },
    {
      name: 'the identity card sends id_card_info; another document id_doc_info',
      f: form({ 'subject_info.identity_info.id_doc_type': 'IDENTIFICATION_TYPE_IDCARD', 'subject_info.identity_info.id_card_info.id_card_name': '张三', 'subject_info.identity_info.id_doc_info.id_doc_name': '李四' }),
      check: (p: Rec) => keysOf(sub(p).identity_info),
      want: ['id_card_info', 'id_doc_type', 'id_holder_type'],
    },
    {
      name: 'the bank account keeps only what the interface takes',
      f: form({ 'bank_account_info.account_number': '6222', 'bank_account_info.bank_alias': '招商银行', 'bank_account_info.need_bank_branch': true }),
      check: (p: Rec) => p.bank_account_info,
      want: { bank_account_type: 'BANK_ACCOUNT_TYPE_CORPORATE', account_number: '6222' },
    },
  ])('$name', ({ f, check, want }) => {
    expect(check(buildPayload(f))).toEqual(want);
  });

  it.each([
    { v: { a: null, b: ' ', c: [], d: {}, e: false, f: 0, g: 'x' }, want: { e: false, f: 0, g: 'x' } },
    { v: { a: { b: { c: '' } }, k: 1 }, want: { k: 1 } },
    { v: { list: ['', null, { dir: '' }, { dir: '/a.png', note: '' }, {}] }, want: { list: [{ dir: '', }, { dir: '/a.png', note: '' }] } },
    { v: { list: ['', null, []] }, want: undefined },
  ])('prune %#', ({ v, want }) => {
    expect(prune(v)).toEqual(want);
  });

  it.each([
    { name: 'only known keys, nulls skipped', stored: { a: 'x', b: null, z: 1 }, want: { a: 'x', b: 'keep', c: false, n: { p: '' } } },
    { name: 'booleans take the truth of the value', stored: { c: 1, n: { p: 'y', q: 2 } }, want: { a: '', b: 'keep', c: true, n: { p: 'y' } } },
    { name: 'a record over a text is replaced', stored: { a: { deep: 1 } }, want: { a: { deep: 1 }, b: 'keep', c: false, n: { p: '' } } },
  ])('merge: $name', ({ stored, want }) => {
    expect(mergeInto({ a: '', b: 'keep', c: false, n: { p: '' } }, stored)).toEqual(want);
  });

  it('a fifth beneficial owner cannot be added', () => {
    let list: Rec[] | null = [];
    for (let i = 0; i < 4; i++) list = addUbo(list);
    expect([list?.length, addUbo(list)]).toEqual([4, null]);
  });
});
