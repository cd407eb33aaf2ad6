// Settings are plain JSON: a JSON round trip is the deep copy.
export const deepCopy = <T>(v: T): T => (v === undefined ? v : (JSON.parse(JSON.stringify(v)) as T));
