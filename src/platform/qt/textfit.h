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
// whose text does not fit, the window's own title included. Hidden controls
// are not looked at.
std::vector<std::string> CutTexts(const QWidget* window);

// Grows window's controls by one factor across and one down (positions and
// sizes alike, so the arrangement stays) until every text fits, and the
// window's size with them. Controls a layout manages are left to it. Never
// shrinks; returns true when anything moved. Text boxes of the window show
// their values from the first character from now on.
bool FitToText(QWidget* window);

// After a read-out's text changed: the label's window grows when the new
// text no longer fits. Cheap when it does.
void KeepTextVisible(QLabel* label);

// A text box shows a value set from code from its first character (a long
// number keeps its sign and leading digits in sight).
void ShowFromStart(QLineEdit* edit);

}  // namespace platform
