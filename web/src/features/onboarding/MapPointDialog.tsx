// 地图选点: the map provider's map in a dialog; a click moves the marker and
// sets the point. The script is the shared loader's; when it cannot be loaded
// the dialog says so and the rest of the form works on.
import './onboarding.css';
import { useEffect, useRef, useState } from 'react';
import { Modal } from 'antd';
import type { TMapApi, TMapMap } from '../../core/mapScript';
import { DEFAULT_POINT, pointText } from './rules';

export const MAP_SHOW_DELAY_MS = 300;

export function MapPointDialog({ open, api, lat, lng, onPick, onClose }: {
  open: boolean; api: TMapApi | null; lat: string; lng: string;
  onPick(p: { lat: string; lng: string }): void; onClose(): void;
}) {
  const box = useRef<HTMLDivElement>(null);
  const [error, setError] = useState('');
  const pick = useRef(onPick);
  pick.current = onPick;
  useEffect(() => {
    if (!open) return;
    let map: TMapMap | null = null;
    setError('');
    const timer = window.setTimeout(() => {
      if (!api || !box.current) return setError('地图组件未加载成功（可能是网络受限或地图 key 未授权当前域名）');
      try {
        const center = new api.LatLng(Number(lat) || DEFAULT_POINT.lat, Number(lng) || DEFAULT_POINT.lng);
        map = new api.Map(box.current, { center, zoom: 14 });
        const markers = new api.MultiMarker({ map, geometries: [{ id: 'p', position: center }] });
        map.on('click', (e) => {
          markers.setGeometries([{ id: 'p', position: e.latLng }]);
          pick.current({ lat: pointText(e.latLng.getLat()), lng: pointText(e.latLng.getLng()) });
        });
      } catch (e) {
        setError(`地图初始化失败：${e instanceof Error && e.message ? e.message : '未知错误'}`);
      }
    }, MAP_SHOW_DELAY_MS);
    return () => {
      window.clearTimeout(timer);
      map?.destroy();
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the map is made once per opening, centred on the point it had
  }, [open, api]);
  return (
    <Modal open={open} title="地图选点：点击地图选择店铺位置" width={760} okText="完成" cancelText="取消" onOk={onClose} onCancel={onClose} destroyOnHidden>
      {error && <div className="ob-map-error">{error}</div>}
      <div ref={box} className="ob-map" data-testid="ob-map" />
      {lat && lng && <div className="ob-note">当前坐标：{lat}, {lng}</div>}
    </Modal>
  );
}
