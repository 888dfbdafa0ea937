#pragma once
// The frame every instrument window shares: a modeless tool window owned by
// the main window that is loaded on first show and unloaded (hidden, its
// object kept) on close, its place in twips, clicks on its labels, and the
// body-list helpers of its drop-down lists.
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/windowregistry.h"

class QLabel;

namespace instruments {

// Screen and window measures in files and positions are twips.
inline constexpr double TwipsPerPixel = 15.0;
int TwipsToPixels(double twips);

// The general text form of a number: up to 15 significant digits, the
// locale's decimal separator, a minus sign for negative values, no unit,
// exponent form for very large and very small magnitudes. Nothing for a
// value that is not finite (the read-out then keeps its previous text).
std::optional<std::string> GeneralText(double v);
// Read-out helpers: a value that is not finite leaves the label as it was.
void ShowGeneral(QLabel* label, double v);
void ShowMasked(QLabel* label, double v, const char* mask, const char* suffix = "");

// A drop-down list of body names whose opening is reported.
class BodyCombo : public QComboBox {
public:
    explicit BodyCombo(QWidget* parent, bool editable);
    std::function<void()> onDropDown;
    void showPopup() override;
};

// Fills a list with objname(1..objects) in body order (entry p is body p + 1).
void FillBodyNames(QComboBox* combo);
// Appends entries without changing the selection or the text.
void AddEntries(QComboBox* combo, const QStringList& entries);
// The last entry among 0..count-1 whose text equals name; -1 when none.
int LastEntryNamed(const QComboBox* combo, const std::string& name);
std::string ComboText(const QComboBox* combo);
std::string BodyName(int index);  // objname(index), empty outside the table

// A graphical command button that shows a back colour (RGB with blue in the
// high byte; 0x80000000 the system button colour).
class ColourButton : public QPushButton {
public:
    static constexpr uint32_t SystemColour = 0x80000000u;
    ColourButton(const QString& caption, QWidget* parent);
    uint32_t BackColor() const { return backColor_; }
    void SetBackColor(uint32_t c);

private:
    uint32_t backColor_ = SystemColour;
};

class InstrumentWindow : public QWidget {
public:
    // Owned by owner; a window without an owner takes the icon of main.
    explicit InstrumentWindow(QWidget* owner, QWidget* main = nullptr);

    bool Loaded() const { return loaded_; }
    // Loads the window when it is not loaded (without showing it).
    void Load();
    // Shows it modeless, owned by the main window: loads a closed window,
    // brings an open one forward. A window its load step does not place
    // opens beside the main window with the keyboard, unless the caller
    // places it (a window restored from a file).
    void ShowWindow(bool placedByCaller = false);
    // Unloads it: its unload step runs and it disappears; the object stays
    // for the next load.
    void Unload();

    // Outer position and size, in twips.
    float LeftTwips() const;
    float TopTwips() const;
    float WidthTwips() const;
    float HeightTwips() const;
    void SetLeftTwips(double left);
    void SetTopTwips(double top);
    void SetOuterWidthTwips(double width);
    // Puts the client area's top-left corner at a screen point (twips).
    void PlaceClientAtTwips(double left, double top);

    std::string Caption() const;
    void SetCaption(const std::string& text);

    // Keeps the window above all others, or puts it back among them, without
    // moving or sizing it.
    void SetStaysOnTop(bool on);
    // The same, remembered in TopMost.
    bool TopMost = false;
    void MakeTopMost();
    void RemoveTopMost();

protected:
    virtual void Form_Load() = 0;
    virtual void Form_Unload() = 0;

    // Sets the client area size (twips).
    void SetClientTwips(double width, double height);
    // Places a child control (twips of the client area).
    static void PlaceTwips(QWidget* w, double left, double top, double width, double height);
    // The keys of w (the window itself or one of its controls): presses go
    // to the program-wide shortcuts, F8/F9 releases line up the dash-board
    // windows; the key still reaches w.
    static void ForwardKeys(QWidget* w, bool presses, bool alignKeys);
    // A left-button press on w runs handler (a click in this window).
    void OnClick(QWidget* w, std::function<void()> handler);

    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The size and the controls' places as built, which every load starts
    // from again: fitting to the text of one loading must not pile on the
    // next.
    void KeepOrRestoreDesign();

    std::map<QObject*, std::function<void()>> clicks_;
    QPointer<QWidget> main_;
    bool loaded_ = false;
    struct Design {
        bool kept = false;
        bool sized = false;  // sized by hand rather than by its layout
        QSize size, minimum, maximum;
        std::vector<std::pair<QPointer<QWidget>, QRect>> places;
    } design_;
};

// The row of platform::Windows() of an instrument window made by make: it
// opens with ShowWindow, unloads with Unload (the object stays for the next
// opening) and is loaded while Loaded().
platform::WindowKind ToolWindowRow(std::function<InstrumentWindow*(QWidget& main)> make);

}  // namespace instruments
