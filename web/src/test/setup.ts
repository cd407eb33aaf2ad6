import { afterEach } from 'vitest';
import { cleanup, configure } from '@testing-library/react';

// A loaded CI machine renders slower than a desk: the conditions that tests wait
// on (findBy…, waitFor) get five seconds before they count as failed.
configure({ asyncUtilTimeout: 5000 });

afterEach(() => {
  cleanup();
  window.localStorage.clear();
  window.sessionStorage.clear();
  delete window.__HV_IPC__;
});
