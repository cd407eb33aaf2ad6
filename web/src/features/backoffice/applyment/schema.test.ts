import { describe, expect, it } from 'vitest';
import { blankApplication, type Rec } from './payload';
import { missingText, SECTIONS, setPath } from './schema';

const fill = (paths: Record<string, unknown>, base: Rec = blankApplication()) => Object.entries(paths).reduce((f, [p, v]) => setPath(f, p, v), base);
const filled = fill({
  'subject_info.business_license_info.license_number': '9131', 'subject_info.business_license_info.merchant_name': '衡岫', 'subject_info.business_license_info.legal_person': '张三',
  'subject_info.identity_info.id_doc_name': 'x', 'subject_info.identity_info.id_doc_info.id_doc_name': '张三', 'subject_info.identity_info.id_doc_info.id_doc_number': 'P1',
  'contact_info.contact_name': '张三', 'contact_info.mobile_phone': '138', 'contact_info.contact_email': 'a@b.c',
  'business_info.merchant_shortname': '衡岫', 'business_info.service_phone': '400', 'settlement_info.settlement_id': '716', 'settlement_info.qualification_type': '零售',
});

describe('applyment required check', () => {
  it.each([
    { name: 'everything shown is filled (uploads are not checked)', f: filled, want: null },
    { name: 'a blank text stops with its label', f: setPath(filled, 'business_info.merchant_shortname', '  '), want: '*商户简称：未填写' },
    { name: 'the first one in page order wins', f: fill({ 'contact_info.contact_name': '', 'settlement_info.settlement_id': '' }, filled), want: '*超级管理员姓名：未填写' },
    { name: 'a hidden section is not checked', f: setPath(filled, 'subject_info.certificate_info.cert_number', ''), want: null },
    { name: 'a chosen scene brings its required texts', f: setPath(filled, 'business_info.sales_info.sales_scenes_type', ['SALES_SCENES_WEB']), want: '*互联网网站域名：未填写' },
  ])('$name', ({ f, want }) => {
    expect(missingText(f, SECTIONS)).toBe(want);
  });
});
