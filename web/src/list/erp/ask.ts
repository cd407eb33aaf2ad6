// The ERP pages' confirmation with a title ("删除对账单" / "确认删除 #3？").
// One seam, so tests answer it.
import { Modal } from 'antd';

export type Ask = (title: string, text: string) => Promise<boolean>;

const antd: Ask = (title, text) => new Promise((resolve) => {
  Modal.confirm({ title, content: text, okText: '确定', cancelText: '取消', onOk: () => resolve(true), onCancel: () => resolve(false) });
});

let current: Ask = antd;

export const ask: Ask = (title, text) => current(title, text);

export function setAsk(a: Ask | null): void {
  current = a ?? antd;
}
