// The applyment form as field lists, one per section: what each row edits
// (a path into the form state), how, and when it is shown. The required check
// walks the same lists, so it sees exactly the rows on the page.
import { isRec, type Rec } from './payload';

export type FieldKind = 'text' | 'select' | 'radio' | 'check' | 'upload' | 'video' | 'date' | 'period' | 'yesno';

export interface Field {
  kind: FieldKind;
  /** Dotted path into the form state; for a period, the prefix path ("subject_info.business_license_info.period"). */
  path: string;
  label: string;
  required?: boolean;
  max?: number;
  placeholder?: string;
  tips?: string[];
  options?: Array<{ value: string; label: string }>;
  /** Period labels: begin, long-term, end. */
  periodLabels?: [string, string, string];
  show?(form: Rec): boolean;
}

export interface Section {
  title: string;
  show?(form: Rec): boolean;
  fields: Field[];
}

export function getPath(form: Rec, path: string): unknown {
  let cur: unknown = form;
  for (const k of path.split('.')) cur = isRec(cur) ? cur[k] : Array.isArray(cur) ? cur[Number(k)] : undefined;
  return cur;
}

export function setPath(form: Rec, path: string, value: unknown): Rec {
  const [k, ...rest] = path.split('.');
  if (rest.length === 0) return { ...form, [k]: value };
  const child = form[k];
  if (Array.isArray(child)) {
    const i = Number(rest[0]);
    const next = [...child];
    next[i] = rest.length === 1 ? value : setPath(isRec(child[i]) ? (child[i] as Rec) : {}, rest.slice(1).join('.'), value);
    return { ...form, [k]: next };
  }
  return { ...form, [k]: setPath(isRec(child) ? child : {}, rest.join('.'), value) };
}

const opt = (m: Record<string, string>) => Object.entries(m).map(([value, label]) => ({ value, label }));

export const SUBJECT_TYPES = { SUBJECT_TYPE_INDIVIDUAL: '个体户', SUBJECT_TYPE_ENTERPRISE: '企业', SUBJECT_TYPE_GOVERNMENT: '政府机关', SUBJECT_TYPE_INSTITUTIONS: '事业单位', SUBJECT_TYPE_OTHERS: '社会组织' };
export const ID_TYPES = {
  IDENTIFICATION_TYPE_IDCARD: '中国大陆居民-身份证', IDENTIFICATION_TYPE_OVERSEA_PASSPORT: '其他国家或地区居民-护照', IDENTIFICATION_TYPE_HONGKONG_PASSPORT: '中国香港居民-来往内地通行证',
  IDENTIFICATION_TYPE_MACAO_PASSPORT: '中国澳门居民-来往内地通行证', IDENTIFICATION_TYPE_TAIWAN_PASSPORT: '中国台湾居民-来往大陆通行证', IDENTIFICATION_TYPE_FOREIGN_RESIDENT: '外国人居留证',
  IDENTIFICATION_TYPE_HONGKONG_MACAO_RESIDENT: '港澳居民居住证', IDENTIFICATION_TYPE_TAIWAN_RESIDENT: '台湾居民居住证',
};
const HOLDERS = { LEGAL: '经营者/法定代表人', SUPER: '经办人' };
const FINANCE_TYPES = { BANK_AGENT: '银行业', PAYMENT_AGENT: '支付机构', INSURANCE: '保险业', TRADE_AND_SETTLE: '交易及结算类金融机构', OTHER: '其他金融机构' };
export const SCENES = { SALES_SCENES_STORE: '线下场所', SALES_SCENES_MP: '服务号与公众号', SALES_SCENES_MINI_PROGRAM: '小程序', SALES_SCENES_WEB: '互联网网站', SALES_SCENES_APP: 'App' };
export const ACCOUNT_TYPES = { BANK_ACCOUNT_TYPE_CORPORATE: '对公银行账户', BANK_ACCOUNT_TYPE_PERSONAL: '经营者个人银行卡' };
const CERTS: Record<string, string> = {
  CERTIFICATE_TYPE_2388: '事业单位法人证书', CERTIFICATE_TYPE_2389: '统一社会信用代码证书', CERTIFICATE_TYPE_2394: '社会团体法人登记证书', CERTIFICATE_TYPE_2395: '民办非企业单位登记证书',
  CERTIFICATE_TYPE_2396: '基金会法人登记证书', CERTIFICATE_TYPE_2520: '执业许可证/执业证', CERTIFICATE_TYPE_2521: '基层群众性自治组织特别法人统一社会信用代码证', CERTIFICATE_TYPE_2522: '农村集体经济组织登记证',
  CERTIFICATE_TYPE_2399: '宗教活动场所登记证', CERTIFICATE_TYPE_2400: '政府部门下发的其他有效证明文件',
};

/** The certificate types a subject may choose. */
export function certTypesFor(subject: string): Array<{ value: string; label: string }> {
  const keys = subject === 'SUBJECT_TYPE_INSTITUTIONS' ? ['CERTIFICATE_TYPE_2388']
    : subject === 'SUBJECT_TYPE_GOVERNMENT' ? ['CERTIFICATE_TYPE_2389']
      : subject === 'SUBJECT_TYPE_OTHERS' ? ['CERTIFICATE_TYPE_2389', 'CERTIFICATE_TYPE_2394', 'CERTIFICATE_TYPE_2395', 'CERTIFICATE_TYPE_2396', 'CERTIFICATE_TYPE_2520', 'CERTIFICATE_TYPE_2521', 'CERTIFICATE_TYPE_2522', 'CERTIFICATE_TYPE_2399', 'CERTIFICATE_TYPE_2400'] : [];
  return keys.map((value) => ({ value, label: CERTS[value] }));
}

const subjectOf = (f: Rec) => String(getPath(f, 'subject_info.subject_type') ?? '');
const licensed = (f: Rec) => ['SUBJECT_TYPE_INDIVIDUAL', 'SUBJECT_TYPE_ENTERPRISE'].includes(subjectOf(f));
const holder = (f: Rec) => String(getPath(f, 'subject_info.identity_info.id_holder_type') ?? '');
const idCard = (f: Rec) => getPath(f, 'subject_info.identity_info.id_doc_type') === 'IDENTIFICATION_TYPE_IDCARD';
const scene = (s: string) => (f: Rec) => ((getPath(f, 'business_info.sales_info.sales_scenes_type') as unknown[] | undefined) ?? []).includes(s);
const superContact = (f: Rec) => getPath(f, 'contact_info.contact_type') === 'SUPER';

const BL = 'subject_info.business_license_info';
const CI = 'subject_info.certificate_info';
const ID = 'subject_info.identity_info';
const SI = 'business_info.sales_info';
const CODE_TIP = '请参考微信支付《省市区编号对照表》';
const RULE_TIP = '请参考微信支付《费率结算规则对照表》';

export const SECTIONS: Section[] = [
  {
    title: '主体资料',
    fields: [
      { kind: 'radio', path: 'subject_info.subject_type', label: '主体类型', required: true, options: opt(SUBJECT_TYPES) },
      { kind: 'yesno', path: 'subject_info.finance_institution', label: '是否是金融机构' },
    ],
  },
  {
    title: '营业执照', show: licensed,
    fields: [
      { kind: 'upload', path: `${BL}.license_copy`, label: '营业执照照片', required: true },
      { kind: 'text', path: `${BL}.license_number`, label: '统一社会信用代码', required: true, max: 18 },
      { kind: 'text', path: `${BL}.merchant_name`, label: '商户名称', required: true, max: 100 },
      { kind: 'text', path: `${BL}.legal_person`, label: '经营者/法人姓名', required: true, max: 100, placeholder: '请填写营业执照的经营者/法定代表人姓名' },
      { kind: 'text', path: `${BL}.license_address`, label: '注册地址', max: 128, placeholder: '请填写营业执照的注册地址' },
      { kind: 'period', path: `${BL}.period`, label: '' },
    ],
  },
  {
    title: '登记证书', show: (f) => !licensed(f),
    fields: [
      { kind: 'upload', path: `${CI}.cert_copy`, label: '登记证书照片', required: true },
      { kind: 'select', path: `${CI}.cert_type`, label: '登记证书类型', required: true, placeholder: '请选择登记证书类型' },
      { kind: 'text', path: `${CI}.cert_number`, label: '证书号', required: true, max: 32 },
      { kind: 'text', path: `${CI}.merchant_name`, label: '商户名称', required: true, max: 128, placeholder: '请填写登记证书上的商户名称' },
      { kind: 'text', path: `${CI}.company_address`, label: '注册地址', required: true, max: 128, placeholder: '请填写登记证书的注册地址' },
      { kind: 'text', path: `${CI}.legal_person`, label: '法人姓名', required: true, max: 100, placeholder: '请填写登记证书的法人姓名' },
      { kind: 'period', path: `${CI}.period`, label: '' },
      { kind: 'upload', path: 'subject_info.certificate_letter_copy', label: '单位证明函照片', show: (f) => ['SUBJECT_TYPE_GOVERNMENT', 'SUBJECT_TYPE_INSTITUTIONS'].includes(subjectOf(f)) },
    ],
  },
  {
    title: '金融机构许可证信息', show: (f) => getPath(f, 'subject_info.finance_institution') === true,
    fields: [
      { kind: 'select', path: 'subject_info.finance_institution_info.finance_type', label: '金融机构类型', required: true, placeholder: '请选择金融机构类型', options: opt(FINANCE_TYPES) },
      { kind: 'upload', path: 'subject_info.finance_institution_info.finance_license_pics', label: '金融机构许可证图片', required: true, max: 5 },
    ],
  },
  {
    title: '经营者/法定代表人身份证件',
    fields: [
      { kind: 'radio', path: `${ID}.id_holder_type`, label: '证件持有人类型', required: true, options: opt(HOLDERS) },
      { kind: 'select', path: `${ID}.id_doc_type`, label: '证件类型', required: true, placeholder: '请选择证件类型', show: (f) => holder(f) === 'LEGAL' },
      { kind: 'upload', path: `${ID}.id_card_info.id_card_copy`, label: '身份证人像面照片', required: true, show: (f) => holder(f) === 'LEGAL' && idCard(f) },
      { kind: 'upload', path: `${ID}.id_card_info.id_card_national`, label: '身份证国徽面照片', required: true, show: (f) => holder(f) === 'LEGAL' && idCard(f) },
      { kind: 'text', path: `${ID}.id_card_info.id_card_name`, label: '身份证姓名', required: true, show: (f) => holder(f) === 'LEGAL' && idCard(f) },
      { kind: 'text', path: `${ID}.id_card_info.id_card_number`, label: '身份证号码', required: true, show: (f) => holder(f) === 'LEGAL' && idCard(f) },
      { kind: 'text', path: `${ID}.id_card_info.id_card_address`, label: '身份证地址', show: (f) => holder(f) === 'LEGAL' && idCard(f) },
      { kind: 'period', path: `${ID}.id_card_info.card_period`, label: '', periodLabels: ['身份证有效期开始时间', '身份证是否长期有效', '身份证有效期结束时间'], show: (f) => holder(f) === 'LEGAL' && idCard(f) },
      { kind: 'upload', path: `${ID}.id_doc_info.id_doc_copy`, label: '证件正面照片', required: true, show: (f) => holder(f) === 'LEGAL' && !idCard(f) },
      { kind: 'upload', path: `${ID}.id_doc_info.id_doc_copy_back`, label: '证件背面照片', show: (f) => holder(f) === 'LEGAL' && !idCard(f) },
      { kind: 'text', path: `${ID}.id_doc_info.id_doc_name`, label: '证件姓名', required: true, show: (f) => holder(f) === 'LEGAL' && !idCard(f) },
      { kind: 'text', path: `${ID}.id_doc_info.id_doc_number`, label: '证件号码', required: true, show: (f) => holder(f) === 'LEGAL' && !idCard(f) },
      { kind: 'text', path: `${ID}.id_doc_info.id_doc_address`, label: '证件地址', show: (f) => holder(f) === 'LEGAL' && !idCard(f) },
      { kind: 'period', path: `${ID}.id_doc_info.doc_period`, label: '', periodLabels: ['证件有效期开始时间', '证件是否长期有效', '证件有效期结束时间'], show: (f) => holder(f) === 'LEGAL' && !idCard(f) },
      { kind: 'upload', path: `${ID}.authorize_letter_copy`, label: '法定代表人说明函', required: true, show: (f) => holder(f) === 'SUPER' },
    ],
  },
  {
    title: '超级管理员信息',
    fields: [
      { kind: 'radio', path: 'contact_info.contact_type', label: '超级管理员类型', required: true, options: opt(HOLDERS) },
      { kind: 'text', path: 'contact_info.contact_name', label: '超级管理员姓名', required: true, max: 100 },
      { kind: 'select', path: 'contact_info.contact_id_doc_type', label: '证件类型', required: true, placeholder: '请选择证件类型', options: opt(ID_TYPES), show: superContact },
      { kind: 'text', path: 'contact_info.contact_id_number', label: '证件号码', required: true, show: superContact },
      { kind: 'upload', path: 'contact_info.contact_id_doc_copy', label: '证件正面照片', required: true, show: superContact },
      { kind: 'upload', path: 'contact_info.contact_id_doc_copy_back', label: '证件反面照片', show: superContact },
      { kind: 'period', path: 'contact_info.contact_period', label: '', show: superContact },
      { kind: 'text', path: 'contact_info.mobile_phone', label: '联系手机', required: true },
      { kind: 'text', path: 'contact_info.contact_email', label: '联系邮箱', required: true },
    ],
  },
  {
    title: '经营资料',
    fields: [
      { kind: 'text', path: 'business_info.merchant_shortname', label: '商户简称', required: true, max: 64 },
      { kind: 'text', path: 'business_info.service_phone', label: '客服电话', required: true, max: 32 },
      { kind: 'check', path: `${SI}.sales_scenes_type`, label: '经营场景', required: true, options: opt(SCENES) },
    ],
  },
  {
    title: '线下场所场景资料', show: scene('SALES_SCENES_STORE'),
    fields: [
      { kind: 'text', path: `${SI}.biz_store_info.biz_store_name`, label: '线下场所名称', required: true, max: 50 },
      { kind: 'text', path: `${SI}.biz_store_info.biz_address_code`, label: '线下场所省市编码', required: true, tips: [CODE_TIP] },
      { kind: 'text', path: `${SI}.biz_store_info.biz_store_address`, label: '线下场所地址', required: true },
      { kind: 'upload', path: `${SI}.biz_store_info.store_entrance_pic`, label: '线下场所门头照片', required: true, max: 20 },
      { kind: 'upload', path: `${SI}.biz_store_info.indoor_pic`, label: '线下场所内部照片', required: true, max: 20 },
      { kind: 'text', path: `${SI}.biz_store_info.biz_sub_appid`, label: '线下场所对应的商家AppID' },
    ],
  },
  {
    title: '服务号与公众号场景资料', show: scene('SALES_SCENES_MP'),
    fields: [
      { kind: 'text', path: `${SI}.mp_info.mp_appid`, label: '服务商服务号或公众号AppID' },
      { kind: 'text', path: `${SI}.mp_info.mp_sub_appid`, label: '商家服务号或公众号AppID' },
      { kind: 'upload', path: `${SI}.mp_info.mp_pics`, label: '服务号或公众号页面截图', required: true, max: 5 },
    ],
  },
  {
    title: '小程序场景资料', show: scene('SALES_SCENES_MINI_PROGRAM'),
    fields: [
      { kind: 'text', path: `${SI}.mini_program_info.mini_program_appid`, label: '服务商小程序AppID' },
      { kind: 'text', path: `${SI}.mini_program_info.mini_program_sub_appid`, label: '商家小程序AppID' },
      { kind: 'upload', path: `${SI}.mini_program_info.mini_program_pics`, label: '小程序截图', max: 5 },
    ],
  },
  {
    title: '互联网网站场景资料', show: scene('SALES_SCENES_WEB'),
    fields: [
      { kind: 'text', path: `${SI}.web_info.domain`, label: '互联网网站域名', required: true },
      { kind: 'upload', path: `${SI}.web_info.web_authorisation`, label: '网站授权函' },
      { kind: 'text', path: `${SI}.web_info.web_appid`, label: '互联网网站对应的商家AppID' },
    ],
  },
  {
    title: 'App场景资料', show: scene('SALES_SCENES_APP'),
    fields: [
      { kind: 'text', path: `${SI}.app_info.app_appid`, label: '服务商应用AppID' },
      { kind: 'text', path: `${SI}.app_info.app_sub_appid`, label: '商家应用AppID' },
      { kind: 'upload', path: `${SI}.app_info.app_pics`, label: 'App截图', required: true, max: 4 },
    ],
  },
  {
    title: '结算规则',
    fields: [
      { kind: 'text', path: 'settlement_info.settlement_id', label: '结算规则ID', required: true, tips: [RULE_TIP] },
      { kind: 'text', path: 'settlement_info.qualification_type', label: '所属行业', required: true, tips: [RULE_TIP] },
      { kind: 'upload', path: 'settlement_info.qualifications', label: '资质图片列表', max: 5 },
    ],
  },
];

export const ADDITION: Section = {
  title: '补充材料',
  fields: [
    { kind: 'upload', path: 'addition_info.legal_person_commitment', label: '法定代表人开户承诺函', tips: ['请下载微信支付《法定代表人开户承诺函》模板，签字盖章后上传'] },
    {
      kind: 'video', path: 'addition_info.legal_person_video', label: '法定代表人开户意愿视频',
      tips: ['建议法定代表人按话术录制开户意愿视频：我是#公司全称#的法定代表人，特此证明本公司申请的商户号为我司真实意愿开立且用于XX业务。', '录制要求：普通话、清晰正面人脸、不做后期处理、20M 内、avi/wmv/mpeg/mp4/mov 等格式。'],
    },
    { kind: 'upload', path: 'addition_info.business_addition_pics', label: '补充材料', max: 5, tips: ['1.请上传彩色照片或彩色扫描件，正面拍摄，露出证件四角且清晰完整。', '2.图片只支持 JPG、BMP、PNG 格式，不超过 5M，最多 5 张。'] },
    { kind: 'text', path: 'addition_info.business_addition_msg', label: '补充说明', max: 512, tips: ['请填写不超过512个字符的补充说明。', '根据驳回要求提供额外信息，如业务模式不清晰时，请详细描述支付场景。'] },
  ],
};

/** The options of a select that depend on the form (certificate and document types). */
export function optionsOf(f: Field, form: Rec): Array<{ value: string; label: string }> {
  if (f.path === `${CI}.cert_type`) return certTypesFor(subjectOf(form));
  if (f.path === `${ID}.id_doc_type`) return subjectOf(form) === 'SUBJECT_TYPE_GOVERNMENT' ? opt({ IDENTIFICATION_TYPE_IDCARD: ID_TYPES.IDENTIFICATION_TYPE_IDCARD }) : opt(ID_TYPES);
  return f.options ?? [];
}

/** The row label as the page shows it: "*" for required rows and a trailing "：". */
export const rowLabel = (f: Pick<Field, 'label' | 'required'>) => `${f.required ? '*' : ''}${f.label}：`;

/**
 * The toast of the first required text field shown and left blank, in page
 * order (the bank account's own required texts follow the sections); null when
 * every one is filled. Uploads, selects, radios and hand-made fields are not checked.
 */
export function missingText(form: Rec, sections: Section[], extra: Field[] = []): string | null {
  const shown = sections.filter((s) => !s.show || s.show(form)).flatMap((s) => s.fields).concat(extra).filter((f) => !f.show || f.show(form));
  for (const f of shown) {
    if (f.kind !== 'text' || !f.required) continue;
    const v = getPath(form, f.path);
    if (v === undefined || v === null || String(v).trim() === '') return f.label ? `${rowLabel(f)}未填写` : '必填项未填写';
  }
  return null;
}
