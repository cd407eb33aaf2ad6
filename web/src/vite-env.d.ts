/// <reference types="vite/client" />
interface ImportMetaEnv {
  readonly VITE_HV_PROFILE?: 'local' | 'prod';
  readonly VITE_HV_SERVER_HOST?: string;
}
