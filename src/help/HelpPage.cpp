/*
 * Rewrites HTML in one pass from `html` to `page`, keeping a chosen set of elements and attributes
 * within fixed limits. Clean hands each position to Markup, Entity or Text, and each of them must
 * move `at` forward. A kept start tag first closes what it implies, then must be admitted before
 * it is written; an end tag closes everything opened inside its element. The stacks `open`,
 * `tables` and `lists` must stay in step: an admitted element is pushed as it is let in or
 * written, and Close pops it.
 */
#include "help/HelpPage.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

namespace {

// HTML's names and numbers are ASCII, whatever the locale: the C library's
// own tests would read "LI" as "l" and "I" in Turkish, and bytes of UTF-8
// text as letters in a Latin-1 locale.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsLetterOrDigit(char c) {
    return IsLetter(c) || IsDigit(c);
}
char LowerLetter(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

using Names = std::initializer_list<std::string_view>;

bool OneOf(std::string_view name, Names names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Elements kept with their tags; any other loses its tags and keeps its text.
bool Kept(std::string_view name) {
    return OneOf(name, {"h1",   "h2",         "h3",     "h4",    "h5",      "h6",    "p",     "br",
                        "hr",   "b",          "strong", "i",     "em",      "u",     "small", "tt",
                        "code", "blockquote", "div",    "span",  "center",  "sub",   "sup",   "ul",
                        "ol",   "li",         "dl",     "dt",    "dd",      "table", "tr",    "td",
                        "th",   "thead",      "tbody",  "tfoot", "caption", "a",     "img"});
}

bool IsVoid(std::string_view name) {
    return OneOf(name, {"br", "hr", "img"});
}

// Elements whose content goes with them: none of it is page text.
bool DroppedWhole(std::string_view name) {
    return OneOf(name, {"script", "style", "title", "textarea", "xmp", "template"});
}

// Elements that start a block of their own on the page.
bool IsBlock(std::string_view name) {
    return OneOf(name,
                 {"p",  "h1", "h2",  "h3",         "h4",     "h5",    "h6", "li", "dt", "dd",
                  "br", "hr", "div", "blockquote", "center", "table", "tr", "td", "th", "caption"});
}

bool IsTablePart(std::string_view name) {
    return OneOf(name, {"tr", "td", "th", "thead", "tbody", "tfoot", "caption"});
}

// Elements before which an open paragraph ends.
bool EndsParagraph(std::string_view name) {
    return OneOf(name, {"p", "h1", "h2", "h3", "h4", "h5", "h6", "ul", "ol", "dl", "table",
                        "blockquote", "div", "center", "hr"});
}

bool AllDigits(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), IsDigit);
}

// A number of at most `digits` digits, optionally a percentage.
bool SmallNumber(std::string_view value, std::size_t digits, bool percent) {
    // With three digits and a percentage allowed, "100%" passes as "100"; "1000" is too long, and
    // "%" alone leaves no digits and fails.
    if (percent && !value.empty() && value.back() == '%') {
        value.remove_suffix(1);
    }
    return AllDigits(value) && value.size() <= digits;
}

bool ColourName(std::string_view value) {
    if (value.empty() || value.size() > 20) {
        return false;
    }
    // One leading # is skipped and the rest must be ASCII letters or digits: "#ffcc00" and "teal"
    // pass, "rgb(1,2,3)" fails at its parenthesis.
    const std::size_t start = value[0] == '#' ? 1 : 0;
    return std::all_of(value.begin() + static_cast<std::ptrdiff_t>(start), value.end(),
                       IsLetterOrDigit);
}

// Whether an attribute and its value stay on an element.
bool KeptAttribute(std::string_view element, std::string_view name, std::string_view value) {
    if (name == "align" || name == "valign") {
        return OneOf(value, {"left", "right", "center", "justify", "top", "middle", "bottom"});
    }
    if (element == "a") {
        return (name == "href" && value.size() <= 512) || (name == "name" && value.size() <= 64);
    }
    if (element == "img") {
        return (name == "src" && value.size() <= 512) || (name == "alt" && value.size() <= 200) ||
               ((name == "width" || name == "height") && SmallNumber(value, 3, false));
    }
    if (element == "table" || element == "td" || element == "th" || element == "tr") {
        if (name == "bgcolor") {
            return ColourName(value);
        }
        if (name == "width") {
            return SmallNumber(value, 3, true);
        }
        if (name == "border" || name == "cellpadding" || name == "cellspacing") {
            return element == "table" && SmallNumber(value, 2, false);
        }
        if (name == "colspan" || name == "rowspan") {
            // One digit only, so a cell spans at most 9 columns or rows.
            return element != "table" && element != "tr" && SmallNumber(value, 1, false);
        }
    }
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = LowerLetter(c);
    }
    return lower;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsNameChar(char c) {
    return IsLetterOrDigit(c);
}

struct Attribute {
    std::string Name;
    // Keeps the case of the source, unlike Name, because a link or picture may name a file whose
    // case matters.
    std::string Value;
};

struct Tag {
    std::string Name;
    bool End = false;
    std::vector<Attribute> Attributes;
};

// A table that is open on the page.
struct OpenTable {
    // Counts the cell start tags met while the table still takes cells, including the one that
    // goes past the limit.
    int Cells = 0;
    bool AsText = false;  // too many cells: the rest goes on as text
};

class Cleaner {
public:
    // Only a view of the text is held, so the caller's bytes must outlive the Cleaner.
    explicit Cleaner(std::string_view html) : html(html) { page.reserve(html.size() + 64); }

    std::string Clean() {
        while (at < html.size()) {
            if (html[at] == '<') {
                Markup();
            } else if (html[at] == '&') {
                Entity();
            } else {
                Text(html[at]);
                ++at;
            }
        }
        // Elements still open at the end of the input get their end tags here, innermost first.
        while (!open.empty()) {
            Close();
        }
        // Moves the page out of the object, so Clean can be called only once on a Cleaner.
        return std::move(page);
    }

private:
    // Writes one byte and counts characters since the last blank. Continuation bytes of UTF-8 are
    // written but not counted, so a two-byte letter counts once and is never split by a break. In
    // 200 letters without a blank, breaks fall before the 81st and the 161st.
    void Text(char c) {
        if (IsSpace(c)) {
            run = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // A character starts here: break the run before it when it is long.
            if (run == MaxHelpRun) {
                page += "\xE2\x80\x8B";
                run = 0;
            }
            ++run;
        }
        page += c;
    }

    // An entity is one character of the run, kept whole.
    void Entity() {
        // Looks for a name or number of at most 10 characters followed by a semicolon. For
        // "&nbsp;" the scan stops at the semicolon, Text writes the ampersand and the append adds
        // "nbsp;". In "AT&T" no semicolon follows, so the ampersand becomes "&amp;" and the T goes
        // on as text.
        std::size_t end = at + 1;
        while (end < html.size() && end - at <= 10 && (IsNameChar(html[end]) || html[end] == '#')) {
            ++end;
        }
        if (end < html.size() && html[end] == ';' && end > at + 1) {
            Text('&');
            page.append(html.substr(at + 1, end - at));
            at = end + 1;
        } else {
            Text('&');
            page += "amp;";
            ++at;
        }
    }

    void Markup() {
        const std::string_view rest = html.substr(at);
        // Tested before other "<!" markup, because a comment may hold a ">" that does not end it.
        // A comment that is never closed takes the rest of the input with it.
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t end = html.find("-->", at + 4);
            at = end == std::string_view::npos ? html.size() : end + 3;
            return;
        }
        const bool end = rest.size() > 1 && rest[1] == '/';
        const std::size_t nameAt = at + (end ? 2 : 1);
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t close = html.find('>', at);
            at = close == std::string_view::npos ? html.size() : close + 1;
            return;
        }
        // A "<" that starts no tag is text: "a < b" gets "&lt;" and reading goes on right after
        // the sign.
        if (nameAt >= html.size() || !IsLetter(html[nameAt])) {
            Text('&');
            page += "lt;";
            ++at;
            return;
        }
        Tag tag = ReadTag(nameAt, end);
        // Only a start tag drops what follows it. A stray end tag of such an element falls to the
        // next test and loses just itself.
        if (!tag.End && DroppedWhole(tag.Name)) {
            SkipContentOf(tag.Name);
            return;
        }
        // ReadTag has already moved past the tag, so its text is read next as part of the element
        // around it.
        if (!Kept(tag.Name)) {
            return;
        }
        if (tag.End) {
            EndTag(tag.Name);
        } else {
            StartTag(tag);
        }
    }

    // Reads from the name to just past the closing ">", leaving `at` there. A ">" inside a quoted
    // value does not end the tag, since ReadValue takes the whole quotation.
    Tag ReadTag(std::size_t nameAt, bool end) {
        Tag tag;
        tag.End = end;
        at = nameAt;
        while (at < html.size() && IsNameChar(html[at])) {
            ++at;
        }
        tag.Name = Lower(html.substr(nameAt, at - nameAt));
        while (at < html.size() && html[at] != '>') {
            if (IsSpace(html[at]) || html[at] == '/') {
                ++at;
                continue;
            }
            const std::size_t attributeAt = at;
            // A stray "=" gives an empty name but is consumed below, so the outer loop still
            // advances; KeptAttribute later drops the nameless attribute.
            while (at < html.size() && !IsSpace(html[at]) && html[at] != '=' && html[at] != '>' &&
                   html[at] != '/') {
                ++at;
            }
            Attribute attribute{Lower(html.substr(attributeAt, at - attributeAt)), {}};
            while (at < html.size() && IsSpace(html[at])) {
                ++at;
            }
            if (at < html.size() && html[at] == '=') {
                ++at;
                while (at < html.size() && IsSpace(html[at])) {
                    ++at;
                }
                attribute.Value = ReadValue();
            }
            tag.Attributes.push_back(std::move(attribute));
        }
        // When the input ends inside the tag there is no ">" to step over, and `at` must not pass
        // the end.
        at = std::min(at + 1, html.size());
        return tag;
    }

    std::string ReadValue() {
        if (at < html.size() && (html[at] == '"' || html[at] == '\'')) {
            const char quote = html[at];
            // A quotation that is never closed runs to the end of the input.
            const std::size_t close = html.find(quote, at + 1);
            const std::size_t end = close == std::string_view::npos ? html.size() : close;
            std::string value(html.substr(at + 1, end - at - 1));
            at = std::min(end + 1, html.size());
            return value;
        }
        const std::size_t valueAt = at;
        // A slash does not end an unquoted value, so href=pages/a.html is read whole.
        while (at < html.size() && !IsSpace(html[at]) && html[at] != '>') {
            ++at;
        }
        return std::string(html.substr(valueAt, at - valueAt));
    }

    void SkipContentOf(const std::string& name) {
        const std::string close = "</" + name;
        while (at < html.size()) {
            const std::size_t found = html.find("</", at);
            if (found == std::string_view::npos) {
                break;
            }
            // Compared in lower case, so "</SCRIPT>" ends "<script>". Other end tags inside the
            // content are stepped over, and without a matching one the rest of the input is
            // dropped.
            if (Lower(html.substr(found, close.size())) == close) {
                const std::size_t end = html.find('>', found);
                at = end == std::string_view::npos ? html.size() : end + 1;
                return;
            }
            at = found + 2;
        }
        at = html.size();
    }

    void StartTag(const Tag& tag) {
        // Comes before the limits are tested, so that depth is measured without the elements this
        // tag ends. They are closed even if the tag itself is then refused.
        CloseImpliedBy(tag.Name);
        if (Admitted(tag.Name)) {
            WriteStartTag(tag);
        }
    }

    // The elements that a start tag ends, as a browser ends them: a
    // paragraph before a block, an item before the next, a row or a cell
    // before the next of its table.
    void CloseImpliedBy(const std::string& name) {
        // "<p>one<p>two" becomes "<p>one</p><p>two</p>". The bounds keep a block inside a list
        // item or cell from closing a paragraph outside it.
        if (EndsParagraph(name)) {
            CloseWithin({"p"}, {"li", "dd", "dt", "td", "th", "div", "blockquote", "center"});
        }
        if (name == "li") {
            // A nested list stops the search, so its first item does not close the item that holds
            // the list.
            CloseWithin({"li"}, {"ul", "ol", "table"});
        } else if (name == "dt" || name == "dd") {
            CloseWithin({"dt", "dd"}, {"dl", "table"});
        } else if (name == "tr" || name == "thead" || name == "tbody" || name == "tfoot") {
            // In a refused table, or one that goes on as text, row tags must not close rows that
            // are already open.
            if (InTablePart()) {
                CloseWithin({"tr"}, {"table", "thead", "tbody", "tfoot"});
                if (name != "tr") {
                    CloseWithin({"thead", "tbody", "tfoot"}, {"table"});
                }
            }
        } else if ((name == "td" || name == "th") && InTablePart()) {
            CloseWithin({"td", "th"}, {"tr", "table"});
        }
    }

    // Whether the page's limits let the element in. One that they keep out
    // leaves a blank or a line break where a block would have been, and its
    // text joins the element around it.
    bool Admitted(const std::string& name) {
        // Counts each kept element's start tag once, admitted or not. LineBreak relies on this
        // having happened.
        const bool tooManyElements = ++elements > MaxHelpElements;
        if (name == "table") {
            // Inside a refused table every further table is refused as well, so that
            // `refusedTables` can pair end tags with start tags by counting alone.
            if (tooManyElements || tables.size() >= static_cast<std::size_t>(MaxHelpTableDepth) ||
                open.size() >= static_cast<std::size_t>(MaxHelpDepth) || refusedTables > 0) {
                ++refusedTables;
                Text(' ');
                return false;
            }
            tables.push_back({});
            return true;
        }
        if (IsTablePart(name)) {
            if (!InTablePart()) {
                name == "tr" ? LineBreak() : Text(' ');
                return false;
            }
            if (tooManyElements ||
                ((name == "td" || name == "th") && ++tables.back().Cells > MaxHelpTableCells)) {
                // From the 401st cell on, or once the page has too many elements, InTablePart is
                // false for this table until it closes, and its later rows and cells become breaks
                // and blanks.
                tables.back().AsText = true;
                Text(' ');
                return false;
            }
            return true;
        }
        if (tooManyElements) {
            if (IsBlock(name)) {
                Text(' ');
            }
            return false;
        }
        // An item outside a list, or the 501st of one, becomes a line break. A list refused for
        // its depth has no entry in `lists`, so its items count towards the list around it.
        if (name == "li" && (lists.empty() || ++lists.back() > MaxHelpListItems)) {
            LineBreak();
            return false;
        }
        // Void elements are never pushed on `open`, so the depth limit does not concern them.
        return IsVoid(name) || open.size() < static_cast<std::size_t>(MaxHelpDepth);
    }

    void WriteStartTag(const Tag& tag) {
        const std::string& name = tag.Name;
        page += '<';
        page += name;
        for (const Attribute& attribute : tag.Attributes) {
            // Lower case serves the test only; WriteAttribute gets the value as it was read.
            if (KeptAttribute(name, attribute.Name, Lower(attribute.Value))) {
                WriteAttribute(attribute);
            }
        }
        page += '>';
        if (IsVoid(name)) {
            run = 0;
        } else {
            open.push_back(name);
        }
        if (name == "ul" || name == "ol") {
            lists.push_back(0);
        }
    }

    void EndTag(const std::string& name) {
        // While refused tables are open, an end tag belongs to the innermost of them and must not
        // close the admitted table around it.
        if (name == "table" && refusedTables > 0) {
            --refusedTables;
            Text(' ');
            return;
        }
        // End tags from a refused table would otherwise close the rows and cells of the table that
        // holds it.
        if (IsTablePart(name) && !InTablePart()) {
            return;
        }
        // For "<b><i>x</b>" this writes "</i></b>"; a later "</i>" finds nothing open and is
        // dropped. The end tag of a void element finds nothing either.
        const auto found = std::find(open.rbegin(), open.rend(), name);
        if (found == open.rend()) {
            return;
        }
        // Counted before the loop, because Close pops `open` and so invalidates the iterator.
        const auto count = std::distance(open.rbegin(), found) + 1;
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            Close();
        }
    }

    // Whether rows and cells open here are those of an open table.
    bool InTablePart() const {
        return refusedTables == 0 && !tables.empty() && !tables.back().AsText;
    }

    // Closes the innermost open element among `targets`, and all inside it,
    // unless an element among `bounds` comes first.
    void CloseWithin(Names targets, Names bounds) {
        for (auto it = open.rbegin(); it != open.rend(); ++it) {
            // Targets are tested before bounds, from the innermost element outwards, so the
            // nearest of either kind decides.
            if (OneOf(*it, targets)) {
                const auto count = std::distance(open.rbegin(), it) + 1;
                for (std::ptrdiff_t i = 0; i < count; ++i) {
                    Close();
                }
                return;
            }
            if (OneOf(*it, bounds)) {
                return;
            }
        }
    }

    // Needs a non-empty `open`. The name is used for the tag and for the other stacks before it is
    // popped.
    void Close() {
        page += "</";
        page += open.back();
        page += '>';
        if (open.back() == "table") {
            tables.pop_back();
        } else if (open.back() == "ul" || open.back() == "ol") {
            lists.pop_back();
        }
        open.pop_back();
    }

    // A line break in place of an element, which is counted already.
    void LineBreak() {
        // Past the element limit even a line break would be one element more, so a blank stands
        // in.
        if (elements > MaxHelpElements) {
            Text(' ');
            return;
        }
        page += "<br>";
        run = 0;
    }

    void WriteAttribute(const Attribute& attribute) {
        page += ' ';
        page += attribute.Name;
        page += "=\"";
        // The value is always written in double quotes, whatever the source used, so a quote
        // inside it must be escaped. An ampersand passes unchanged, which keeps entities already
        // in the value from being escaped twice.
        for (char c : attribute.Value) {
            if (c == '"') {
                page += "&quot;";
            } else if (c == '<') {
                page += "&lt;";
            } else {
                page += c;
            }
        }
        page += '"';
    }

    std::string_view html;
    std::size_t at = 0;
    std::string page;
    // Names of the written elements that still lack an end tag, outermost first.
    std::vector<std::string> open;
    std::vector<OpenTable> tables;
    std::vector<int> lists;  // the items of each open list
    int elements = 0;
    // Tables refused and not yet ended; while it is above 0, row and cell tags are not written.
    int refusedTables = 0;
    // Most tags leave it unchanged, so a long word cut up by <b> tags still gets its breaks; a
    // void element sets it back to 0.
    int run = 0;
};

}  // namespace

std::string CleanHelpPage(std::string_view html) {
    return Cleaner(html).Clean();
}
