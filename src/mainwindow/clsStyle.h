#pragma once
// The window-style object bound to the main window. Of its members the
// program uses the bound window and the title bar; the main window counts as
// full screen exactly while its title bar is off.
class QWidget;

class clsStyle {
public:
    void SetClient(QWidget* w) { client_ = w; }
    QWidget* Client() const { return client_; }

    // Title bar shown. False while no window is bound.
    bool Titlebar() const;
    // Switches the bound window's title bar (and frame) on or off; a visible
    // window stays visible, below the windows it owns.
    void SetTitlebar(bool on);

private:
    QWidget* client_ = nullptr;
};
