// The sub-merchant application as data: the form's defaults, the merge of a
// stored application into them, and the payload that goes to the server (only
// the objects the subject, holder and scenes call for, then pruned). Pure
// functions; the form and its requests are elsewhere. ID numbers, bank
// accounts and ID photos pass through here and are never logged or stored.

export type Rec = Record<string, unknown>;
export const isRec = (v: unknown): v is Rec => typeof v === 'object' && v !== null && !Array.isArray(v);

export const LONG_TERM = '长期';
export const MAX_UBO = 4;

const period = (prefix: string, longterm: boolean): Rec => ({ [`${prefix}_begin`]: '', [`${prefix}_longterm`]: longterm, [`${prefix}_end`]: longterm ? LONG_TERM : '' });

export function blankUbo(): Rec {
  return {
    ubo_id_doc_type: '', ubo_id_doc_copy: null, ubo_id_doc_copy_back: null, ubo_id_doc_name: '', ubo_id_doc_number: '', ubo_id_doc_address: '',
    ubo_period_begin: '', ubo_period_longterm: true, ubo_period_end: LONG_TERM,
  };
}

export function blankSubject(subjectType = 'SUBJECT_TYPE_ENTERPRISE'): Rec {
  return {
    subject_type: subjectType,
    finance_institution: false,
    business_license_info: { license_copy: null, license_number: '', merchant_name: '', legal_person: '', license_address: '', ...period('period', true) },
    certificate_info: { cert_copy: null, cert_type: '', cert_number: '', merchant_name: '', company_address: '', legal_person: '', ...period('period', true) },
    certificate_letter_copy: null,
    finance_institution_info: { finance_type: '', finance_license_pics: [] },
    identity_info: {
      id_holder_type: 'LEGAL', id_doc_type: '', authorize_letter_copy: null,
      id_card_info: { id_card_copy: null, id_card_national: null, id_card_name: '', id_card_number: '', id_card_address: '', ...period('card_period', true) },
      id_doc_info: { id_doc_copy: null, id_doc_copy_back: null, id_doc_name: '', id_doc_number: '', id_doc_address: '', ...period('doc_period', true) },
    },
    ubo_info_list: [],
  };
}

export function blankApplication(): Rec {
  return {
    contact_info: {
      contact_type: 'LEGAL', contact_name: '', mobile_phone: '', contact_email: '', contact_id_doc_type: '', contact_id_number: '',
      contact_id_doc_copy: null, contact_id_doc_copy_back: null, contact_period_begin: '', contact_period_longterm: false, contact_period_end: '',
    },
    subject_info: blankSubject(),
    business_info: {
      merchant_shortname: '', service_phone: '',
      sales_info: {
        sales_scenes_type: [],
        biz_store_info: { biz_store_name: '', biz_address_code: '', biz_store_address: '', store_entrance_pic: [], indoor_pic: [], biz_sub_appid: '' },
        mp_info: { mp_appid: '', mp_sub_appid: '', mp_pics: [] },
        mini_program_info: { mini_program_appid: '', mini_program_sub_appid: '', mini_program_pics: [] },
        app_info: { app_appid: '', app_sub_appid: '', app_pics: [] },
        web_info: { domain: '', web_authorisation: null, web_appid: '' },
        wework_info: { sub_corp_id: '', wework_pics: [] },
      },
    },
    settlement_info: { settlement_id: '', qualification_type: '', qualifications: [] },
    bank_account_info: {
      bank_account_type: 'BANK_ACCOUNT_TYPE_CORPORATE', account_name: '', account_bank: '', bank_address_code: '', bank_branch_id: '', bank_name: '', account_number: '',
      bank_address_code_full: [], need_bank_branch: false, bank_alias: '', bank_alias_code: '',
    },
    addition_info: { legal_person_commitment: null, legal_person_video: null, business_addition_pics: [], business_addition_msg: '' },
  };
}

/**
 * A stored application over the defaults: only keys the defaults have, null
 * values skipped, a boolean default takes the truth of the stored value, nested
 * records merge the same way, anything else is replaced.
 */
export function mergeInto(defaults: Rec, stored: unknown): Rec {
  if (!isRec(stored)) return defaults;
  const out: Rec = { ...defaults };
  for (const [k, d] of Object.entries(defaults)) {
    const v = stored[k];
    if (v === null || v === undefined) continue;
    if (typeof d === 'boolean') out[k] = !!v && v !== '0' && v !== 'false';
    else if (isRec(d)) out[k] = mergeInto(d, v);
    else out[k] = v;
  }
  return out;
}

const blank = (v: unknown) => v === null || v === undefined || (typeof v === 'string' && v.trim() === '') || (Array.isArray(v) && v.length === 0) || (isRec(v) && Object.keys(v).length === 0);

/**
 * Drops null and missing values, blank texts, empty lists and records; lists
 * lose their empty elements (what remains is kept as it is); records that end
 * up empty go too. `false` and numbers stay.
 */
export function prune(v: unknown): unknown {
  if (Array.isArray(v)) {
    const kept = v.filter((x) => !blank(x));
    return kept.length ? kept : undefined;
  }
  if (isRec(v)) {
    const out: Rec = {};
    for (const [k, x] of Object.entries(v)) {
      const p = prune(x);
      if (p !== undefined) out[k] = p;
    }
    return Object.keys(out).length ? out : undefined;
  }
  return blank(v) ? undefined : v;
}

const pick = (r: unknown, keys: string[]): Rec => Object.fromEntries(keys.map((k) => [k, isRec(r) ? r[k] : undefined]));
const rec = (v: unknown): Rec => (isRec(v) ? v : {});

const LICENSED = ['SUBJECT_TYPE_INDIVIDUAL', 'SUBJECT_TYPE_ENTERPRISE'];
const LETTERED = ['SUBJECT_TYPE_GOVERNMENT', 'SUBJECT_TYPE_INSTITUTIONS'];
export const SCENE_OBJECTS: Record<string, string> = {
  SALES_SCENES_STORE: 'biz_store_info', SALES_SCENES_MP: 'mp_info', SALES_SCENES_MINI_PROGRAM: 'mini_program_info', SALES_SCENES_WEB: 'web_info', SALES_SCENES_APP: 'app_info',
};

/** What is sent for the form's state (before `type`), pruned. */
export function buildPayload(form: Rec): Rec {
  const s = rec(form.subject_info);
  const type = String(s.subject_type ?? '');
  const subject: Rec = { subject_type: s.subject_type, finance_institution: s.finance_institution };
  if (LICENSED.includes(type)) subject.business_license_info = s.business_license_info;
  else {
    subject.certificate_info = s.certificate_info;
    if (LETTERED.includes(type) && !blank(s.certificate_letter_copy)) subject.certificate_letter_copy = s.certificate_letter_copy;
  }
  if (s.finance_institution === true) subject.finance_institution_info = s.finance_institution_info;
  const id = rec(s.identity_info);
  const identity: Rec = { id_holder_type: id.id_holder_type, id_doc_type: id.id_doc_type };
  if (id.id_doc_type === 'IDENTIFICATION_TYPE_IDCARD') {
    identity.id_card_info = id.id_card_info;
    if (id.id_holder_type === 'SUPER' && !blank(id.authorize_letter_copy)) identity.authorize_letter_copy = id.authorize_letter_copy;
  } else identity.id_doc_info = id.id_doc_info;
  subject.identity_info = identity;
  if (type === 'SUBJECT_TYPE_ENTERPRISE') {
    // An entry holding only its period switch is an empty one.
    const filled = (u: unknown) => prune({ ...rec(u), ubo_period_longterm: undefined, ubo_period_end: rec(u).ubo_period_longterm ? undefined : rec(u).ubo_period_end }) !== undefined;
    const ubos = (Array.isArray(s.ubo_info_list) ? s.ubo_info_list : []).filter(filled);
    if (ubos.length) subject.ubo_info_list = ubos;
  }

  const c = rec(form.contact_info);
  const contact = pick(c, ['contact_type', 'contact_name', 'mobile_phone', 'contact_email']);
  if (c.contact_type === 'SUPER') {
    Object.assign(contact, pick(c, ['contact_id_doc_type', 'contact_id_number', 'contact_id_doc_copy', 'contact_id_doc_copy_back', 'contact_period_begin', 'contact_period_longterm']));
    if (!c.contact_period_longterm) contact.contact_period_end = c.contact_period_end;
  }

  const b = rec(form.business_info);
  const sales = rec(b.sales_info);
  const scenes = Array.isArray(sales.sales_scenes_type) ? sales.sales_scenes_type.map(String) : [];
  const salesOut: Rec = { sales_scenes_type: scenes };
  for (const scene of scenes) {
    const key = SCENE_OBJECTS[scene];
    if (key) salesOut[key] = sales[key];
  }

  const payload: Rec = {
    contact_info: contact,
    subject_info: subject,
    business_info: { merchant_shortname: b.merchant_shortname, service_phone: b.service_phone, sales_info: salesOut },
    settlement_info: form.settlement_info,
    bank_account_info: pick(form.bank_account_info, ['bank_account_type', 'account_name', 'account_bank', 'bank_address_code', 'bank_branch_id', 'bank_name', 'account_number']),
    addition_info: form.addition_info,
  };
  return (prune(payload) as Rec | undefined) ?? {};
}

/** Another beneficial owner, unless there are already four. */
export function addUbo(list: unknown): Rec[] | null {
  const l = Array.isArray(list) ? (list as Rec[]) : [];
  return l.length >= MAX_UBO ? null : [...l, blankUbo()];
}

/** Choosing a subject type starts its `subject_info` over. */
export const withSubjectType = (form: Rec, subjectType: string): Rec => ({ ...form, subject_info: blankSubject(subjectType) });

/** Choosing the super administrator's type: `SUPER` clears the contact's document fields. */
export function withContactType(form: Rec, contactType: string): Rec {
  const c = rec(form.contact_info);
  if (contactType !== 'SUPER') return { ...form, contact_info: { ...c, contact_type: contactType } };
  return {
    ...form,
    contact_info: {
      ...c, contact_type: contactType, contact_id_doc_type: '', contact_id_number: '', contact_id_doc_copy: null, contact_id_doc_copy_back: null,
      contact_period_begin: '', contact_period_longterm: false, contact_period_end: '',
    },
  };
}
