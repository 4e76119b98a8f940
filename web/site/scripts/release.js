// The release this page belongs to: its build id, which every address the
// page asks for carries, so that no cache can mix two releases. A worker
// takes it from its own address.
export const build = typeof document !== 'undefined'
  ? document.documentElement.dataset.build || ''
  : new URL(self.location.href).searchParams.get('v') || '';
export const versioned = (file) => file + '?v=' + build;
