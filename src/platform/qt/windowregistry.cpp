#include "platform/qt/windowregistry.h"

#include "platform/qt/inputframes.h"
#include "platform/qt/keyboard.h"
#include "platform/qt/laidout.h"
#include "platform/qt/windowkeys.h"

namespace platform {
WindowRegistry WindowKinds;

namespace {

// Esc and Enter act alike in every window, whether or not it names its
// buttons for them.
void UsualKeys(QWidget* w) {
    if (w && !HasWindowKeys(w)) UseWindowKeys(w);
}

// Whatever keys a window handles itself, Tab walks it in reading order, and
// its input boxes look like input boxes.
void UsualTabs(QWidget* w) {
    UseReadingOrder(w);
    FrameInputBoxes(w);
}
}  // namespace

WindowRegistry& Windows() { return WindowKinds; }

std::string_view KindName(Win kind) {
#define ORVALON_WINDOW_KIND_NAME(name) \
    case Win::name: return #name;
    switch (kind) { ORVALON_WINDOW_KINDS(ORVALON_WINDOW_KIND_NAME) }
#undef ORVALON_WINDOW_KIND_NAME
    return {};
}

void WindowRegistry::Attach(QWidget& main) {
    Forget();
    main_ = &main;
}

void WindowRegistry::Detach(const QWidget& main) {
    if (main_ != &main) return;
    // Owned windows go with the main window; the others would outlive it.
    std::vector<QPointer<QWidget>> ownerless;
    for (auto& [name, row] : rows_) {
        QWidget* w = row.window.data();
        if (w && !w->parentWidget()) ownerless.push_back(w);
    }
    Forget();
    main_ = nullptr;
    for (const QPointer<QWidget>& w : ownerless) delete w.data();
}

void WindowRegistry::Forget() { rows_.clear(); }

void WindowRegistry::Add(Win name, WindowKind kind) {
    Row& row = rows_[name];
    row.kind = std::move(kind);
}

bool WindowRegistry::Has(Win name) const { return RowOf(name) != nullptr; }

std::vector<Win> WindowRegistry::Kinds() const {
    std::vector<Win> out;
    out.reserve(rows_.size());
    for (const auto& [name, row] : rows_) out.push_back(name);
    return out;
}

const WindowRegistry::Row* WindowRegistry::RowOf(Win name) const {
    const auto it = rows_.find(name);
    return it == rows_.end() ? nullptr : &it->second;
}

WindowRegistry::Row* WindowRegistry::RowOf(Win name) {
    const auto it = rows_.find(name);
    return it == rows_.end() ? nullptr : &it->second;
}

QWidget* WindowRegistry::Find(Win name) const {
    const Row* row = RowOf(name);
    return row ? row->window.data() : nullptr;
}

QWidget* WindowRegistry::Make(const Row& row) {
    if (!main_ || !row.kind.make) return nullptr;
    return Prepared(row, row.kind.make(*main_));
}

// What every window of a row gets however it was made: the program's keys
// (unless it has its own), Tab in reading order, and its layouts run as it
// shows.
QWidget* WindowRegistry::Prepared(const Row& row, QWidget* w) {
    if (!w) return nullptr;
    if (!row.kind.keysOfItsOwn) UsualKeys(w);
    UsualTabs(w);
    LayOutWhenShown(w);
    return w;
}

QWidget* WindowRegistry::Keep(Row& row, QWidget* w) {
    if (!w) return nullptr;
    row.window = w;
    // The load step may add or remove rows: the row is not used after it.
    if (const auto load = row.kind.load) load(*w);
    return w;
}

QWidget* WindowRegistry::Obtain(Win name) {
    Row* row = RowOf(name);
    if (!row) return nullptr;
    if (row->window) return row->window.data();
    return Keep(*row, Make(*row));
}

QWidget* WindowRegistry::ObtainWith(Win name, const std::function<QWidget*()>& make) {
    Row* row = RowOf(name);
    if (!row) return nullptr;
    if (row->window) return row->window.data();
    return Keep(*row, Prepared(*row, make ? make() : nullptr));
}

QWidget* WindowRegistry::MakeAnother(Win name) {
    const Row* row = RowOf(name);
    if (!row) return nullptr;
    QWidget* w = Make(*row);
    if (w && row->kind.load) row->kind.load(*w);
    return w;
}

QWidget* WindowRegistry::Open(Win name) {
    QWidget* w = Obtain(name);
    if (!w) return nullptr;
    const QPointer<QWidget> alive(w);
    const bool wasShown = w->isVisible();
    const Row* row = RowOf(name);
    const bool ownOpening = row && row->kind.open;
    if (ownOpening)
        row->kind.open(*w);
    else
        w->show();
    // The usual opening brings the window forward with the keyboard. A row
    // that shows its window its own way gets it too when that opens it; one
    // it only brings forward again (the reference boxes at each Play) leaves
    // the keyboard where it is.
    QWidget* opened = alive.data();
    if (opened && opened->isVisible() && (!ownOpening || !wasShown)) TakeKeyboard(opened);
    return opened;
}

QWidget* WindowRegistry::OpenOn(Win name, int body) {
    const Row* row = RowOf(name);
    if (!row) return nullptr;
    if (!row->window && row->kind.aim) row->kind.aim(body);
    return Open(name);
}

bool WindowRegistry::Loaded(Win name) const {
    const Row* row = RowOf(name);
    if (!row || !row->window) return false;
    return row->kind.loaded ? row->kind.loaded(*row->window) : true;
}

void WindowRegistry::Unload(Win name) {
    const Row* row = RowOf(name);
    if (!row || !row->window) return;
    if (row->kind.unload)
        row->kind.unload(*row->window);
    else
        row->window->close();
}

QWidget* WindowRegistry::Reopen(Win name) {
    Unload(name);
    return Open(name);
}

void WindowRegistry::Release(const QWidget* w) {
    if (!w) return;
    for (auto& [name, row] : rows_)
        if (row.window == w) row.window = nullptr;
}

}  // namespace platform
