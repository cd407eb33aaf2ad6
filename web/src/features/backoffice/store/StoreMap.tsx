// The map of 店铺信息: centred on the stored position (or the default centre), one
// marker, a click sets the position. The script comes from an outside service;
// when it cannot be had the map area says so and the rest of the page works on.
import './store.css';
import { useEffect, useRef, useState } from 'react';
import { loadMapScript, type TMapApi, type TMapMap, type TMapMarkers } from '../../../core/mapScript';
import { roundedPosition } from './storeInfo';

const DEFAULT_CENTRE = { lat: 39.908823, lng: 116.39747 };
export const MAP_TEXTS = {
  noKey: '地图密钥未配置（平台系统配置 tx_map_key），无法加载地图',
  loading: '地图加载中…',
  failed: '地图加载失败：无法连接地图服务。可用「查找地址」获取经纬度，其余内容可照常填写。',
};

const centreOf = (lat: string, lng: string) =>
  lat && lng && Number.isFinite(Number(lat)) && Number.isFinite(Number(lng)) ? { lat: Number(lat), lng: Number(lng) } : DEFAULT_CENTRE;

export function StoreMap({ mapKey, lat, lng, onPick }: { mapKey: string; lat: string; lng: string; onPick(p: { lat: string; lng: string }): void }) {
  const el = useRef<HTMLDivElement>(null);
  const live = useRef<{ api: TMapApi; map: TMapMap; marker: TMapMarkers } | null>(null);
  const pick = useRef(onPick);
  pick.current = onPick;
  const [state, setState] = useState<'loading' | 'ready' | 'failed'>('loading');
  const start = useRef(centreOf(lat, lng));

  useEffect(() => {
    if (!mapKey) return;
    let gone = false;
    loadMapScript(mapKey).then(
      (api) => {
        if (gone || !el.current) return;
        try {
          const c = new api.LatLng(start.current.lat, start.current.lng);
          const map = new api.Map(el.current, { center: c, zoom: 15, showControl: false });
          const marker = new api.MultiMarker({ map, geometries: [{ id: 'store', position: c }] });
          map.on('click', (e) => pick.current(roundedPosition(e.latLng.getLat(), e.latLng.getLng())));
          live.current = { api, map, marker };
          setState('ready');
        } catch {
          setState('failed');
        }
      },
      () => !gone && setState('failed'),
    );
    return () => {
      gone = true;
      live.current?.map.destroy();
      live.current = null;
    };
  }, [mapKey]);

  useEffect(() => {
    const m = live.current;
    if (!m) return;
    const c = centreOf(lat, lng);
    const p = new m.api.LatLng(c.lat, c.lng);
    m.marker.setGeometries([{ id: 'store', position: p }]);
    m.map.setCenter(p);
  }, [lat, lng, state]);

  if (!mapKey) return <div className="st-map" data-map="nokey">{MAP_TEXTS.noKey}</div>;
  return (
    <div className="st-map" data-map={state}>
      {state === 'ready' ? null : <span>{state === 'failed' ? MAP_TEXTS.failed : MAP_TEXTS.loading}</span>}
      <div ref={el} style={{ position: 'absolute', inset: 0, display: state === 'ready' ? 'block' : 'none' }} />
    </div>
  );
}
