#pragma once
// The relative view (Form2): the bodies as seen from body 4 looking at
// body 1, over a field 15 degrees wide, each a white circle of its apparent
// size at its angle from the line of sight. The picture is kept and drawn
// over on every drawing call; a resize or a new showing starts it black.
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <vector>
#include "platform/qt/windowregistry.h"

namespace engine {
struct BodyTable;
}

namespace overlays {

struct RelativeCircle {
    double x = 0, y = 0, r = 0;  // offset from the centre (right, up) and radius
};

// The circles for a window W units wide: the centre body first. A body
// whose distance or angle cannot be computed (at the observer's place, or
// the centre body there) is left out, the others are drawn.
std::vector<RelativeCircle> RelativeViewCircles(const engine::BodyTable& t, double W);

class Form2 : public QWidget {
public:
    // Its row of platform::Windows(), Win::Form2: Beta > "Relative View" makes
    // it visible, loaded first when needed.
    static platform::WindowKind WindowRow();

    void pPplot();
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // Owned by the main window, so it never keeps the program alive alone.
    explicit Form2(QWidget& main);
    void Form_Load();
    void DrawBody(double x, double y, double r);
    void FreshPicture();

    QImage picture_;
};

// The drawing's step: feeds the view while it is shown.
void RelativeViewStep();

}  // namespace overlays
