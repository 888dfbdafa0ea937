#pragma once
// Small helpers the autopilot editor's files share for building and reading
// their controls.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QString>

#include <array>
#include <cstddef>
#include <string>

namespace autopilot::parts {

constexpr double kTwips = 15.0;
inline int Px(double twips) { return static_cast<int>(twips / kTwips + 0.5); }

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QString& s) { return s.toStdString(); }

inline void Name(QObject* o, const char* name) { o->setObjectName(name); }

inline QComboBox* Combo(QWidget* parent, const char* name = nullptr, bool editable = true) {
    auto* c = new QComboBox(parent);
    if (name) Name(c, name);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(Px(2400));
    return c;
}

inline QLineEdit* Edit(QWidget* parent, const char* name, const char* text = "") {
    auto* e = new QLineEdit(text, parent);
    Name(e, name);
    return e;
}

// A captioned group inside a frame.
inline QGroupBox* Group(const char* caption, QWidget* parent, const char* name) {
    auto* g = new QGroupBox(caption, parent);
    Name(g, name);
    return g;
}

inline QRadioButton* Option(const char* caption, QWidget* parent, const char* name) {
    auto* o = new QRadioButton(caption, parent);
    Name(o, name);
    return o;
}

// A label and its control on one row of a grid.
inline void Row(QGridLayout* g, int row, const char* label, QWidget* w, int span = 1) {
    auto* l = new QLabel(label, w->parentWidget());
    l->setBuddy(w);
    g->addWidget(l, row, 0);
    g->addWidget(w, row, 1, 1, span);
}

// Clears every option of a group (radio buttons cannot be unchecked while
// they are exclusive).
inline void Uncheck(std::initializer_list<QRadioButton*> options) {
    for (QRadioButton* o : options) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

// An option of a group and the value it stands for.
template <class T>
struct Choice {
    QRadioButton* option = nullptr;
    T value{};
};

// The value of the checked option of a group; none when no option is.
template <class T, std::size_t N>
T CheckedValue(const std::array<Choice<T>, N>& group, T none) {
    for (const Choice<T>& c : group) {
        if (c.option->isChecked()) return c.value;
    }
    return none;
}

// Checks the option that stands for value, and only that one (none for a
// value no option stands for).
template <class T, std::size_t N>
void ShowValue(const std::array<Choice<T>, N>& group, T value) {
    for (const Choice<T>& c : group) Uncheck({c.option});
    for (const Choice<T>& c : group) {
        if (c.value == value) {
            c.option->setChecked(true);
            return;
        }
    }
}

}  // namespace autopilot::parts
