#pragma once
// The five dash-board windows: screen width, time step, focus body, date and
// time, graphics options. Each exists once; its shown flag and the check
// mark of its View menu entry say whether it is loaded.
#include <QLabel>

#include <optional>
#include <string>

#include "instruments/toolwindow.h"
#include "instruments/wiring.h"
#include "mainwindow/bodylists.h"
#include "platform/qt/windowkinds.h"

class Form1;

namespace instruments {

// A dash-board window's place (twips).
struct DashPlace {
    double left, top;
};

class DashWindowBase : public InstrumentWindow {
public:
    ~DashWindowBase() override;
    Dash Which() const { return which_; }
    // Puts the window at the place a situation gives (outer Top, Left in
    // twips; a missing one stays) and keeps that place as given: one past
    // this screen's edge is brought onto it at once, and keeping the dash
    // board apart must still see the row the situation laid.
    void PutBack(std::optional<double> top, std::optional<double> left);
    // The place given to PutBack, once: it is forgotten as it is taken, and
    // when the window closes.
    std::optional<DashPlace> TakePutBackPlace();
protected:
    // Owned by the main window; client area at DashOpenPlace(which) each
    // time it loads.
    DashWindowBase(Form1& main, Dash which, const char* caption);
    // The main window, whose view switches, zoom and pause the buttons
    // work.
    Form1& Main() const { return main_; }
    // Common load: shown flag and menu check, design caption and place; then
    // the window's own initialisation.
    void Form_Load() final;
    void Form_Unload() final;
    virtual void LoadControls() {}
    virtual void UnloadControls() {}

private:
    Form1& main_;
    Dash which_;
    std::string caption_;
    std::optional<DashPlace> putBack_;
};

class frmTimeRate : public DashWindowBase {
public:
    explicit frmTimeRate(Form1& main);
    // Pause/play, double and halve the step.
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();

    ColourButton* Command15 = nullptr;
    ColourButton* Command16 = nullptr;
    ColourButton* Command17 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void LoadControls() override;
};

class frmScreenScale : public DashWindowBase {
public:
    explicit frmScreenScale(Form1& main);
    void Command13_Click();  // zoom in
    void Command14_Click();  // zoom out

    ColourButton* Command13 = nullptr;
    ColourButton* Command14 = nullptr;
    QLabel* Label1 = nullptr;

protected:
    void LoadControls() override;
};

class frmFocusObject : public DashWindowBase {
public:
    explicit frmFocusObject(Form1& main);
    // The choose step: focusobj becomes the last body named as the list's
    // text (unchanged for an empty text), the drawing is cleared and every
    // body forgets where it was drawn.
    void Combo2_Click();
    // Selecting an entry from code runs the choose step.
    void SelectEntry(int entry);
    // The entry named after the focus body (the last of that name); no entry
    // and no choose step when none carries that name (the floating focus
    // point has no entry).
    void Reselect();
    // Shows the entry of body (1..objects) as selected without running the
    // choose step, so the focus stays wherever it was set: entry body - 1
    // when it carries the body's name, else the last entry of that name.
    // Nothing is selected for body 0 or a body the list does not hold.
    void ShowEntryOf(int body);

    BodyCombo* Combo2 = nullptr;

protected:
    // While open, the body-list refresh refills the list and reselects the
    // focus body by name (steps 5 and 16); a deletion reselects it too.
    void LoadControls() override;
    void UnloadControls() override;

private:
    ui::ComboBodyList list_;
};

class frmDateAndTime : public DashWindowBase {
public:
    explicit frmDateAndTime(Form1& main);
    // Shows the simulated date and fits the window to it.
    void tick();

    QLabel* Label11 = nullptr;

protected:
    void LoadControls() override;
};

class frmGraphicsOptions : public DashWindowBase {
public:
    explicit frmGraphicsOptions(Form1& main);
    void Command18_Click();  // anchor
    void Command19_Click();  // trails
    void Command20_Click();  // drawing
    void Command21_Click();  // labels
    void Command1_Click();   // click-to-focus mode
    // The four switch buttons from the view state.
    void ShowSwitches();

    ColourButton* Command18 = nullptr;
    ColourButton* Command19 = nullptr;
    ColourButton* Command20 = nullptr;
    ColourButton* Command21 = nullptr;
    ColourButton* Command1 = nullptr;
    ColourButton* Commandcross = nullptr;  // holds the target picture
    ColourButton* Commandarrow = nullptr;  // holds the arrow picture

protected:
    void LoadControls() override;
};

// The rows of platform::Windows(): Win::frmScreenScale, Win::frmTimeRate,
// Win::frmFocusObject, Win::frmDateAndTime, Win::frmGraphicsOptions.
void AddDashRows();
// The row's name of a dash-board window.
platform::Win DashKind(Dash which);
// The windows of the rows; with create false, nullptr until first use.
frmScreenScale* ScreenScaleWindow(bool create = true);
frmTimeRate* TimeRateWindow(bool create = true);
frmFocusObject* FocusObjectWindow(bool create = true);
frmDateAndTime* DateAndTimeWindow(bool create = true);
frmGraphicsOptions* GraphicsOptionsWindow(bool create = true);
DashWindowBase* DashWindowOf(Dash which, bool create = true);

bool& ShownFlag(Dash which);

// Where a dash-board window's client area opens each time it loads (twips).
DashPlace DashOpenPlace(Dash which);

// While the focus window is open, its list shows the entry of body without
// changing the focus (frmFocusObject::ShowEntryOf).
void ShowFocusEntry(int body);

// The text of the view-width read-out for a width in km; nothing for a
// width that is not finite.
std::optional<std::string> ScreenWidthText(double km);

}  // namespace instruments
