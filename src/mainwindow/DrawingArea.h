#pragma once
// The main window's drawing area: shows the persistent picture that
// Form1::plot paints, with the body labels over it, and passes mouse events
// on to the main window's handlers.
#include <QWidget>

class Form1;

class DrawingArea : public QWidget {
    Q_OBJECT
public:
    explicit DrawingArea(Form1& form, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    Form1& form_;
};
