// Tells screen readers, politely, what an event changed, through the page's
// live region. The region is emptied first, so that the same words said
// twice are heard twice.
export function createAnnouncer(region) {
  let pending = 0;
  return (text) => {
    region.textContent = '';
    clearTimeout(pending);
    if (text) pending = setTimeout(() => { region.textContent = text; }, 50);
  };
}
