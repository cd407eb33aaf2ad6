// The live map of the scan-to-rent preview. It is created once the key and the
// map script are loaded and removed with the preview; without a key, or when the
// script does not load, the area stays empty and nothing is shown as an error.
import { useEffect, useRef } from 'react';
import type { TMapApi, TMapMap } from '../../../../core/mapScript';
import { loadSceneMap } from './theme';

type MapOptions = { center: unknown; zoom: number; viewMode: '2D'; draggable: boolean; scrollable: boolean; showControl: boolean };

export function RentMap({ height, lat, lng, zoom }: { height: number; lat: number; lng: number; zoom: number }) {
  const el = useRef<HTMLDivElement>(null);
  useEffect(() => {
    let map: TMapMap | null = null;
    let live = true;
    void loadSceneMap()
      .then((api: TMapApi) => {
        if (!live || !el.current) return;
        const Map = api.Map as unknown as new (e: HTMLElement, o: MapOptions) => TMapMap;
        map = new Map(el.current, { center: new api.LatLng(lat, lng), zoom, viewMode: '2D', draggable: true, scrollable: false, showControl: false });
      })
      .catch(() => undefined);
    return () => {
      live = false;
      map?.destroy();
    };
  }, [lat, lng, zoom]);
  return <div ref={el} className="dz-rent-map" style={{ height, background: '#eef2f5' }} />;
}
