// "全部推送记录": every push with its result, and the cancel of a push.
import { message, Modal } from 'antd';
import { useEffect, useState } from 'react';
import { resultBadge } from './productModel';
import { WarehouseApi, type PushLogEntry } from './warehouseApi';
import { reportFailure, globalToast } from '../../core/toast';

export function PushLogDialog({ onClose, onChanged }: { onClose(): void; onChanged(): void }) {
  const [rows, setRows] = useState<PushLogEntry[] | null>(null);
  useEffect(() => {
    WarehouseApi.pushLog().then(setRows, (e) => {
      setRows([]);
      reportFailure(globalToast, e, '加载推送记录失败');
    });
  }, []);

  const cancel = (e: PushLogEntry) => Modal.confirm({
    title: '取消推送', content: e.target_type === 2 ? '将取消该渠道分发意向' : '将下架该店铺中的商品副本', okText: '取消推送', cancelText: '保留',
    onOk: async () => {
      try {
        await WarehouseApi.unbind(e.id);
        void message.success('已取消推送');
        setRows((rs) => (rs ?? []).map((x) => (x.id === e.id ? { ...x, unbound: 1, result_text: '已解绑' } : x)));
        onChanged();
      } catch (err) {
        reportFailure(globalToast, err, '取消推送失败');
      }
    },
  });

  return (
    <Modal open width={720} title="全部推送记录" footer={null} onCancel={onClose}>
      {rows === null ? <div className="wh-empty">加载中…</div> : rows.length === 0 ? <div className="wh-empty">还没有推送记录</div> : (
        <table className="wh-table wh-log">
          <thead><tr><th>商品</th><th>类型</th><th>目标</th><th>方式</th><th>结果</th><th>时间</th><th>操作</th></tr></thead>
          <tbody>
            {rows.map((e) => (
              <tr key={e.id} data-log={e.id}>
                <td>{e.product_name || `#${e.product_id}`}</td>
                <td>{e.type_text || '店铺'}</td>
                <td>{e.target_name || `#${e.target_id}`}</td>
                <td>{e.mode_text}</td>
                <td><span className={`wh-badge ${resultBadge(e.result_text)}`}>{e.result_text}</span></td>
                <td>{e.time_text}</td>
                <td>{e.unbound === 1 ? <span className="wh-muted">已解绑</span> : <a onClick={() => cancel(e)}>取消推送</a>}</td>
              </tr>
            ))}
          </tbody>
        </table>
      )}
    </Modal>
  );
}
