// 商品分类 under content design: the style of the mini program's category page,
// chosen from six templates and saved for the store's style record.
import './catalogue.css';
import '../product/product.css';
import '../../../list/backoffice/backoffice.css';
import { message } from 'antd';
import { useEffect, useState } from 'react';
import { categoryStylePictures } from '../../../assets';
import { call } from '../../../list/backoffice/api';
import { WEB_BACKOFFICE_POINTER } from '../pointer';
import type { PageProps } from '../types';
import { readStyle, stepStyle } from './categoryStyle';
import { reportFailure, globalToast } from '../../../core/toast';

export function CategoryStylePage({ selected, onClearSel, toast }: PageProps) {
  const [id, setId] = useState<number | string | undefined>(undefined);
  const [index, setIndex] = useState(0);
  const [loading, setLoading] = useState(true);
  const [saving, setSaving] = useState(false);
  useEffect(() => {
    let live = true;
    call('workbench', { method: 'get', path: 'diy/product_category/info' })
      .then((r) => {
        if (!live) return;
        const s = readStyle(r);
        setId(s.id);
        setIndex(s.index);
      }, () => undefined)
      .finally(() => live && setLoading(false));
    return () => {
      live = false;
    };
  }, []);
  const save = async () => {
    setSaving(true);
    try {
      await call('workbench', { method: 'post', path: `diy/product_category/create/${encodeURIComponent(String(id ?? 0))}`, body: { value: { index } }, encoding: 'flat' });
      void message.success('保存成功');
    } catch (e) {
      reportFailure(globalToast, e, '保存失败');
    } finally {
      setSaving(false);
    }
  };
  const count = selected?.size ?? 0;
  return (
    <div className="bo-page" data-page="categoryStyle">
      {count > 0 ? (
        <div className="bo-selbar">
          <span>已选 {count} 项</span>
          <button type="button" className="bo-btn primary" onClick={() => toast?.(WEB_BACKOFFICE_POINTER)}>让 AI 处理选中</button>
          <button type="button" className="bo-selbar-x" aria-label="clear" onClick={() => onClearSel?.()}>×</button>
        </div>
      ) : null}
      <div className="bo-hint">选择小程序分类页的模板样式，点击选中后保存生效</div>
      <div className="bo-cate-style-main">
        <button type="button" className="bo-btn" onClick={() => setIndex((i) => stepStyle(i, -1))}>上一张</button>
        <img className="bo-cate-style-big" src={categoryStylePictures[index]} alt={`模板 ${index + 1}`} />
        <button type="button" className="bo-btn" onClick={() => setIndex((i) => stepStyle(i, 1))}>下一张</button>
      </div>
      <div className="bo-cate-style-thumbs">
        {categoryStylePictures.map((src, i) => (
          <button type="button" key={src} className={`bo-cate-style-thumb${i === index ? ' on' : ''}`} onClick={() => setIndex(i)}>
            <img src={src} alt="" />
            <span>模板 {i + 1}</span>
          </button>
        ))}
      </div>
      <button type="button" className="bo-btn primary" disabled={loading || saving} onClick={() => void save()}>{saving ? '保存中…' : '保存'}</button>
    </div>
  );
}
