// Line breaking of the program's messages. Every message is broken here,
// not by the box that shows it: the parts of an indented line stay under
// its indent, and a number or a paragraph's last word does not start a line
// while it fits there with the word before it.
#pragma once
#include <QString>
#include <functional>

namespace vardo {

// A text whose long words may be broken: a path or a file name has no blank
// to wrap at and would make the box wider than the screen. A zero-width
// space after each folder separator and within every run of 20 characters
// without a blank (never between two characters of a number) lets the lines
// end there; nothing changes what is seen.
QString Partible(const QString& texto);

// True when a word is a number as the program's texts write one ("2.",
// "1,", "-0,5", "(120"): its figures come first, after any sign, bracket or
// quote.
bool EmpiezaNumero(const QString& palabra);

// Breaks each line of the text so that it is at most `ancho` wide, as
// measured by `medir` (a line with its leading tabs); the parts of a line
// keep its leading tabs. A line that carries on the one above it (the same
// leading tabs, starting in lower case) is first joined to it. Lines end at
// blanks and at the break points of Partible (zero-width spaces), as late as
// the room allows, except that a number and the last word of a line of the
// text keep to the word before them: the line ends before that word instead,
// when the words moved down fit on the next line. A word wider than the room
// stays whole.
QString EnvolverConSangria(const QString& texto, int ancho,
                           const std::function<int(const QString&)>& medir);

}  // namespace vardo
