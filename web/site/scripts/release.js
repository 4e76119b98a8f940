// The release this page belongs to: its build id, which every address the
// page asks for carries, so that no cache can mix two releases.
export const build = document.documentElement.dataset.build || '';
export const versioned = (file) => file + '?v=' + build;
