#pragma once
// Windows placed control by control (from twips) keep their arrangement and
// proportions, but the twips are only minimums: a larger font, a longer
// caption or a wider read-out must still show whole. These helpers measure
// what a control's text needs and grow a window evenly until everything fits.
#include <QSize>
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {

// The room w needs to show its text whole at its own font (caption, label,
// button text, group title, the window title for a window); an empty size
// for a control whose text is not read as a whole (a text box's contents are
// only checked for height).
QSize TextRoom(const QWidget* w);

// What is cut in window: one line per control (class, object name, text)
// whose text does not fit, the window's own title included, and per text
// box whose number does not show whole. A label's text fits only where no
// control lies over it. Hidden controls are not looked at.
std::vector<std::string> CutTexts(const QWidget* window);

// Grows window's controls by one factor across and one down (positions and
// sizes alike, so the arrangement stays) until every text fits, and the
// window's size with them; a label whose text runs under a control placed
// across it first pushes that control (and those beyond it) along by what
// the text lacks. Controls a layout manages are left to it. Never
// shrinks; returns true when anything moved. Text boxes of the window show
// their values from the first character from now on.
bool FitToText(QWidget* window);

// A text box (a line edit or a one-line plain text box) the program writes
// numbers into: fitting gives it room for the widest number of the general
// form (15 significant digits, a sign, a point and a three-digit exponent),
// so no value shown in it loses its exponent or its last digits.
void HoldsNumbers(QWidget* box);
// The width box needs to show text whole.
int BoxWidthFor(const QWidget* box, const QString& text);

// After a read-out's text changed: the label's window grows when the new
// text no longer fits. Cheap when it does. A text longer than any number in
// reason (eighteen digits, or the exponent form, with a unit) is elided in
// its middle instead, the whole text in the label's tool tip (in lines that
// fit a screen), so a value out of all proportion cannot stretch its window
// past the screen. The text fits where no control lies over it.
void KeepTextVisible(QLabel* label);
// How wide a read-out's text may make label before it is elided.
int ReadoutWidthLimit(const QLabel* label);

// A text box shows a value set from code from its first character (a long
// number keeps its sign and leading digits in sight).
void ShowFromStart(QLineEdit* edit);

}  // namespace platform
