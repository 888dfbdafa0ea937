#pragma once
// The "Output File Error" prompt: the loop shows it modally when access to
// the output table's file is denied, and the user chooses to try again or to
// stop the table. Closing it by its close box tries again.
#include <QDialog>

#include <string>

#include "engine/recording.h"

class QLabel;
class QPushButton;

class frmOutputFileError : public QDialog {
public:
    // Shows the prompt for path through the platform's modal layer (tests
    // answer it there) and returns the answer.
    static engine::DeniedAnswer Ask(const std::string& path, QWidget* owner);

    explicit frmOutputFileError(QWidget* owner);

    void brnRetry_Click();
    void btnCancel_Click();
    engine::DeniedAnswer Answer() const { return answer_; }

    QLabel* Label2 = nullptr;
    QLabel* lblOpFile = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* brnRetry = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    engine::DeniedAnswer answer_ = engine::DeniedAnswer::Retry;
};
