#pragma once

// Qt 6 reads and writes all text as UTF-8 whatever the locale, but takes the
// table of its dead keys and compose sequences from the locale that the
// environment names, and the table of a locale that is not UTF-8 (a Latin-1
// fr_FR) cannot be read: the dead keys then type nothing, and ê, ô or ï
// cannot be typed at all. Once the application is built, such a locale's
// character type becomes the UTF-8 one of its language, or C.UTF-8, and the
// environment names that one.
void UseUtf8CharacterType();
