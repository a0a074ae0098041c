/*
 * Compares what CleanHelpPage makes of small pages with the exact text expected. The tests take in
 * turn the tags, the attributes, the text and the limits, each as a table of cases handed to
 * ExpectPages. Cases about limits are mostly built from the MaxHelp constants, one at the edge and
 * one just past it, so they follow when a constant changes.
 */
#include "help/HelpPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Case is the label shown when a page fails; Out must match the cleaned page byte for byte.
struct Page {
    const char* Case;
    std::string In;
    std::string Out;
};

std::string Repeated(std::string_view text, int count) {
    std::string repeated;
    for (int i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

const std::string Break = "\xE2\x80\x8B";  // the zero-width space of a long run

// Checks each page; a long page that differs is shown around its first
// difference.
void ExpectPages(const std::vector<Page>& pages) {
    for (const Page& page : pages) {
        SCOPED_TRACE(page.Case);
        const std::string out = CleanHelpPage(page.In);
        // Two short pages are printed whole by EXPECT_EQ. Longer ones, which can repeat an element
        // up to a limit, go on to the excerpt below.
        if (out.size() < 200 && page.Out.size() < 200) {
            EXPECT_EQ(out, page.Out);
            continue;
        }
        // Given both ends, mismatch stops at the shorter page, so a page that merely lacks its end
        // differs at its own length.
        const auto first = std::mismatch(out.begin(), out.end(), page.Out.begin(), page.Out.end());
        const std::size_t at = std::size_t(first.first - out.begin());
        // The position is unsigned, so it is held at 0 instead of going below: a difference at 45
        // is shown from 0, one at 300 from 240. It lies within both pages, so neither substr can
        // throw.
        const std::size_t from = at < 60 ? 0 : at - 60;
        EXPECT_TRUE(out == page.Out) << "first difference at " << at << " of " << out.size()
                                     << "\n  cleaned: " << out.substr(from, 120)
                                     << "\n expected: " << page.Out.substr(from, 120);
    }
}

// An end tag closes everything opened since its element: in "<div><b><i>x</div>y" the i and b end
// before the div. One that matches nothing open is dropped, and what is still open at the end of
// the page is closed there. Cells outside a table leave a blank, and rows or items out of place a
// line break, so that their words do not run together.
TEST(HelpPage, ElementsKeepTheirTagsOrOnlyTheirText) {
    // A new item closes the previous one of its own list only. In the nested list the inner item
    // leaves "a" open; the inner end tag closes "b" and its list, and then the item "c" closes
    // "a".
    ExpectPages({
        {"a page's elements", "<h1>T</h1><p>a <b>b</b> <i>i</i></p><hr>",
         "<h1>T</h1><p>a <b>b</b> <i>i</i></p><hr>"},
        {"names in capitals", "<P>x</P><BR>", "<p>x</p><br>"},
        {"other elements", "<font color=red>r</font><blink>s</blink><form>f</form>", "rsf"},
        {"scripts, styles and titles",
         "<script>alert(1)</script><STYLE>p{}</style><title>T</title>t", "t"},
        {"an end tag in another case", "<script>x</SCRIPT>t", "t"},
        {"an unclosed script", "a<script>b</p>c", "a"},
        {"comments", "a<!-- <b>c</b> -->b", "ab"},
        {"an unclosed comment", "a<!-- b", "a"},
        {"declarations", "<!DOCTYPE html><?xml version=\"1.0\"?>t", "t"},
        {"elements left open", "<div><b>x", "<div><b>x</b></div>"},
        {"a stray end tag", "x</b></div>y", "xy"},
        {"an end tag closes what it holds", "<div><b><i>x</div>y", "<div><b><i>x</i></b></div>y"},
        {"a paragraph ends before a block", "<p>a<div>b</div><p>c<ul><li>d</ul>",
         "<p>a</p><div>b</div><p>c</p><ul><li>d</li></ul>"},
        {"a paragraph inside an item", "<ul><li><p>a<li>b</ul>",
         "<ul><li><p>a</p></li><li>b</li></ul>"},
        {"list items close each other", "<ol><li>a<li>b</ol>", "<ol><li>a</li><li>b</li></ol>"},
        {"a nested list", "<ul><li>a<ul><li>b</ul><li>c</ul>",
         "<ul><li>a<ul><li>b</li></ul></li><li>c</li></ul>"},
        {"definitions", "<dl><dt>a<dd>b<dt>c</dl>", "<dl><dt>a</dt><dd>b</dd><dt>c</dt></dl>"},
        {"rows and cells close each other", "<table><tr><td>a<td>b<tr><th>c</table>",
         "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>"},
        {"table sections", "<table><thead><tr><td>a<tbody><tr><td>b</table>",
         "<table><thead><tr><td>a</td></tr></thead><tbody><tr><td>b</td></tr></tbody></table>"},
        {"cells outside a table", "<td>a</td><th>b", " a b"},
        {"a row outside a table", "a<tr>b", "a<br>b"},
        {"an item outside a list", "a<li>b", "a<br>b"},
    });
}

// The same attribute may stay on one element and go from another: border is kept on a table and
// not on a cell, colspan the other way round, and a width in per cent on a table but not on a
// picture. Kept values are written between double quotes, with quotes and less-than signs escaped.
TEST(HelpPage, AttributesStayOnlyWhereAPageNeedsThem) {
    // A value past its limit is dropped with its attribute, never shortened, and the element
    // stays: a link of 513 characters becomes a plain a. An unclosed quote takes the rest of the
    // page into the value, which leaves the link without text.
    ExpectPages({
        {"a link", "<a href=\"aide.html#jeu\" name=jeu onclick=\"x()\">l</a>",
         "<a href=\"aide.html#jeu\" name=\"jeu\">l</a>"},
        {"a picture", "<img src='a.png' alt=A width=120 height=90 onerror=x>",
         "<img src=\"a.png\" alt=\"A\" width=\"120\" height=\"90\">"},
        {"alignment", "<p align=CENTER style=\"x\">t</p><p align=sideways>u</p>",
         "<p align=\"CENTER\">t</p><p>u</p>"},
        {"a table's attributes",
         "<table border=1 cellpadding=2 cellspacing=3 width=50% bgcolor=#C0C0C0 colspan=2>"
         "<tr><td colspan=2 rowspan=3 border=1 width=100>x</table>",
         "<table border=\"1\" cellpadding=\"2\" cellspacing=\"3\" width=\"50%\" "
         "bgcolor=\"#C0C0C0\"><tr><td colspan=\"2\" rowspan=\"3\" "
         "width=\"100\">x</td></tr></table>"},
        {"quotes and markup in a value", "<a href='a\"b<c'>l</a>",
         "<a href=\"a&quot;b&lt;c\">l</a>"},
        {"an unclosed value", "<a href=\"x>l", "<a href=\"x>l\"></a>"},
        {"a value without a name", "<b =x>t</b>", "<b>t</b>"},
        {"a link 512 long", "<a href=\"" + std::string(512, 'h') + "\">l</a>",
         "<a href=\"" + std::string(512, 'h') + "\">l</a>"},
        {"a link 513 long", "<a href=\"" + std::string(513, 'h') + "\">l</a>", "<a>l</a>"},
        {"an anchor 64 long", "<a name=" + std::string(64, 'n') + ">l</a>",
         "<a name=\"" + std::string(64, 'n') + "\">l</a>"},
        {"an anchor 65 long", "<a name=" + std::string(65, 'n') + ">l</a>", "<a>l</a>"},
        {"a picture's text 200 long", "<img alt=" + std::string(200, 't') + ">",
         "<img alt=\"" + std::string(200, 't') + "\">"},
        {"a picture's text 201 long", "<img alt=" + std::string(201, 't') + ">", "<img>"},
        {"sizes of three digits and four", "<img width=999 height=1000>", "<img width=\"999\">"},
        {"a size in per cent", "<img width=50%>", "<img>"},
        {"borders of two digits and three", "<table border=99 cellpadding=100>x</table>",
         "<table border=\"99\">x</table>"},
        {"spans of one digit and two", "<table><tr><td colspan=9 rowspan=10>x</table>",
         "<table><tr><td colspan=\"9\">x</td></tr></table>"},
        {"colours of 20 characters and 21",
         "<table bgcolor=#" + std::string(19, 'a') + "><tr><td bgcolor=" + std::string(21, 'a') +
             ">x</table>",
         "<table bgcolor=\"#" + std::string(19, 'a') + "\"><tr><td>x</td></tr></table>"},
        {"a colour that is no name", "<table bgcolor=\"red;x\">x</table>", "<table>x</table>"},
    });
}

// An ampersand stays as it is only when it begins an entity ended by a semicolon, with a name of
// at most ten letters; the name need not be a known one. Otherwise it is escaped.
TEST(HelpPage, TextStaysTextAndLongRunsMayBreak) {
    const std::string run(MaxHelpRun, 'm');
    // The break goes before the first character past the limit, so a run that ends exactly there
    // gets none. Characters are counted, not bytes: a two-byte letter or a whole entity counts as
    // one. A b tag does not restart the count, so the "m" before it leaves room for one less
    // inside, while a blank or a line break does.
    ExpectPages({
        {"entities", "a&amp;b&eacute;&#233;&#xE9;", "a&amp;b&eacute;&#233;&#xE9;"},
        {"an ampersand", "a & b&", "a &amp; b&amp;"},
        {"an entity without its end", "&eacute x", "&amp;eacute x"},
        {"an entity of ten letters", "&abcdefghij;", "&abcdefghij;"},
        {"an entity of eleven letters", "&abcdefghijk;", "&amp;abcdefghijk;"},
        {"a less-than sign", "1 < 2 <3", "1 &lt; 2 &lt;3"},
        {"a run at the limit", run, run},
        {"a run past the limit", run + "mm", run + Break + "mm"},
        {"a run twice the limit", run + run + "m", run + Break + run + Break + "m"},
        {"runs between blanks", run + " " + run + "\n" + run, run + " " + run + "\n" + run},
        {"letters of two bytes", Repeated("\xC3\xA9", MaxHelpRun + 1),
         Repeated("\xC3\xA9", MaxHelpRun) + Break + "\xC3\xA9"},
        {"entities in a run", Repeated("&amp;", MaxHelpRun + 1),
         Repeated("&amp;", MaxHelpRun) + Break + "&amp;"},
        {"a run across a tag", "m<b>" + run + "</b>", "m<b>" + run.substr(1) + Break + "m</b>"},
        {"a run across a line break", run + "<br>" + run, run + "<br>" + run},
    });
}

TEST(HelpPage, EachLimitHoldsAtItsEdge) {
    // Counts the elements open at once. The div past the limit is left out, but its end tag is
    // not, and closes the innermost div that was kept. A line break holds nothing open and still
    // fits at full depth.
    const int depth = MaxHelpDepth;
    // A cell past the limit still closes the one before it and leaves a blank; a later row leaves
    // a line break, hence " x <br> y" in the last kept row.
    const int cells = MaxHelpTableCells;
    // An item too many also closes the one before it, then becomes a line break.
    const int items = MaxHelpListItems;
    // Counts the elements of the whole page, closed ones and line breaks included. When even a
    // line break no longer fits, an item or a paragraph leaves a blank, so "y" and "z" stay apart.
    const int elements = MaxHelpElements;
    // A table left out still has to be matched with its own end tag, or that tag would close a
    // table that was kept. While it is open, a table inside it is left out too, even after a
    // closing div has made room. Each start and end of such a table leaves a blank, which gives
    // the two blanks after "x" in that case.
    ExpectPages({
        {"elements open at the limit", Repeated("<div>", depth) + "x",
         Repeated("<div>", depth) + "x" + Repeated("</div>", depth)},
        {"one element deeper", Repeated("<div>", depth + 1) + "x</div>y",
         Repeated("<div>", depth) + "x</div>y" + Repeated("</div>", depth - 1)},
        {"a line break at the limit", Repeated("<div>", depth) + "<br>",
         Repeated("<div>", depth) + "<br>" + Repeated("</div>", depth)},
        {"tables nested to the limit", "<table><tr><td><table><tr><td>x</table>y</table>",
         "<table><tr><td><table><tr><td>x</td></tr></table>y</td></tr></table>"},
        {"one table deeper",
         "<table><tr><td><table><tr><td><table><tr><td>x</table>y</table></table>",
         "<table><tr><td><table><tr><td> <br> x y</td></tr></table></td></tr></table>"},
        {"a table at the elements' depth", Repeated("<div>", depth) + "<table><tr><td>x</table>",
         Repeated("<div>", depth) + " <br> x " + Repeated("</div>", depth)},
        {"a table inside a table kept out",
         Repeated("<div>", depth) + "<table><tr><td></div><table><tr><td>x</table></table>",
         Repeated("<div>", depth) + " <br> </div> <br> x  " + Repeated("</div>", depth - 1)},
        {"cells to the limit", "<table><tr>" + Repeated("<td>x ", cells) + "</table>",
         "<table><tr>" + Repeated("<td>x </td>", cells) + "</tr></table>"},
        {"one cell more", "<table><tr>" + Repeated("<td>x ", cells + 1) + "<tr><td>y</table>z",
         "<table><tr>" + Repeated("<td>x </td>", cells) + " x <br> y</tr></table>z"},
        {"items to the limit", "<ul>" + Repeated("<li>x ", items) + "</ul>",
         "<ul>" + Repeated("<li>x </li>", items) + "</ul>"},
        {"one item more", "<ol>" + Repeated("<li>x ", items + 1) + "</ol>",
         "<ol>" + Repeated("<li>x </li>", items) + "<br>x </ol>"},
        {"elements to the limit", Repeated("<b>x</b> ", elements), Repeated("<b>x</b> ", elements)},
        {"a line break as the last element", Repeated("<b>x</b> ", elements - 1) + "<li>y",
         Repeated("<b>x</b> ", elements - 1) + "<br>y"},
        {"a line break past the last element", Repeated("<b>x</b> ", elements) + "<li>y",
         Repeated("<b>x</b> ", elements) + " y"},
        {"one element more", Repeated("<b>x</b> ", elements) + "<i>y</i><p>z",
         Repeated("<b>x</b> ", elements) + "y z"},
    });
}

}  // namespace
