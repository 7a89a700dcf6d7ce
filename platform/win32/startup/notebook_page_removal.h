// A notebook takes a page out before its accessible object lets the page go,
// and the page then looks up its tab in the notebook that no longer holds it:
// a GTK critical for each page whenever a screen reader had seen the pages
// (every page of the main window as it closes). While a page is taken out
// its notebook shows no tabs, so the page has no tab to look up; the tabs
// are back before anything is laid out or drawn again.
#pragma once

void keep_removed_pages_from_their_tabs();
