#pragma once
// The static help window ("Orvalon Help"): topic labels that open framed
// texts, each with a Close button. Nothing in the program opens it; the
// Help menu shows the shipped pages instead.
#include <QDialog>

#include <map>
#include <string>

class QGroupBox;
class QLabel;

namespace overlays {

class frmHelp : public QDialog {
public:
    explicit frmHelp(QWidget* owner);

    // Opens the frame a topic label names, centred in the window; other
    // open frames stay open. A topic without a frame opens nothing.
    void OpenTopic(const std::string& label);
    // Hides the eight menu-command frames (not the keyboard shortcuts).
    void HideAllFrames();
    QGroupBox* Frame(const std::string& name) const;

private:
    std::map<std::string, QGroupBox*> frames_;
    std::map<std::string, std::string> topicFrame_;
};

}  // namespace overlays
