/*
 * Builds a help window from two tables, one listing the topics in order and one holding the framed
 * texts. The constructor makes a label for each topic and a hidden box for each text, then records
 * the boxes in two maps: topic label to frame name, and frame name to box. A click passes the
 * label's own text to OpenTopic, which follows both maps and shows the box over the list. The
 * visible wording is therefore the lookup key and has to match in both tables.
 */
#include "overlays/frmHelp.h"
#include "platform/qt/windowkeys.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace overlays {

namespace {

// name is the key in frames_ and caption the box's title. label must equal a kTopics entry letter
// for letter, or no click reaches the frame.
struct FrameText {
    const char* name;
    const char* caption;
    const char* label;
    const char* text;
};

constexpr FrameText kFrames[] = {
    {"FrameKeyboardShortcuts", "Keyboard Shortcuts", "Keyboard Shortcuts",
     "Z and z zoom in and out. + and - double and halve the time rate. l switches the labels, t the trails, "
     "f floating or absolute mode, g drawing on or off. Ctrl+W shows the screen scale."},
    {"FrameFileOpen", "File ...Open", "Open",
     "Opens a situation file (.ovq) or an archive copy (.ovz) and replaces the running situation."},
    {"FrameFileSave", "File...Save", "Save",
     "Saves the current situation under its name and, when archives are on, a dated archive copy."},
    {"FrameFileSaveAs", "File...Save As...", "Save As...", "Saves the situation under a new name, without an archive copy."},
    {"FrameFileFullRestore", "File...Full Restore", "Full Restore",
     "Opens the current situation again, with the autopilot commands it was saved with."},
    {"FrameFileRestoreWithCurrentCommands", "File...Restore with current commands", "Restore with current commands",
     "Opens the current situation again but keeps the autopilot commands as they are now."},
    {"FrameFileExit", "File...Exit", "Exit", "Closes the program; the situation is kept in the resume file."},
    {"FrameObjectsLoadObjects", "Objects...Load Objects", "Load Objects...",
     "The dialog that loads the bodies ticked in its list into the situation."},
    {"FrameObjectsEditObjects", "Objects...Edit Objects", "Edit Objects...",
     "The dialog that edits one body's name, reference body and other properties."},
};

// The topic list under its headings; labels without a frame open nothing.
constexpr const char* kTopics[] = {"#Keyboard Shortcuts", "Keyboard Shortcuts", "#Menu Commands", "#File", "Open",
                                   "Save", "Save As...", "Full Restore", "Restore with current commands", "Exit",
                                   "#Objects", "Load Objects...", "Edit Objects...", "Create Object...",
                                   "Create Class of Objects", "#Auto Pilot Commands", "Orient Prograde",
                                   "Orient Retrograde", "#Program Description"};

// A label that opens its topic when clicked.
class TopicLabel : public QLabel {
public:
    TopicLabel(const QString& text, QWidget* parent, frmHelp& help) : QLabel(text, parent), help_(help) {
        setFont(QFont("Arial"));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Reacts to the release of any mouse button. The shown text is the key, so rewording a label
    // here alone would cut it off from its frame.
    void mouseReleaseEvent(QMouseEvent*) override { help_.OpenTopic(text().toStdString()); }

private:
    frmHelp& help_;
};

}  // namespace

frmHelp::frmHelp(QWidget* owner) : QDialog(owner) {
    platform::UseWindowKeys(this);
    setWindowTitle("Orvalon Help");
    if (owner) setWindowIcon(owner->windowIcon());
    auto* list = new QVBoxLayout(this);
    for (const char* t : kTopics) {
        const std::string topic = t;
        // A leading # marks a heading and is cut off: "#File" becomes a bold "File" that ignores
        // clicks. "Keyboard Shortcuts" is in the table both ways, as a heading and as a topic.
        if (topic.starts_with("#")) {
            auto* heading = new QLabel(QString::fromStdString(topic.substr(1)), this);
            QFont f("Arial");
            f.setBold(true);
            heading->setFont(f);
            list->addWidget(heading);
        } else {
            list->addWidget(new TopicLabel(QString::fromStdString(topic), this, *this));
        }
    }
    // Keeps the window from being made smaller than the topic list needs.
    list->setSizeConstraint(QLayout::SetMinimumSize);
    for (const FrameText& f : kFrames) {
        // A child of the window but not part of its layout, so it can float over the topics and be
        // moved freely.
        auto* frame = new QGroupBox(f.caption, this);
        auto* text = new QPlainTextEdit(f.text, frame);
        text->setReadOnly(true);
        auto* close = new QPushButton("Close", frame);
        auto* l = new QVBoxLayout(frame);
        l->addWidget(text);
        l->addWidget(close);
        frame->resize(360, 200);
        // Hidden explicitly, since showing the window would otherwise show this child with it.
        frame->hide();
        const std::string name = f.name;
        const bool shortcuts = name == "FrameKeyboardShortcuts";
        // Close on the shortcuts frame hides that frame alone; on another frame it hides all the
        // menu-command frames together. The lambda copies the pointer and the flag because the
        // loop's locals are gone when the button is clicked.
        connect(close, &QPushButton::clicked, this, [this, frame, shortcuts] {
            if (shortcuts)
                frame->hide();
            else
                HideAllFrames();
        });
        frames_[name] = frame;
        topicFrame_[f.label] = name;
    }
    // Done after the list is filled so that the size hint counts every topic; a hint of 300 gives
    // a height of 420, one of 600 gives 600.
    resize(480, std::max(420, sizeHint().height()));
}

QGroupBox* frmHelp::Frame(const std::string& name) const {
    // find rather than [], which would insert a null frame for an unknown name and break
    // HideAllFrames.
    const auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void frmHelp::OpenTopic(const std::string& label) {
    const auto it = topicFrame_.find(label);
    if (it == topicFrame_.end()) return;
    // Not null here: the constructor fills both maps in the same pass, so each name in topicFrame_
    // has its box.
    QGroupBox* frame = Frame(it->second);
    // Worked out at each opening, so it follows the window's current size: at 480 by 420 a frame
    // of 360 by 200 goes to (480 - 360) / 2 = 60 and (420 - 200) / 2 = 110.
    frame->move((width() - frame->width()) / 2, (height() - frame->height()) / 2);
    frame->show();
    frame->raise();
}

void frmHelp::HideAllFrames() {
    for (auto& [name, frame] : frames_)
        if (name != "FrameKeyboardShortcuts") frame->hide();
}

}  // namespace overlays
