// The map provider's GL map script, loaded once per run and shared by every map
// of the page. The provider calls the global `initMap` when it is ready. A load
// that fails is forgotten, so that the next map tries again. The map objects are
// typed here only as far as the page uses them.
export interface LatLng { getLat(): number; getLng(): number }
export interface TMapMap {
  setCenter(p: LatLng): void;
  on(event: 'click', handler: (e: { latLng: LatLng }) => void): void;
  destroy(): void;
}
export interface TMapMarkers { setGeometries(list: Array<{ id: string; position: LatLng }>): void; setMap(m: TMapMap | null): void }
export interface TMapApi {
  LatLng: new (lat: number, lng: number) => LatLng;
  Map: new (el: HTMLElement, opts: { center: LatLng; zoom: number; showControl?: boolean }) => TMapMap;
  MultiMarker: new (opts: { map: TMapMap; geometries: Array<{ id: string; position: LatLng }> }) => TMapMarkers;
}

export const MAP_SCRIPT_URL = 'https://map.qq.com/api/gljs';
export const MAP_LOAD_TIMEOUT_MS = 15000;

let loading: Promise<TMapApi> | null = null;

export function mapScriptUrl(key: string): string {
  return `${MAP_SCRIPT_URL}?${new URLSearchParams({ v: '1.exp', libraries: 'tools', key, callback: 'initMap' }).toString()}`;
}

type MapWindow = Window & { TMap?: TMapApi; initMap?: () => void };

/** The map API; rejects when the script cannot be loaded (no network, a bad key). */
export function loadMapScript(key: string, doc: Document = document, win: MapWindow = window as MapWindow): Promise<TMapApi> {
  if (win.TMap) return Promise.resolve(win.TMap);
  if (loading) return loading;
  loading = new Promise<TMapApi>((resolve, reject) => {
    const script = doc.createElement('script');
    const fail = () => {
      clearTimeout(timer);
      delete win.initMap;
      script.remove();
      loading = null;
      reject(new Error('map script failed'));
    };
    const timer = setTimeout(fail, MAP_LOAD_TIMEOUT_MS);
    win.initMap = () => {
      clearTimeout(timer);
      delete win.initMap;
      if (win.TMap) resolve(win.TMap);
      else fail();
    };
    script.onerror = fail;
    script.src = mapScriptUrl(key);
    doc.head.appendChild(script);
  });
  return loading;
}
