// The ERP pages' confirmation with a title ("删除对账单" / "确认删除 #3？") and,
// where the page names it, its own yes button ("删除", "确定删除"; danger for a
// delete) instead of the shell's native box. One seam, so tests answer it.
import { createElement, Fragment } from 'react';
import { Modal } from 'antd';

export interface AskOptions {
  /** The yes button (default "确定"). */
  ok?: string;
  danger?: boolean;
}

export type Ask = (title: string, text: string, opts?: AskOptions) => Promise<boolean>;

// As a fragment the button keeps its text as written: antd spaces out a bare
// two-character label ("删 除").
const label = (t: string) => createElement(Fragment, null, t);

const antd: Ask = (title, text, opts) => new Promise((resolve) => {
  Modal.confirm({
    title, content: text, okText: label(opts?.ok ?? '确定'), cancelText: label('取消'), okButtonProps: { danger: opts?.danger },
    onOk: () => resolve(true), onCancel: () => resolve(false),
  });
});

let current: Ask = antd;

export const ask: Ask = (title, text, opts) => current(title, text, opts);

export function setAsk(a: Ask | null): void {
  current = a ?? antd;
}
