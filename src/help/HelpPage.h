#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The help file's HTML cut down, before the text engine lays it out, to what a
// help page needs: headings, paragraphs, emphasis, lists, shallow tables,
// links and pictures. The engine's layout time grows exponentially with nested
// tables and quadratically with unbroken runs of letters, so whatever the file
// holds, the page keeps to limits that lay out in a moment:
//  - other elements lose their tags and keep their text; scripts, styles and
//    comments go whole; attributes are kept only where a page needs them;
//  - at most MaxHelpDepth elements open at once, and at most MaxHelpTableDepth
//    tables: deeper tags are dropped and their text joins the outer one;
//  - a table of more than MaxHelpTableCells cells goes on as text, and so do
//    the items of a list past MaxHelpListItems (the engine numbers list items
//    in quadratic time); past MaxHelpElements elements on the page, tags are
//    dropped (the engine spends a kilobyte and a few microseconds on each);
//  - an unbroken run of more than MaxHelpRun characters gets a line break
//    opportunity (a zero-width space) every MaxHelpRun characters.
inline constexpr int MaxHelpDepth = 24;
inline constexpr int MaxHelpTableDepth = 2;
inline constexpr int MaxHelpTableCells = 400;
inline constexpr int MaxHelpListItems = 500;
inline constexpr int MaxHelpElements = 10000;
inline constexpr int MaxHelpRun = 80;

std::string CleanHelpPage(std::string_view html);
