#pragma once
// Answers the message boxes the program shows as a user would: each box is
// read, left open for a few turns of its event loop (long enough for a slice
// to run, were one allowed to), then answered: a button clicked or a key
// pressed on it.
#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "engine/module1.h"
#include "platform/core/modal.h"
#include "platform/qt/modalbox.h"

// The message box the user sees; nullptr when none is open.
inline QMessageBox* OpenMessageBox() { return qobject_cast<QMessageBox*>(platform::OpenModalBox()); }

// A key pressed on the box, as the keyboard sends it to the widget that has
// the focus.
inline void PressKey(QMessageBox& box, int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = box.focusWidget() ? box.focusWidget() : &box;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(target, &press);
}

class BoxAnswerer {
public:
    using Answer = std::function<void(QMessageBox&)>;
    static Answer Click(QMessageBox::StandardButton button) {
        return [button](QMessageBox& box) {
            if (QAbstractButton* b = box.button(button)) {
                b->click();
            } else {
                box.reject();
            }
        };
    }
    static Answer Press(int key) {
        return [key](QMessageBox& box) { PressKey(box, key); };
    }

    explicit BoxAnswerer(QMessageBox::StandardButton button) : BoxAnswerer(Click(button)) {}
    explicit BoxAnswerer(Answer answer) {
        QObject::connect(&poll_, &QTimer::timeout, [this, answer] {
            QMessageBox* box = OpenMessageBox();
            if (!box) return;
            if (box != open_) {
                open_ = box;
                turns_ = 0;
                texts.push_back(box->text().toStdString());
                passesAtOpen_ = Module1::Loop.PassCount;
                return;
            }
            if (++turns_ < 5) return;
            heldWhileOpen =
                heldWhileOpen && Module1::Loop.PassCount == passesAtOpen_ && platform::ModalDepth() > 0;
            open_ = nullptr;
            answer(*box);
        });
        poll_.start(5);
    }
    std::vector<std::string> texts;
    bool heldWhileOpen = true;

private:
    QTimer poll_;
    QMessageBox* open_ = nullptr;
    int turns_ = 0;
    long long passesAtOpen_ = 0;
};
