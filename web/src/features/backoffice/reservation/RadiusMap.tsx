// The service radius on the map: a circle of the radius around the store
// (zoom 11). The script is the program's one map loader; the map is made 300 ms
// after it is wanted, once per page, and the circle follows the radius.
import './reservation.css';
import { useEffect, useRef, useState } from 'react';
import { IntentionApi } from '../../onboarding';
import { loadMapScript, type LatLng, type TMapApi, type TMapMap } from '../../../core/mapScript';

interface Circles { setGeometries(list: Array<{ id: string; styleId?: string; center: LatLng; radius: number }>): void }
type CircleApi = TMapApi & { MultiCircle?: new (opts: { map: TMapMap; geometries: Array<{ id: string; center: LatLng; radius: number }> }) => Circles };

export const MAP_TEXTS = { noKey: '地图服务未配置，请联系平台管理员', failed: '地图加载失败，请稍后重试', initFailed: '地图初始化失败：', unknown: '未知错误' };

export function RadiusMap({ centre, radiusKm }: { centre: { lat: number; lng: number }; radiusKm: number }) {
  const el = useRef<HTMLDivElement>(null);
  const made = useRef<{ api: CircleApi; circles: Circles | null; map: TMapMap } | null>(null);
  const [note, setNote] = useState<string>('');
  const meters = (Number(radiusKm) || 0) * 1000;
  const start = useRef({ centre, meters });
  start.current = { centre, meters };

  useEffect(() => {
    let gone = false;
    let timer: ReturnType<typeof setTimeout> | undefined;
    (async () => {
      const key = await IntentionApi.mapKey().catch(() => '');
      if (gone) return;
      if (!key) return setNote(MAP_TEXTS.noKey);
      let api: CircleApi;
      try {
        api = await loadMapScript(key);
      } catch {
        if (!gone) setNote(MAP_TEXTS.failed);
        return;
      }
      timer = setTimeout(() => {
        if (gone || !el.current || made.current) return;
        try {
          const { centre: c, meters: m } = start.current;
          const at = new api.LatLng(c.lat, c.lng);
          const map = new api.Map(el.current, { center: at, zoom: 11 });
          const circles = api.MultiCircle ? new api.MultiCircle({ map, geometries: [{ id: 'range', center: at, radius: m }] }) : null;
          made.current = { api, circles, map };
          setNote('');
        } catch (e) {
          setNote(`${MAP_TEXTS.initFailed}${(e as Error)?.message || MAP_TEXTS.unknown}`);
        }
      }, 300);
    })();
    return () => {
      gone = true;
      if (timer) clearTimeout(timer);
      made.current?.map.destroy();
      made.current = null;
    };
  }, []);

  useEffect(() => {
    const m = made.current;
    if (!m?.circles) return;
    m.circles.setGeometries([{ id: 'range', center: new m.api.LatLng(centre.lat, centre.lng), radius: meters }]);
  }, [centre.lat, centre.lng, meters]);

  return (
    <div className="rv-map" data-map={note ? 'note' : 'map'}>
      {note ? <span>{note}</span> : null}
      <div ref={el} style={{ width: '100%', height: 320 }} />
    </div>
  );
}
